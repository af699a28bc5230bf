// BlendEngine: the blend prepared for rendering, shared by the filter run and
// the previews. Prepare it from the parameter record, the region and the
// picture, then render any number of blocks.
//
// The region is the blend's frame of reference in image pixels (left edge
// u = 0, right edge u = 1, top v = 0, bottom v = 1). A block stands for an
// image `area` and may hold fewer pixels than the area (a reduced preview);
// each block pixel is placed at the top-left corner of the part of the area it
// stands for. Prepare takes a snapshot of the settings: later edits of the
// record reach the renders only through another Prepare.
//
// The engine owns its opacity table, matrix, row buffers and a bordered copy of
// the picture; it also points at the grey picture itself, which must stay
// alive and unchanged until the next Prepare.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BlendKernels.h"
#include "BlendParameters.h"
#include "BlendTransform.h"
#include "PixelBlock.h"
#include "TQImage2.h"
#include "TQRect.h"

class BlendEngine {
public:
    // `picture` is the prepared grey picture (8 bits, top-down); it is used,
    // and needed, only when the record's source is a picture.
    void Prepare(const BlendParameters& p, const TQRect& region, const TQImage2* picture);
    // A new frame of reference without preparing again.
    void SetRegion(const TQRect& region) { region_ = region; }

    // Renders `area` from `source` into `destination`, both of 4 planes. With
    // a mask, pixels whose mask byte is 0 keep their alpha. Does nothing when
    // not prepared, or for blocks it cannot address safely.
    void Render(const PixelBlock& source, const PixelBlock& destination, const MaskBlock* mask,
                const TQRect& area);

    bool IsPrepared() const { return prepared_; }
    const TQRect& Region() const { return region_; }
    const BlendTransform& RenderMatrix() const { return renderMatrix_; }
    const std::uint8_t* OpacityTable() const { return opacityTable_.get(); }

private:
    bool prepared_ = false;
    TQRect region_;
    BlendTransform renderMatrix_ = BlendTransform::Identity();
    BlendSource kind_ = BlendSource::Linear;
    bool tile_ = false;
    std::int32_t mode_ = kBlendReplace;
    GreyPicture picture_;
    std::unique_ptr<std::uint8_t[]> opacityTable_;
    std::vector<std::int32_t> wideTable_;  // the table as words, for gathers
    std::vector<std::uint8_t> bordered_;   // the picture with its border, see BorderedPicture
    BorderedPicture borderedPicture_;
    std::vector<double> rowU_, rowMu_, rowNu_;  // per-render position buffers
};
