/*
 * Gives the filter framework this plug-in's parameter record, blend preparation, tile rendering
 * and catalogue build. The framework passes the host's locked parameter block to
 * SetParameterRecord, and ResetParameters fills it with defaults. BeginRendering prepares the
 * picture and the engine from the current parameters. Each tile is then rendered over the current
 * preview region.
 */
#include "VexaPlugin.h"

#include <utility>

#include "CatalogueReport.h"
#include "PluginFailure.h"

const char VexaPlugin::kNeedsTransparency[] =
    "The Velmora plugin only works with floating selections, or images that have a alpha mask";

const char VexaPlugin::kDialogFailed[] = "The Velmora dialog could not be opened.";

VexaPlugin::VexaPlugin() = default;
VexaPlugin::VexaPlugin(BlendDialogStep dialogStep) : dialogStep_(std::move(dialogStep)) {}
VexaPlugin::~VexaPlugin() = default;

// The size the framework compares against the host's parameter handle; a smaller handle is
// replaced by a new one filled with defaults.
std::int32_t VexaPlugin::GetParameterSize() {
    return static_cast<std::int32_t>(sizeof(BlendParameters));
}

void VexaPlugin::SetParameterRecord(void* record) {
    params_ = static_cast<BlendParameters*>(record);
}

void VexaPlugin::ResetParameters() {
    if (!params_) RaiseMessage("Parameters not set");
    SetDefaultParameters(*params_);
    picture_.SetSourceChanged(true);
}

void VexaPlugin::PrepareBlend() {
    // With no parameter record yet, nothing is prepared and the engine keeps its last preparation.
    if (!params_) return;
    // The picture is prepared only when the parameters name a picture source, but the engine
    // always receives the picture's image.
    if (params_->sourceKind == kSourcePicture) picture_.Prepare(*params_);
    engine_.Prepare(*params_, GetPreviewRegion(), &picture_.Image());
}

void VexaPlugin::BeginRendering(bool /*preview*/) {
    PrepareBlend();
}

void VexaPlugin::RenderTile(const PixelBlock& source, const PixelBlock& destination,
                            const TQRect& area) {
    // The region is set on every tile, so a preview region changed since PrepareBlend is still the
    // one rendered.
    engine_.SetRegion(GetPreviewRegion());
    engine_.Render(source, destination, nullptr, area);
}

void VexaPlugin::RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                                  const MaskBlock& mask, const TQRect& area) {
    engine_.SetRegion(GetPreviewRegion());
    engine_.Render(source, destination, &mask, area);
}

void VexaPlugin::BuildCatalogue() {
    // The folder of the library, with its trailing separator. When the
    // library's own path is unknown there is no folder beside it to list.
    const std::string path = ModulePath();
    // For a path such as C:\x\lib.8bf the folder is C:\x\, keeping the separator.
    const auto slash = path.find_last_of("\\/");
    SystemCatalogueFileSystem fs;
    catalogue_.Build(fs, slash == std::string::npos ? std::string() : path.substr(0, slash + 1),
                     Params());
    PublishCatalogueReport(catalogue_, GetHelpFilePath());
}

void VexaPlugin::StoreCatalogueSelection() {
    if (Params()) catalogue_.StoreSelection(*Params());
}
