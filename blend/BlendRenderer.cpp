// PrepareBlend and the renderers: the preview region is the blend's frame of
// reference (left edge u = 0, right edge u = 1, top v = 0, bottom v = 1), and
// each block pixel's position is its top-left corner, advanced by repeated
// addition along the row and from row to row.
#include <algorithm>
#include <cmath>

#include "BlendKernels.h"
#include "VexaPlugin.h"

namespace {
// 1/255 as the engine writes it.
constexpr double kInv255 = 0.00392156862745098;

// Stored records are used as found; out-of-range settings are brought into
// the sliders' range so that no power or product overflows.
int SliderValue(std::int32_t v) { return std::clamp<std::int32_t>(v, -255, 255); }
}  // namespace

void VexaPlugin::PrepareBlend() {
    if (!Params()) return;
    const BlendParameters& p = *Params();
    BlendTransform scale = BlendTransform::Identity();
    if (p.sourceKind == kSourcePicture) {
        PreparePicture();
        scale = BlendTransform::Scaling(blendPicture_.Width(), std::abs(blendPicture_.Height()));
    } else {
        const double gain = std::pow(255.0, SliderValue(p.contrast) * kInv255);
        const double offset = SliderValue(p.strength) * kInv255;
        p.gradient.BuildOpacityTable(opacityTable_, kOpacityTableSize, gain, offset);
        const double s = p.gradientKind == kGradientRadial ? kRadialPeriod : 1000.0;
        scale = BlendTransform::Scaling(s, s);
    }
    renderMatrix_ = p.transform;
    renderMatrix_.PreMultiply(scale);
}

void VexaPlugin::RenderTile(const PixelBlock& source, const PixelBlock& destination,
                            const TQRect& area) {
    Render(source, destination, nullptr, area);
}

void VexaPlugin::RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                                  const MaskBlock& mask, const TQRect& area) {
    Render(source, destination, &mask, area);
}

void VexaPlugin::Render(const PixelBlock& source, const PixelBlock& destination,
                        const MaskBlock* mask, const TQRect& area) {
    const BlendParameters* p = Params();
    const TQRect region = PreviewRegion();
    const int bw = destination.width, bh = destination.height;
    // Blocks without an alpha byte, an empty region or an empty block: nothing to do.
    if (!p || !source.data || !destination.data || source.planes < 4 || destination.planes < 4 ||
        source.width < bw || source.height < bh || bw <= 0 || bh <= 0 || region.IsEmpty())
        return;
    if (mask && (!mask->data || mask->width < bw || mask->height < bh)) return;

    BlendRowJob job;
    job.matrix = &renderMatrix_;
    job.tile = p->tile != 0;
    job.mode = p->blendMode;
    if (p->sourceKind == kSourcePicture) {
        job.kind = BlendSource::Picture;
        job.picture = {blendPicture_.bits, blendPicture_.Width(), blendPicture_.Rows(),
                       blendPicture_.rowBytes};
        if (blendPicture_.BitCount() != 8) return;  // not prepared
    } else {
        job.kind = p->gradientKind == kGradientRadial ? BlendSource::Radial : BlendSource::Linear;
        job.table = opacityTable_.get();
        if (!job.table) return;  // not prepared
    }

    const double W = region.Width(), H = region.Height();
    const double startU = (area.left - region.left) / W;
    const double stepU = (area.right - area.left) / (double(bw) * W);
    const double startV = (area.top - region.top) / H;
    const double stepV = (area.bottom - area.top) / (double(bh) * H);

    // The u positions are the same for every row; so are their products with
    // the matrix's first column, which the affine kernels use.
    rowU_.resize(std::size_t(bw));
    rowMu_.resize(std::size_t(bw));
    rowNu_.resize(std::size_t(bw));
    double u = startU;
    for (int i = 0; i < bw; ++i) {
        rowU_[i] = u;
        rowMu_[i] = renderMatrix_.m[0][0] * u;
        rowNu_[i] = renderMatrix_.m[1][0] * u;
        u += stepU;
    }
    job.u = rowU_.data();
    job.mu = rowMu_.data();
    job.nu = rowNu_.data();
    job.width = bw;

    double v = startV;
    for (int j = 0; j < bh; ++j) {
        job.source = source.data + std::ptrdiff_t(j) * source.rowBytes;
        job.destination = destination.data + std::ptrdiff_t(j) * destination.rowBytes;
        job.mask = mask ? mask->data + std::ptrdiff_t(j) * mask->rowBytes : nullptr;
        job.v = v;
        BlendRow(job);
        v += stepV;
    }
}
