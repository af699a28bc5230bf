#include "EntryCall.h"

namespace {
#if defined(__i386__)
struct EntryArgs {
    ps::PluginEntryProc entry;  // offset 0
    std::int32_t selector;      // 4
    void* record;               // 8
    std::intptr_t* data;        // 12
    ps::int16* result;          // 16
};

// Leaves esp at 8 (mod 16) at the call instruction, where the ABI GCC assumes
// wants 0: a callee that trusts the alignment faults on its first aligned spill.
void CallMisaligned(EntryArgs* args) {
    asm volatile(
        "movl %%esp, %%edi\n\t"
        "andl $-16, %%esp\n\t"
        "subl $8, %%esp\n\t"
        "pushl 16(%%eax)\n\t"
        "pushl 12(%%eax)\n\t"
        "pushl 8(%%eax)\n\t"
        "pushl 4(%%eax)\n\t"
        "call *(%%eax)\n\t"
        "movl %%edi, %%esp\n\t"
        : "+a"(args)
        :
        : "edi", "ecx", "edx", "memory", "cc");
}
#endif
}  // namespace

void CallEntry(ps::PluginEntryProc entry, ps::int16 selector, void* record, std::intptr_t* data,
               ps::int16* result, bool misalignStack) {
#if defined(__i386__)
    if (misalignStack) {
        EntryArgs args{entry, selector, record, data, result};
        CallMisaligned(&args);
        return;
    }
#else
    (void)misalignStack;
#endif
    entry(selector, record, data, result);
}
