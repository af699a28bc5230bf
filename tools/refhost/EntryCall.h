// Calls a plug-in's entry point. On x86 it can do so with the stack aligned to
// 8 bytes only (as hosts built by other compilers may), to prove the plug-in
// realigns it; elsewhere that flag changes nothing.
#pragma once

#include <cstdint>

#include "HostInterface.h"

void CallEntry(ps::PluginEntryProc entry, ps::int16 selector, void* record, std::intptr_t* data,
               ps::int16* result, bool misalignStack);
