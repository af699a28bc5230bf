/*
 * Connects the host's parameter record to its defaults and to the catalogue, whose library folder
 * comes from the module's path.
 */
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
    // The next preparation then reloads the picture from the reset record.
    blendSourceChanged_ = true;
}

void VexaPlugin::BuildCatalogue() {
    // The folder of the library, with its trailing separator.
    const std::string path = ModulePath();
    const auto slash = path.find_last_of("\\/");
    SystemCatalogueFileSystem fs;
    // No separator gives an empty folder, so only the additional folders are listed.
    catalogue_.Build(fs, slash == std::string::npos ? std::string() : path.substr(0, slash + 1),
                     Params());
}

void VexaPlugin::StoreCatalogueSelection() {
    if (Params()) catalogue_.StoreSelection(*Params());
}
