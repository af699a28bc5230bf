// Preparing and rendering the blend: the opacity table or the picture scale,
// the render matrix, and the row walk in which each block pixel's position is
// its top-left corner, advanced by repeated addition along the row and from
// row to row.
#include "BlendEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// 1/255 as the engine writes it.
constexpr double kInv255 = 0.00392156862745098;

// Stored records are used as found; out-of-range settings are brought into
// the sliders' range so that no power or product overflows.
int SliderValue(std::int32_t v) {
    return std::clamp<std::int32_t>(v, -255, 255);
}

// The vector kernels address the bordered picture with 32-bit offsets and
// read a word at each; larger pictures take the scalar kernels.
constexpr std::int64_t kBorderedLimit = 0x7FFF0000;

// Copies the picture into `out` with the border BorderedPicture describes.
BorderedPicture MakeBordered(const GreyPicture& p, bool tile, std::vector<std::uint8_t>& out) {
    const std::int64_t stride = std::int64_t(p.width) + 2;
    const std::int64_t bytes = stride * (std::int64_t(p.height) + 2) + 4;
    if (bytes > kBorderedLimit) {
        out.clear();
        return {};
    }
    out.assign(std::size_t(bytes), 0);
    const int w = p.width, h = p.height;
    // Row r of the border stands for picture row `source(r)`.
    auto sourceRow = [&](int r) {
        if (r < 0) return tile ? h - 1 : 0;
        if (r >= h) return tile ? 0 : h - 1;
        return r;
    };
    for (int r = -1; r <= h; ++r) {
        const std::uint8_t* from = p.bits + std::ptrdiff_t(sourceRow(r)) * p.rowBytes;
        std::uint8_t* to = out.data() + std::ptrdiff_t(r + 1) * stride;
        to[0] = tile ? from[w - 1] : from[0];
        std::memcpy(to + 1, from, std::size_t(w));
        to[w + 1] = tile ? from[0] : from[w - 1];
    }
    return {out.data() + stride + 1, w, h, std::int32_t(stride)};
}
}  // namespace

void BlendEngine::Prepare(const BlendParameters& p, const TQRect& region, const TQImage2* picture) {
    prepared_ = false;
    region_ = region;
    tile_ = p.tile != 0;
    mode_ = p.blendMode;
    picture_ = GreyPicture{};
    borderedPicture_ = BorderedPicture{};
    BlendTransform scale = BlendTransform::Identity();
    if (p.sourceKind == kSourcePicture) {
        kind_ = BlendSource::Picture;
        if (!picture || picture->BitCount() != 8 || !picture->bits) return;
        picture_ = {picture->bits, picture->Width(), picture->Rows(), picture->rowBytes};
        scale = BlendTransform::Scaling(picture->Width(), picture->Rows());
        if (picture->Width() > 0 && picture->Rows() > 0)
            borderedPicture_ = MakeBordered(picture_, tile_, bordered_);
    } else {
        kind_ = p.gradientKind == kGradientRadial ? BlendSource::Radial : BlendSource::Linear;
        const double gain = std::pow(255.0, SliderValue(p.contrast) * kInv255);
        const double offset = SliderValue(p.strength) * kInv255;
        p.gradient.BuildOpacityTable(opacityTable_, kOpacityTableSize, gain, offset);
        wideTable_.assign(opacityTable_.get(), opacityTable_.get() + kOpacityTableSize);
        const double s = kind_ == BlendSource::Radial ? kRadialPeriod : 1000.0;
        scale = BlendTransform::Scaling(s, s);
    }
    renderMatrix_ = p.transform;
    renderMatrix_.PreMultiply(scale);
    prepared_ = true;
}

void BlendEngine::Render(const PixelBlock& source, const PixelBlock& destination,
                         const MaskBlock* mask, const TQRect& area) {
    const TQRect& region = region_;
    const int bw = destination.width, bh = destination.height;
    // Blocks without an alpha byte, an empty region or an empty block: nothing to do.
    if (!prepared_ || !source.data || !destination.data || source.planes < 4 ||
        destination.planes < 4 || source.width < bw || source.height < bh || bw <= 0 || bh <= 0 ||
        region.IsEmpty())
        return;
    if (mask && (!mask->data || mask->width < bw || mask->height < bh)) return;

    BlendRowJob job;
    job.matrix = &renderMatrix_;
    job.tile = tile_;
    job.mode = mode_;
    job.kind = kind_;
    if (kind_ == BlendSource::Picture) {
        job.picture = picture_;
        job.bordered = borderedPicture_;
    } else {
        job.table = opacityTable_.get();
        job.wideTable = wideTable_.data();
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
