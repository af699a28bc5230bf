#include "EntryCall.h"

namespace {
EntryStack lastStack;

#if defined(__i386__)
struct EntryArgs {
    ps::PluginEntryProc entry;  // offset 0
    std::int32_t selector;      // 4
    void* record;               // 8
    std::intptr_t* data;        // 12
    ps::int16* result;          // 16
    std::uint32_t atCall;       // 20
    std::uint32_t afterReturn;  // 24
};

// Aligns esp down to 16, takes `pad` bytes off and pushes the four argument
// words (16 bytes), so esp is -pad (mod 16) at the call. Whatever the callee
// pops, esp is restored from edi afterwards.
void CallAligned(EntryArgs* args, std::uint32_t pad) {
    asm volatile(
        "movl %%esp, %%edi\n\t"
        "andl $-16, %%esp\n\t"
        "subl %%ecx, %%esp\n\t"
        "pushl 16(%%esi)\n\t"
        "pushl 12(%%esi)\n\t"
        "pushl 8(%%esi)\n\t"
        "pushl 4(%%esi)\n\t"
        "movl %%esp, 20(%%esi)\n\t"
        "call *(%%esi)\n\t"
        "movl %%esp, 24(%%esi)\n\t"
        "movl %%edi, %%esp\n\t"
        : "+c"(pad)
        : "S"(args)
        : "eax", "edx", "edi", "memory", "cc");
}
#endif
}  // namespace

void CallEntry(ps::PluginEntryProc entry, ps::int16 selector, void* record, std::intptr_t* data,
               ps::int16* result, bool misalignStack) {
#if defined(__i386__)
    EntryArgs args{entry, selector, record, data, result, 0, 0};
    CallAligned(&args, misalignStack ? 12 : 0);
    lastStack = {true, args.atCall, args.afterReturn};
#else
    (void)misalignStack;
    entry(selector, record, data, result);
#endif
}

EntryStack LastEntryStack() {
    return lastStack;
}
