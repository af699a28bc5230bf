// The library's one exported function and the one plug-in object behind it,
// composed here with the blend dialog as its Start step.
#include <cstdint>

#include "BlendDialogRunner.h"
#include "HostInterface.h"
#include "VexaPlugin.h"

namespace {
// Constructed when the library loads, destroyed when it unloads; every selector
// call of every run goes to it.
VexaPlugin thePlugin(RunBlendDialog);
}  // namespace

// Exported undecorated on both targets (see XVelmora.def). On x86 the host may
// only keep the stack 4-byte aligned, so the entry realigns it.
extern "C" __declspec(dllexport)
#if defined(__i386__)
    __attribute__((force_align_arg_pointer))
#endif
    void PS_CALLBACK
    PluginMain(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) {
    thePlugin.Dispatch(selector, record, data, result);
}
