// The blend engine against a plain model of its rules: the row walk over the
// preview region, the projective mapping (always divided by w), the three
// sources and the three modes, checked byte for byte on random cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "BlendKernels.h"
#include "MaskBounds.h"
#include "ImageFixtures.h"
#include "VexaPlugin.h"

namespace {
// ------------------------------------------------------------------ model

int ModelLinear(double x, bool tile) {
    // Truncates toward zero, so -0.5 gives index 0, not -1. Tiled indices wrap into 0..999 by a
    // remainder made positive (-1 gives 999), and clamped ones are pinned to 0 or 999.
    const long long i = (long long)std::trunc(x);
    if (tile) return int(((i % 1000) + 1000) % 1000);
    return int(i < 0 ? 0 : i > 999 ? 999 : i);
}

// P is the tiling period and C is half of it. Tiling folds each coordinate into the period, a
// negative one from the far end, and the index is the truncated distance from (C, C), capped at
// 999. A point on the middle of an edge, (0, C), lies C from the centre and reads 707.
int ModelRadial(double x, double y, bool tile) {
    const double P = 1414.213562373095, C = 707.1067811865476;
    if (tile) {
        x = x >= 0 ? std::fmod(x, P) : P - std::fmod(-x, P);
        y = y >= 0 ? std::fmod(y, P) : P - std::fmod(-y, P);
    }
    const double d = std::sqrt((x - C) * (x - C) + (y - C) * (y - C));
    const long long i = (long long)d;
    return int(i > 999 ? 999 : i);
}

// Bilinear read of the grey picture: the 2x2 neighbourhood of floor(x), floor(y) is used as it is
// when it lies inside, otherwise each of its two columns and rows is wrapped or clamped on its
// own. In a picture one pixel wide or high the inside case never holds, so every read takes the
// edge branch.
int ModelPicture(const TQImage2& p, double x, double y, bool tile) {
    const long long w = p.Width(), h = p.Rows();
    const long long ix = (long long)std::floor(x), iy = (long long)std::floor(y);
    const double fx = x - ix, fy = y - iy;
    long long c[2] = {ix, ix + 1}, r[2] = {iy, iy + 1};
    if (!(0 <= ix && ix < w - 1 && 0 <= iy && iy < h - 1)) {
        for (int k = 0; k < 2; ++k) {
            if (tile) {
                c[k] = ((c[k] % w) + w) % w;
                r[k] = ((r[k] % h) + h) % h;
            } else {
                c[k] = std::max(0LL, std::min(w - 1, c[k]));
                r[k] = std::max(0LL, std::min(h - 1, r[k]));
            }
        }
    }
    auto g = [&](long long cc, long long rr) { return double(p.RowAddress(int(rr))[cc]); };
    // Four equal samples return that sample as it is, so a flat area is not lowered by weights
    // whose sum may fall just short of one before truncation.
    if (g(c[0], r[0]) == g(c[1], r[0]) && g(c[0], r[0]) == g(c[0], r[1]) &&
        g(c[0], r[0]) == g(c[1], r[1]))
        return int(g(c[0], r[0]));
    // Otherwise the weighted sum is truncated: samples 20 and 30 at fx = 0.5 give 25.
    return int(g(c[0], r[0]) * (1 - fx) * (1 - fy) + g(c[1], r[0]) * fx * (1 - fy) +
               g(c[0], r[1]) * (1 - fx) * fy + g(c[1], r[1]) * fx * fy);
}

// The opacity table by the gradient's rules: n + 1 segments, each running from
// its start value by repeated addition, each value turned into a byte by the
// strength and contrast of the record.
std::vector<int> ModelTable(const BlendParameters& p) {
    // N is the table length. A handle count of 0 leaves every entry at 0, and counts above 16 use
    // the first 16.
    const int N = 1000;
    std::vector<int> table(N, 0);
    const int n = std::clamp(p.gradient.handleCount, 0, 16);
    if (n == 0) return table;
    // Contrast 0 gives a gain of 1 and strength 0 an offset of 0, so an opacity of 100.25 / 255
    // becomes trunc(100.25) = 100.
    const double gain = std::pow(255.0, std::clamp(p.contrast, -255, 255) * 0.00392156862745098);
    const double offset = std::clamp(p.strength, -255, 255) * 0.00392156862745098;
    const auto& h = p.gradient.handles;
    int at = 0;
    // Segment 0 runs from entry 0 to the first handle's position at that handle's opacity, and
    // segment k runs from handle k - 1 to handle k. The last, k = n, runs from the last handle to
    // entry 1000 at its opacity.
    for (int k = 0; k <= n; ++k) {
        const int end = k < n ? std::clamp(int(std::trunc(N * h[k].position)), 0, N) : N;
        const double start = h[k == 0 ? 0 : k - 1].opacity;
        const double stop = k == 0 ? h[0].opacity : h[k == n ? n - 1 : k].opacity;
        // A segment whose end is not past the previous one is skipped, so handles at the same
        // position or out of order add nothing.
        if (end <= at) continue;
        double g = start;
        for (int i = at; i < end; ++i, g += (stop - start) / (end - at))
            table[i] = std::clamp(int(std::trunc(((g - 0.5) * gain + offset + 0.5) * 255)), 0, 255);
        at = end;
    }
    return table;
}

// The render matrix: the record's transform followed by the scaling into
// source units (table entries, the radial period or picture pixels).
BlendTransform ModelMatrix(const BlendParameters& p, const TQImage2& picture) {
    // The picture source takes precedence over the gradient kind. The picture is scaled by its
    // width and rows, the radial gradient by its period and the linear one by the table length.
    double sx = 1000, sy = 1000;
    if (p.sourceKind == 1)
        sx = picture.Width(), sy = picture.Rows();
    else if (p.gradientKind == 1)
        sx = sy = 1414.213562373095;
    BlendTransform m = p.transform;
    // Only the x and y rows are scaled; the w row is left alone, which places the scaling after
    // the record's transform. With a translation of 0.25, u = 0.1 becomes x = 350, not 100.25.
    for (int j = 0; j < 3; ++j) {
        m.m[0][j] = sx * p.transform.m[0][j];
        m.m[1][j] = sy * p.transform.m[1][j];
    }
    return m;
}

// Renders like RenderTile / RenderTileMasked over `region`, from the record
// and the prepared grey picture only.
void ModelRender(const TQRect& region, const TQImage2& picture, const BlendParameters& params,
                 const TQRect& area, const std::vector<std::uint8_t>& src,
                 std::vector<std::uint8_t>& dst, int bw, int bh,
                 const std::vector<std::uint8_t>* mask) {
    const BlendTransform M = ModelMatrix(params, picture);
    const std::vector<int> table = ModelTable(params);
    // u and v run from 0 to 1 across the preview region. Each block pixel advances by the area's
    // size over the block's, so a block narrower than its area samples every few pixels; u and v
    // are reached by repeated addition from the area's corner.
    const double W = region.Width(), H = region.Height();
    const double startU = (area.left - region.left) / W;
    const double stepU = (area.right - area.left) / (double(bw) * W);
    double v = (area.top - region.top) / H;
    const double stepV = (area.bottom - area.top) / (double(bh) * H);
    for (int j = 0; j < bh; ++j, v += stepV) {
        double u = startU;
        for (int i = 0; i < bw; ++i, u += stepU) {
            const std::size_t at = (std::size_t(j) * bw + i) * 4;
            // Colour bytes are copied unchanged; only alpha is rewritten.
            for (int k = 0; k < 3; ++k) dst[at + k] = src[at + k];
            const int a = src[at + 3];
            // A mask byte of 0 keeps the source alpha, and any other value, 1 included, gets the
            // full effect.
            if (mask && (*mask)[std::size_t(j) * bw + i] == 0) {
                dst[at + 3] = std::uint8_t(a);
                continue;
            }
            // The division by w is done for every transform, affine ones included.
            const double w = M.m[2][0] * u + M.m[2][1] * v + M.m[2][2];
            const double x = (M.m[0][0] * u + M.m[0][1] * v + M.m[0][2]) / w;
            const double y = (M.m[1][0] * u + M.m[1][1] * v + M.m[1][2]) / w;
            int m;
            if (params.sourceKind == 1)
                m = ModelPicture(picture, x, y, params.tile);
            else if (params.gradientKind == 1)
                m = table[ModelRadial(x, y, params.tile)];
            else
                m = table[ModelLinear(x, params.tile)];
            // Mode 1 multiplies by m / 255 in integers (alpha 200 with m 100 gives 78), and mode 2
            // adds and saturates at 255. Every other mode, 3 and 9 included, replaces alpha by m.
            int out = m;
            if (params.blendMode == 1) out = a * m / 255;
            if (params.blendMode == 2) out = std::min(255, a + m);
            dst[at + 3] = std::uint8_t(out);
        }
    }
}

// ---------------------------------------------------------------- fixtures

// The plug-in with a record of its own, as after Prepare.
struct Engine {
    BlendParameters params;
    VexaPlugin plugin;
    Engine(const TQRect& region = {0, 0, 100, 100}) {
        // The plug-in is given the address of params, so tests edit the record through e.params
        // and then call PrepareBlend.
        plugin.SetParameterRecord(&params);
        plugin.ResetParameters();
        plugin.SetPreviewRegion(region);
    }
    // Renders a block whose every pixel is (1, 2, 3, alpha).
    std::vector<std::uint8_t> Render(const TQRect& area, int bw, int bh, int alpha = 77,
                                     const std::vector<std::uint8_t>* mask = nullptr) {
        // dst starts as 0xEE in every byte, so tests can tell which bytes the engine never wrote.
        std::vector<std::uint8_t> src(std::size_t(bw) * bh * 4), dst(src.size(), 0xEE);
        for (std::size_t i = 0; i < src.size(); i += 4)
            src[i] = 1, src[i + 1] = 2, src[i + 2] = 3, src[i + 3] = std::uint8_t(alpha);
        Run(area, src, dst, bw, bh, mask);
        return dst;
    }
    void Run(const TQRect& area, std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst,
             int bw, int bh, const std::vector<std::uint8_t>* mask) {
        // Both blocks are four bytes a pixel with no row padding, and the mask has one byte a
        // pixel with rows bw apart.
        const PixelBlock s{src.data(), bw, bh, 4, bw * 4}, d{dst.data(), bw, bh, 4, bw * 4};
        if (mask)
            plugin.RenderTileMasked(s, d, MaskBlock{mask->data(), bw, bh, bw}, area);
        else
            plugin.RenderTile(s, d, area);
    }
    int Alpha(const std::vector<std::uint8_t>& block, int bw, int x, int y) {
        return block[(std::size_t(y) * bw + x) * 4 + 3];
    }
};

// Writing the same name again replaces the file, which the preparation test uses to change a
// picture on disk under an unchanged path.
std::string TempPicture(const std::string& name, const Bytes& bytes) {
    const std::string path = testing::TempDir() + "velmora_engine_" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// A grey picture (8-bit grey PNG) of the given bytes.
std::string GreyPng(const std::string& name, int w, int h, const Bytes& grey) {
    PngFixture s;
    s.width = w;
    s.height = h;
    s.colorType = 0;
    s.rows = grey;
    return TempPicture(name, MakePng(s));
}

// Composes a translation, rotation and scaling with parameters in [-3, 3). Projective transforms
// also get bottom-row entries under 0.15 in size, so w changes across the region.
BlendTransform RandomTransform(std::mt19937& random, bool projective) {
    std::uniform_real_distribution<double> any(-3, 3);
    BlendTransform t = BlendTransform::Identity();
    t.PostMultiply(BlendTransform::Translation(any(random), any(random)));
    t.PostMultiply(BlendTransform::Rotation(any(random)));
    t.PostMultiply(BlendTransform::Scaling(any(random), any(random)));
    if (projective) {
        t.m[2][0] = any(random) * 0.05;
        t.m[2][1] = any(random) * 0.05;
    }
    return t;
}

// ------------------------------------------------------------------ tests

// Each kernel set the processor has, the wider ones capped off.
class BlendEngineKernels : public ::testing::TestWithParam<KernelSet> {
protected:
    void SetUp() override {
        // A set the processor lacks is skipped rather than failed.
        if (!KernelSetAvailable(GetParam())) GTEST_SKIP() << "the processor lacks this set";
        SetKernelSetLimit(GetParam());
    }
    // Raising the cap back to Avx512 after each test keeps one parameter's limit from carrying
    // into later tests.
    void TearDown() override { SetKernelSetLimit(KernelSet::Avx512); }
};

std::string SetName(const testing::TestParamInfo<KernelSet>& info) {
    // Indexed by the enum's integer value, so this order has to follow the enum's.
    static const char* const names[] = {"Scalar", "Avx2", "Avx512"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EverySet, BlendEngineKernels,
                         ::testing::Values(KernelSet::Scalar, KernelSet::Avx2, KernelSet::Avx512),
                         SetName);

TEST_P(BlendEngineKernels, MatchTheModelOnRandomCases) {
    // A fixed seed, so the round number reported by SCOPED_TRACE reproduces the same case.
    std::mt19937 random(99);
    const std::string picture = GreyPng("random.png", 7, 5, Pattern(35, 3));
    const std::string thin = GreyPng("thin.png", 1, 4, Pattern(4, 5));
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        // Regions start anywhere in -20..29 and are 1..300 wide and high, so none is empty.
        const int L = int(random() % 50) - 20, T = int(random() % 50) - 20;
        Engine e({L, T, L + 1 + int(random() % 300), T + 1 + int(random() % 300)});
        BlendParameters& p = e.params;
        p.sourceKind = random() % 3 == 0 ? 1 : 0;
        p.gradientKind = int(random() % 2);
        p.blendMode = int(random() % 4);  // 3 behaves as Replace
        p.tile = random() % 2;
        p.transform = RandomTransform(random, random() % 3 == 0);
        // One round in eight pushes the transform to huge coordinates and one in eight to many
        // periods out, so the wrap and clamp paths see large values and not only the first period.
        const unsigned reach = random() % 8;
        if (reach == 0)
            p.transform.PreMultiply(BlendTransform::Scaling(1e7, 3e6));  // far out
        else if (reach == 1)
            p.transform.PreMultiply(BlendTransform::Scaling(900, 300));  // many periods out
        p.strength = int(random() % 511) - 255;
        p.contrast = int(random() % 511) - 255;
        // One to four handles. Each position starts at k * 0.3 and adds less than 0.1, so the
        // positions rise and stay within 0..1, while the opacities span 0..1.
        p.gradient.handleCount = 1 + int(random() % 4);
        for (int k = 0; k < p.gradient.handleCount; ++k)
            p.gradient.handles[k] = {std::min(1.0, k * 0.3 + (random() % 100) / 1000.0),
                                     (random() % 1000) / 999.0};
        // A quarter of the rounds use the one-column picture, whose reads all go through the edge
        // branch.
        CopyPath(p.imagePath, (random() % 4 == 0 ? thin : picture).c_str());
        // Raising the flag in each round makes PrepareBlend load the picture again even when the
        // path repeats.
        e.plugin.SetBlendSourceChanged(true);
        e.plugin.PrepareBlend();

        const TQRect region = e.plugin.GetPreviewRegion();
        // The area begins up to 39 pixels into the region and may reach past it; blocks run from 1
        // to 70 pixels wide.
        const int aL = region.left + int(random() % 40), aT = region.top + int(random() % 40);
        const TQRect area{aL, aT, aL + 1 + int(random() % 200), aT + 1 + int(random() % 200)};
        const int bw = 1 + int(random() % 70), bh = 1 + int(random() % 20);
        std::vector<std::uint8_t> src = Pattern(std::size_t(bw) * bh * 4, unsigned(round));
        std::vector<std::uint8_t> mask = Pattern(std::size_t(bw) * bh, unsigned(round) + 7);
        // Bytes under 100 become 0 and 100..109 become 1, so many pixels are unselected and some
        // carry the smallest selected value.
        for (auto& b : mask) b = b < 100 ? 0 : b < 110 ? 1 : b;
        if (round % 3 == 0)  // runs of nine unselected pixels, at every alignment
            for (std::size_t i = 0; i < mask.size(); ++i)
                if (i / 9 % 2) mask[i] = 0;
        const bool masked = random() % 2;
        std::vector<std::uint8_t> got(src.size(), 0xEE), want(src.size(), 0xEE);
        e.Run(area, src, got, bw, bh, masked ? &mask : nullptr);
        // The model is given the engine's own prepared picture, so this test checks rendering
        // only, not loading or grey conversion.
        ModelRender(region, e.plugin.BlendPicture(), p, area, src, want, bw, bh,
                    masked ? &mask : nullptr);
        ASSERT_EQ(got, want);
    }
}

TEST(BlendEngine, DefaultsGiveTheAlphaRampWithColoursKept) {
    Engine e({0, 0, 1000, 3});
    e.plugin.PrepareBlend();
    // With the region and the block both 1000 wide, block pixel i starts at u = i / 1000.
    const auto block = e.Render({0, 0, 1000, 3}, 1000, 3);
    EXPECT_EQ(e.Alpha(block, 1000, 0, 0), 255);
    EXPECT_EQ(e.Alpha(block, 1000, 999, 0), e.plugin.OpacityTable()[999]);
    EXPECT_EQ(e.Alpha(block, 1000, 500, 2), e.Alpha(block, 1000, 500, 0));
    EXPECT_LT(e.Alpha(block, 1000, 600, 1), e.Alpha(block, 1000, 400, 1));
    // Byte i + 2 is the third colour channel, which Render set to 3.
    for (std::size_t i = 0; i < block.size(); i += 4) ASSERT_EQ(block[i + 2], 3);
}

TEST(BlendEngine, ModesCombineTheMaskWithAlpha) {
    struct Case {
        int mode, alpha, expected;
    } cases[] = {{0, 7, 100},   {1, 255, 100}, {1, 0, 0},  {1, 200, 78},
                 {2, 200, 255}, {2, 100, 200}, {9, 7, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " alpha " << c.alpha);
        Engine e;
        e.params.gradient.handleCount = 1;
        // The value 100.25 rather than 100 keeps the product with 255 above 100 before truncation.
        // A single handle makes both of its segments flat, so every entry is the same.
        e.params.gradient.handles[0] = {0.5, 100.25 / 255};  // m = 100 everywhere
        e.params.blendMode = c.mode;
        e.plugin.PrepareBlend();
        // Pixel 2 of a four-pixel block. Mode 1 with alpha 200 gives 200 * 100 / 255 = 78, and
        // mode 2 with alpha 200 saturates at 255.
        EXPECT_EQ(e.Alpha(e.Render({0, 0, 100, 100}, 4, 1, c.alpha), 4, 2, 0), c.expected);
    }
}

TEST(BlendEngine, MaskByteZeroKeepsAlphaAnyOtherGivesTheFullEffect) {
    Engine e;
    e.params.strength = 255;  // m = 255
    e.plugin.PrepareBlend();
    const std::vector<std::uint8_t> mask = {0, 1, 255, 0};
    const auto block = e.Render({0, 0, 100, 100}, 4, 1, 33, &mask);
    EXPECT_EQ(e.Alpha(block, 4, 0, 0), 33);
    EXPECT_EQ(e.Alpha(block, 4, 1, 0), 255);
    EXPECT_EQ(e.Alpha(block, 4, 2, 0), 255);
    EXPECT_EQ(e.Alpha(block, 4, 3, 0), 33);
}

TEST(BlendEngine, IndicesWrapOrClamp) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        bool tile;
        int expected;
    } cases[] = {{-1, true, 999},     {-1000, true, 0}, {1000, true, 0},    {-0.5, true, 0},
                 {1234.9, true, 234}, {-5, false, 0},   {5000, false, 999}, {999.9, false, 999},
                 {nan, true, 0},      {nan, false, 0},  {inf, false, 999},  {-inf, true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LinearMaskIndex(c.x, c.tile), c.expected) << c.x << " " << c.tile;
    EXPECT_EQ(LinearMaskIndex(1e300, true), 160);  // the remainder of the double's exact value

    EXPECT_EQ(RadialMaskIndex(kRadialCentre, kRadialCentre, false), 0);
    EXPECT_EQ(RadialMaskIndex(0, 0, false), 999);
    EXPECT_EQ(RadialMaskIndex(kRadialPeriod, 0, false), 999);
    EXPECT_EQ(RadialMaskIndex(-5000, 9000, false), 999);
    EXPECT_EQ(
        RadialMaskIndex(kRadialCentre + kRadialPeriod, kRadialCentre - 3 * kRadialPeriod, true), 0);
    EXPECT_EQ(RadialMaskIndex(nan, 0, true), 999);
    EXPECT_EQ(RadialMaskIndex(inf, inf, false), 999);

    const std::uint8_t bytes[] = {10, 20, 30, 40, 0, 0, 0, 0};  // 4 x 2, rows of 4
    const GreyPicture pic{bytes, 4, 2, 4};
    EXPECT_EQ(PictureMaskValue(pic, 1.0, 0.0, false), 20);  // whole numbers hit samples
    EXPECT_EQ(PictureMaskValue(pic, 1.5, 0.0, false), 25);
    EXPECT_EQ(PictureMaskValue(pic, 3.5, 0.0, false), 40);  // clamped at the edge
    EXPECT_EQ(PictureMaskValue(pic, 3.5, 0.0, true), 25);   // wraps into the first column
    // x = -0.5 floors to column -1, which wraps to column 3 and pairs it with column 0. At half
    // each, 40 and 10 give the same 25 as x = 3.5 tiled.
    EXPECT_EQ(PictureMaskValue(pic, -0.5, 0.0, true), 25);
    // Positions out of every range are bounded before the floor: clamped ones
    // read the nearest corner, tiled ones a sample of the picture.
    struct Bad {
        double x;
        bool tile;
        int expected;
    } bad[] = {{nan, false, 10}, {inf, false, 0}, {-inf, false, 10}, {1e300, false, 0},
               {nan, true, 10},  {inf, true, 10}, {-inf, true, 10},  {1e300, true, 10}};
    // x and y get the same value. Clamped, +infinity and 1e300 read the bottom-right sample 0,
    // while NaN and minus infinity read the top-left 10. Tiled, every case reads 10.
    for (const auto& b : bad)
        EXPECT_EQ(PictureMaskValue(pic, b.x, b.x, b.tile), b.expected) << b.x << " " << b.tile;
}

TEST(BlendEngine, ProjectiveTransformsWithZeroWReadDefinedEntries) {
    // w = 0 exactly at u = 0.5, which pixel 50 of a 101-pixel block over a
    // 100-pixel region hits: x and y are then infinite or NaN, and each source
    // reads a defined entry: linear NaN entry 0, radial entry 999, the picture
    // its bounded corner.
    struct Case {
        const char* name;
        int source, gradientKind;
        bool tile;
        int pictureValue;  // x = +infinity, y = NaN
    } cases[] = {{"linear", 0, 0, false, 0},   {"linear tiled", 0, 0, true, 0},
                 {"radial", 0, 1, false, 0},   {"radial tiled", 0, 1, true, 0},
                 {"picture", 1, 0, false, 10}, {"picture tiled", 1, 0, true, 10}};
    // A 3x3 picture whose top-left sample is the 10 the picture cases expect.
    const std::string picture = GreyPng("w0.png", 3, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.params.sourceKind = c.source;
        e.params.gradientKind = c.gradientKind;
        e.params.tile = c.tile;
        e.params.gradient.handleCount = 2;
        // The 1e-9 lifts each opacity above an exact multiple of 1/255, so truncation cannot drop
        // the table's ends by one.
        e.params.gradient.handles[0] = {0.0, 10 / 255.0 + 1e-9};
        e.params.gradient.handles[1] = {1.0, 200 / 255.0 + 1e-9};
        // The w row (1, 0, -0.5) gives w = u - 0.5. On the row v = 0, y is 0 / w, which is NaN
        // where w is 0.
        e.params.transform = {{{1, 0, 0}, {0, 1, 0}, {1, 0, -0.5}}};
        CopyPath(e.params.imagePath, picture.c_str());
        e.plugin.PrepareBlend();
        const auto block = e.Render({0, 0, 100, 100}, 101, 1);
        const std::vector<int> table = ModelTable(e.params);
        const int expected = c.source == 1 ? c.pictureValue : table[c.gradientKind == 1 ? 999 : 0];
        EXPECT_EQ(e.Alpha(block, 101, 50, 0), expected);
        // Every alpha byte must be written, including those of pixels near w = 0, where x and y
        // grow huge.
        for (std::size_t i = 3; i < block.size(); i += 4) ASSERT_NE(block[i], 0xEE) << i / 4;
    }
}

TEST(BlendEngine, RenderMatrixPlacesTheBlendInTheRegion) {
    // A ramp whose entry i is i / 1000 * 255, read at single pixels whose
    // positions are worked out by hand.
    struct Case {
        const char* name;
        int gradientKind;
        BlendTransform transform;
        TQRect area;  // one pixel
        int entry;    // the table entry it must read
    } cases[] = {
        {"linear identity, middle", 0, BlendTransform::Identity(), {50, 0, 51, 1}, 500},
        {"linear moved by 0.25 before the scaling",
         0,
         BlendTransform::Translation(0.25, 0),
         {10, 0, 11, 1},
         350},
        {"linear halved", 0, BlendTransform::Scaling(0.5, 1), {80, 0, 81, 1}, 400},
        {"radial centre", 1, BlendTransform::Identity(), {50, 50, 51, 51}, 0},
        {"radial corner", 1, BlendTransform::Identity(), {0, 0, 1, 1}, 999},
        {"radial edge middle", 1, BlendTransform::Identity(), {0, 50, 1, 51}, 707},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.params.gradientKind = c.gradientKind;
        // Clamping keeps the corner case from wrapping back towards the centre.
        e.params.tile = 0;
        e.params.transform = c.transform;
        e.params.gradient.handles[0] = {0.0, 0.0};
        e.params.gradient.handles[1] = {1.0, 1.0};
        e.plugin.PrepareBlend();
        // The expected byte comes from the model's table, so only the position is under test. In
        // the second case pixel 10 is u = 0.1, which is moved to 0.35 and scaled to x = 350; in
        // the third, pixel 80 is u = 0.8, halved to 0.4.
        const int want = ModelTable(e.params)[c.entry];
        EXPECT_EQ(e.Alpha(e.Render(c.area, 1, 1), 1, 0, 0), want);
    }
}

TEST(BlendEngine, StrengthSaturatesBothSources) {
    const std::string picture = GreyPng("mid.png", 2, 2, {0, 100, 200, 255});
    for (int source : {0, 1}) {
        for (int strength : {255, -255}) {
            SCOPED_TRACE(testing::Message() << "source " << source << " strength " << strength);
            Engine e;
            e.params.sourceKind = source;
            e.params.strength = strength;
            CopyPath(e.params.imagePath, picture.c_str());
            e.plugin.PrepareBlend();
            // Strength ±255 moves every value far enough to clamp to 255 or 0, whether it is
            // applied to the gradient table or to the picture's grey bytes.
            const auto block = e.Render({0, 0, 100, 100}, 9, 9);
            for (std::size_t i = 3; i < block.size(); i += 4)
                ASSERT_EQ(block[i], strength > 0 ? 255 : 0);
        }
    }
}

TEST(BlendEngine, PicturesArePreparedOncePerChange) {
    Engine e;
    e.params.sourceKind = 1;
    CopyPath(e.params.imagePath, (testing::TempDir() + "velmora_engine_missing.png").c_str());
    e.plugin.PrepareBlend();
    EXPECT_FALSE(e.plugin.BlendSourceChanged());
    // A missing file gives a 10-wide white picture, so the render matrix scales x by its width of
    // 10 and every alpha reads 255.
    EXPECT_EQ(e.plugin.BlendPicture().Width(), 10);  // the white fallback
    EXPECT_EQ(e.plugin.RenderMatrix().m[0][0], 10.0);
    EXPECT_EQ(e.Alpha(e.Render({0, 0, 100, 100}, 3, 3), 3, 1, 1), 255);

    // Colour with alpha over white, plain mean without, contrast as integers.
    PngFixture rgba;
    rgba.width = 2;
    rgba.height = 1;
    rgba.rows = {30, 60, 90, 128, 200, 100, 0, 255};  // RGBA
    CopyPath(e.params.imagePath, TempPicture("rgba.png", MakePng(rgba)).c_str());
    e.plugin.PrepareBlend();  // a new path is a new picture, flag or not
    ASSERT_EQ(e.plugin.BlendPicture().Width(), 2);
    EXPECT_EQ(e.plugin.BlendPicture().BitCount(), 8);
    // The first pixel has alpha 128 over white: (30 + 60 + 90 - 765) * 128 / 765 truncates to -97,
    // which gives 158. The opaque second pixel comes out at its mean, 100.
    EXPECT_EQ(e.plugin.BlendPicture().bits[0], 255 + ((90 + 60 + 30 - 765) * 128) / 765);
    EXPECT_EQ(e.plugin.BlendPicture().bits[1], (200 + 100 + 0) / 3);

    // The same inputs keep the picture even when the file changed on disk,
    // until the flag asks for it again.
    rgba.rows = {0, 0, 0, 255, 0, 0, 0, 255};
    // The file is rewritten under the same path with no flag raised, so the earlier grey bytes
    // stay.
    TempPicture("rgba.png", MakePng(rgba));
    e.plugin.PrepareBlend();
    EXPECT_EQ(e.plugin.BlendPicture().bits[1], (200 + 100 + 0) / 3);
    e.plugin.SetBlendSourceChanged(true);
    e.plugin.PrepareBlend();
    EXPECT_EQ(e.plugin.BlendPicture().bits[1], 0);

    PngFixture rgb = rgba;
    rgb.colorType = 2;
    // (30 + 60 + 91) / 3 truncates to 60. With k = 4116, (60 - 128) * k / 255 is -1097, so both
    // bytes here clamp to 0.
    rgb.rows = {30, 60, 91, 200, 100, 0};
    CopyPath(e.params.imagePath, TempPicture("rgb.png", MakePng(rgb)).c_str());
    e.params.contrast = 128;
    e.params.strength = -3;
    e.plugin.PrepareBlend();  // path, strength and contrast changed: prepared again
    const int k = int(255 * std::pow(255.0, 128 * 0.00392156862745098));
    EXPECT_EQ(k, 4116);
    EXPECT_EQ(e.plugin.BlendPicture().bits[0],
              std::clamp(((60 - 128) * k) / 255 - 3 + 128, 0, 255));
    EXPECT_EQ(e.plugin.BlendPicture().bits[1],
              std::clamp(((100 - 128) * k) / 255 - 3 + 128, 0, 255));

    // The gradient leaves the flag alone.
    e.params.sourceKind = 0;
    // The gradient source needs no picture, so PrepareBlend leaves a raised flag raised.
    e.plugin.SetBlendSourceChanged(true);
    e.plugin.PrepareBlend();
    EXPECT_TRUE(e.plugin.BlendSourceChanged());
}

TEST(BlendEngine, PicturesOneWideOrHighRepeatTheirSamples) {
    Engine e;
    e.params.sourceKind = 1;
    CopyPath(e.params.imagePath, GreyPng("column.png", 1, 3, {10, 20, 30}).c_str());
    for (bool tile : {false, true}) {
        e.params.tile = tile;
        e.plugin.SetBlendSourceChanged(true);
        e.plugin.PrepareBlend();
        // The picture has a single column, so each block column must match column 0 row by row,
        // whether clamped or tiled.
        const auto block = e.Render({0, 0, 100, 100}, 5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 1; x < 5; ++x) EXPECT_EQ(e.Alpha(block, 5, x, y), e.Alpha(block, 5, 0, y));
    }
}

TEST(BlendEngine, ReducedBlocksShowTheSameBlend) {
    Engine e({0, 0, 400, 40});
    e.plugin.PrepareBlend();
    // Reduced pixel i starts at u = i / 100, as full pixel 4i does at 4i / 400. The two walks
    // reach it by different sums of steps, so a difference of one is allowed.
    const auto full = e.Render({0, 0, 400, 40}, 400, 1);
    const auto reduced = e.Render({0, 0, 400, 40}, 100, 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(e.Alpha(reduced, 100, i, 0), e.Alpha(full, 400, 4 * i, 0), 1) << i;
}

TEST(BlendEngine, EmptyRegionsAndUnpreparedStateTouchNothing) {
    Engine e({5, 5, 5, 50});  // zero width
    e.plugin.PrepareBlend();
    const auto block = e.Render({5, 5, 6, 6}, 2, 2);
    for (std::uint8_t b : block) EXPECT_EQ(b, 0xEE);
    Engine fresh;  // PrepareBlend never ran: no table
    const auto untouched = fresh.Render({0, 0, 10, 10}, 2, 2);
    for (std::uint8_t b : untouched) EXPECT_EQ(b, 0xEE);
}
}  // namespace

namespace {
// The same random renders give the same bytes in every build (native, x86
// and x64 under Wine): a hash of them is pinned here.
TEST(BlendEngine, EveryBuildComputesTheSameBytes) {
    // The seed fixes the generator's output. Source, kind, mode and tile follow the round number;
    // only the transform, strength, contrast and alpha come from the generator.
    std::mt19937 random(4242);
    const std::string picture = GreyPng("hash.png", 9, 7, Pattern(63, 11));
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (int round = 0; round < 60; ++round) {
        Engine e({0, 0, 97, 61});
        BlendParameters& p = e.params;
        p.sourceKind = round % 3 == 2 ? 1 : 0;
        p.gradientKind = round % 2;
        p.blendMode = round % 3;
        p.tile = (round / 3) % 2;
        p.transform = RandomTransform(random, round % 4 == 0);
        p.strength = int(random() % 101) - 50;
        p.contrast = int(random() % 301) - 150;
        CopyPath(p.imagePath, picture.c_str());
        e.plugin.SetBlendSourceChanged(true);
        e.plugin.PrepareBlend();
        for (std::uint8_t b : e.Render({3, 2, 90, 60}, 45, 29, int(random() % 256))) {
            // Each byte is folded in by xor and then multiplied by the 64-bit FNV prime, so any
            // single changed byte changes the pinned value.
            hash ^= b;
            hash *= 1099511628211ull;
        }
    }
    EXPECT_EQ(hash, 10166727292674257539ull);
}
}  // namespace

namespace {
// Selection bounds against a plain scan of every byte, on masks with a few
// selected bytes anywhere (first and last columns, inside and across the
// eight-byte words the scan skips) added block by block.
TEST(MaskBounds, MatchTheModelOnRandomMasks) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Masks are 1..40 by 1..6 bytes, with up to 4 bytes of row padding and zero to three
        // selected bytes, which may land on the same byte.
        const int w = 1 + int(random() % 40), h = 1 + int(random() % 6);
        const int rowBytes = w + int(random() % 5);
        std::vector<std::uint8_t> mask(std::size_t(rowBytes) * h, 0);
        const int count = int(random() % 4);
        for (int k = 0; k < count; ++k)
            mask[std::size_t(random() % h) * rowBytes + random() % w] =
                std::uint8_t(1 + random() % 255);
        // The padding holds 9, a selected value, so a scan that read past w would widen the
        // bounds.
        for (int y = 0; y < h; ++y)  // bytes beyond the width are not the mask's
            for (int x = w; x < rowBytes; ++x) mask[std::size_t(y) * rowBytes + x] = 9;
        const int left = int(random() % 100) - 50, top = int(random() % 100) - 50;
        MaskBounds bounds;
        bounds.Add(MaskBlock{mask.data(), w, h, rowBytes}, left, top);
        bool found = false;
        TQRect want{};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!mask[std::size_t(y) * rowBytes + x]) continue;
                // The model takes the union of one-pixel rectangles shifted by left and top.
                const TQRect px{left + x, top + y, left + x + 1, top + y + 1};
                want =
                    found ? TQRect{std::min(want.left, px.left), std::min(want.top, px.top),
                                   std::max(want.right, px.right), std::max(want.bottom, px.bottom)}
                          : px;
                found = true;
            }
        ASSERT_EQ(bounds.Found(), found);
        // With nothing selected, the empty rectangle passed to Rect is the expected result.
        ASSERT_EQ(bounds.Rect({}), found ? want : TQRect{});
    }
}
}  // namespace
