// VexaPlugin: this plug-in. It supplies the parameter record to the filter
// framework, runs the Start selector, owns the blend engine with its prepared
// picture, and keeps the image catalogue while Start runs.
//
// Exactly one object exists, as a static of the library, so its members keep
// their values between selector calls and between runs while the host keeps
// the library loaded. The parameter record it points at belongs to the host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "BlendEngine.h"
#include "BlendParameters.h"
#include "ImageCatalogue.h"
#include "PreparedPicture.h"
#include "TQImage2.h"
#include "TQPSFilter.h"
#include "TQRect.h"

class VexaPlugin;

// Start's dialog step: runs the blend dialog modally for the plug-in and
// answers 1 OK, 2 Cancel, -1 when the dialog could not be created. The
// library's entry hands in the real dialog; programs without windows (the
// tests, the benchmarks) hand in answers of their own.
using BlendDialogStep = std::function<int(VexaPlugin&)>;

class VexaPlugin : public TQPSFilter {
public:
    // Without a dialog step Start ends as for a dialog that could not be
    // opened: there is no run the user has not confirmed.
    VexaPlugin();
    explicit VexaPlugin(BlendDialogStep dialogStep);
    ~VexaPlugin() override;

    void OnStart() override;

    std::int32_t GetParameterSize() override;
    void SetParameterRecord(void* record) override;
    void ResetParameters() override;

    // The blend engine: PrepareBlend once after the parameters changed, then
    // any number of RenderTile / RenderTileMasked calls over the preview region.
    void PrepareBlend();
    // Every render of the previews starts from the parameters as they are now.
    void BeginRendering(bool preview) override;
    void RenderTile(const PixelBlock& source, const PixelBlock& destination,
                    const TQRect& area) override;
    void RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                          const MaskBlock& mask, const TQRect& area) override;
    // The bounding rectangle of the host's selection over the preview region,
    // read through advanceState in tiles; the preview region itself, with
    // `noMask` set, when the host has no mask. With a mask that selects
    // nothing: an empty rectangle at the region's top-left.
    TQRect ComputeSelectionBounds(bool& noMask);

    const BlendEngine& Engine() const { return engine_; }
    const BlendTransform& RenderMatrix() const { return engine_.RenderMatrix(); }
    const TQImage2& BlendPicture() const { return picture_.Image(); }
    const std::uint8_t* OpacityTable() const { return engine_.OpacityTable(); }
    ImageCatalogue& Catalogue() { return catalogue_; }
    // Copies the first two categories' choices into the parameter record.
    void StoreCatalogueSelection();

    BlendParameters* Params() const { return params_; }
    bool BlendSourceChanged() const { return picture_.SourceChanged(); }
    void SetBlendSourceChanged(bool on) { picture_.SetSourceChanged(on); }
    const TQRect& SelectionBounds() const { return selectionBounds_; }

    // The message that a layer without transparency gets instead of the dialog.
    static const char kNeedsTransparency[];
    // What the host reports when the dialog could not be created.
    static const char kDialogFailed[];

protected:
    // Builds the catalogue from the folders; Windows lists the folder beside
    // the library and the registry's folders. Replaceable for tests.
    virtual void BuildCatalogue();

private:
    BlendDialogStep dialogStep_;
    BlendParameters* params_ = nullptr;
    TQRect selectionBounds_;
    PreparedPicture picture_;
    BlendEngine engine_;
    ImageCatalogue catalogue_;
};
