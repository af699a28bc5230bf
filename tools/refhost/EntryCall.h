// Calls a plug-in's entry point. On x86 the call goes through a few lines of
// assembly that set the stack alignment at the call instruction: aligned to
// 16, as GCC assumes, or 4 (mod 16), as hosts built by other compilers may
// leave it (they only keep 4 bytes), to prove the plug-in realigns what it
// needs. The stack pointer at the call and after the return are recorded, so
// tests can see the alignment really used and that the entry left the
// arguments for the caller to pop (the C convention). Elsewhere the call is a
// plain one and nothing is recorded.
#pragma once

#include <cstdint>

#include "HostInterface.h"

void CallEntry(ps::PluginEntryProc entry, ps::int16 selector, void* record, std::intptr_t* data,
               ps::int16* result, bool misalignStack);

struct EntryStack {
    bool recorded = false;      // x86 only
    std::uintptr_t atCall = 0;  // esp at the call instruction
    std::uintptr_t afterReturn = 0;
};
// The last CallEntry's stack pointers.
EntryStack LastEntryStack();
