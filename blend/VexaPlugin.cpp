#include "VexaPlugin.h"

#include "PluginFailure.h"

VexaPlugin::VexaPlugin() = default;
VexaPlugin::~VexaPlugin() = default;

std::int32_t VexaPlugin::GetParameterSize() {
    return static_cast<std::int32_t>(sizeof(BlendParameters));
}

void VexaPlugin::SetParameterRecord(void* record) {
    params_ = static_cast<BlendParameters*>(record);
}

void VexaPlugin::ResetParameters() {
    if (!params_) RaiseMessage("Parameters not set");
    SetDefaultParameters(*params_);
    blendSourceChanged_ = true;
}
