// VexaPlugin: this plug-in. It supplies the parameter record to the filter
// framework, runs the Start selector, renders the blend and keeps the image
// catalogue while Start runs.
//
// Exactly one object exists, as a static of the library, so its members keep
// their values between selector calls and between runs while the host keeps
// the library loaded. The parameter record it points at belongs to the host.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BlendParameters.h"
#include "ImageCatalogue.h"
#include "TQImage2.h"
#include "TQPSFilter.h"
#include "TQRect.h"

class VexaPlugin : public TQPSFilter {
public:
    VexaPlugin();
    ~VexaPlugin() override;

    void OnStart() override;

    std::int32_t GetParameterSize() override;
    void SetParameterRecord(void* record) override;
    void ResetParameters() override;

    // The blend engine: PrepareBlend once after the parameters changed, then
    // any number of RenderTile / RenderTileMasked calls.
    void PrepareBlend();
    void RenderTile(const PixelBlock& source, const PixelBlock& destination,
                    const TQRect& area) override;
    void RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                          const MaskBlock& mask, const TQRect& area) override;
    // The bounding rectangle of the host's selection over the preview region,
    // read through advanceState in tiles; the preview region itself, with
    // `noMask` set, when the host has no mask. With a mask that selects
    // nothing: an empty rectangle at the region's top-left.
    TQRect ComputeSelectionBounds(bool& noMask);

    const BlendTransform& RenderMatrix() const { return renderMatrix_; }
    const TQImage2& BlendPicture() const { return blendPicture_; }
    const std::uint8_t* OpacityTable() const { return opacityTable_.get(); }
    ImageCatalogue& Catalogue() { return catalogue_; }
    // Copies the first two categories' choices into the parameter record.
    void StoreCatalogueSelection();

    BlendParameters* Params() const { return params_; }
    bool BlendSourceChanged() const { return blendSourceChanged_; }
    void SetBlendSourceChanged(bool on) { blendSourceChanged_ = on; }
    const TQRect& SelectionBounds() const { return selectionBounds_; }

    // The modal blend dialog: 1 OK, 2 Cancel, -1 when it could not be created.
    // Provided by the dialog layer on Windows; natively a stand-in answers OK.
    virtual int RunBlendDialog();

protected:
    // Builds the catalogue from the folders; Windows lists the folder beside
    // the library and the registry's folders. Replaceable for tests.
    virtual void BuildCatalogue();

private:
    void PreparePicture();
    void LoadAndReducePicture();
    void Render(const PixelBlock& source, const PixelBlock& destination, const MaskBlock* mask,
                const TQRect& area);

    BlendParameters* params_ = nullptr;
    TQRect selectionBounds_;
    BlendTransform renderMatrix_ = BlendTransform::Identity();
    TQImage2 blendPicture_;
    bool blendSourceChanged_ = true;
    std::unique_ptr<std::uint8_t[]> opacityTable_;
    ImageCatalogue catalogue_;
    std::vector<double> rowU_, rowMu_, rowNu_;  // per-render position buffers
};
