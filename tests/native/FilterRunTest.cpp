// The run over the host's tiles and Start around it, driven through a host
// session in this process: tiles, progress, abort, host errors, masks and
// the selection bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "BlendParameters.h"
#include "ConfirmDialog.h"
#include "InProcessHost.h"
#include "PluginFailure.h"
#include "VexaPlugin.h"

namespace {
using namespace ps;

// Records every tile it is handed instead of rendering.
class TileRecorder : public VexaPlugin {
public:
    TileRecorder() : VexaPlugin(ConfirmDialog) {}
    std::vector<TQRect> tiles;
    std::vector<bool> maskedTiles;
    // Both overrides log the tile and whether a mask came with it, then call the base so the image
    // is still rendered.
    void RenderTile(const PixelBlock& s, const PixelBlock& d, const TQRect& area) override {
        tiles.push_back(area);
        maskedTiles.push_back(false);
        VexaPlugin::RenderTile(s, d, area);
    }
    void RenderTileMasked(const PixelBlock& s, const PixelBlock& d, const MaskBlock& m,
                          const TQRect& area) override {
        tiles.push_back(area);
        maskedTiles.push_back(true);
        VexaPlugin::RenderTileMasked(s, d, m, area);
    }
};

// Takes left, top, right, bottom in reading order but fills filterRect as top, left, bottom,
// right, the order of its fields, narrowing each value to int16.
HostOptions Rect(int left, int top, int right, int bottom) {
    HostOptions o;
    o.hasFilterRect = true;
    o.filterRect = {int16(top), int16(left), int16(bottom), int16(right)};
    return o;
}

// Tiles are at most 128 pixels each way and are walked from the region's top left to its bottom
// right: 300 wide gives 128, 128 and 44; 257 x 129 gives three columns (128, 128, 1) times two
// rows, six tiles; a zero-wide region gives none. Progress gets one (k, total) report per tile.
TEST(FilterRun, TilesWalkTheRegionRowByRowWithProgress) {
    struct Case {
        const char* name;
        HostOptions options;
        int tiles;
        std::vector<int> widths;  // of the first row of tiles
    } cases[] = {
        {"300 x 100", Rect(0, 0, 300, 100), 3, {128, 128, 44}},
        {"100 x 300", Rect(0, 0, 100, 300), 3, {100}},
        {"offset 257 x 129", Rect(3, 5, 260, 134), 6, {128, 128, 1}},
        {"empty", Rect(10, 10, 10, 90), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileRecorder plugin;
        InProcessHost host(plugin, PatternImage(320, 320), c.options);
        ASSERT_EQ(host.Run(), noErr);
        ASSERT_EQ(int(plugin.tiles.size()), c.tiles);
        ASSERT_EQ(int(host.progress.size()), c.tiles);
        for (int k = 0; k < c.tiles; ++k) EXPECT_EQ(host.progress[k], std::make_pair(k, c.tiles));
        for (std::size_t k = 0; k < c.widths.size(); ++k)
            EXPECT_EQ(plugin.tiles[k].Width(), c.widths[k]);
        if (c.tiles) {
            EXPECT_EQ(plugin.tiles[0].left, c.options.filterRect.left);
            EXPECT_EQ(plugin.tiles[0].top, c.options.filterRect.top);
            EXPECT_EQ(plugin.tiles.back().right, c.options.filterRect.right);
            EXPECT_EQ(plugin.tiles.back().bottom, c.options.filterRect.bottom);
        }
        // Continue emptied every request, so the host went on to Finish.
        EXPECT_EQ(host.continueCalls, c.tiles ? 1 : 0);
    }
}

// Only alpha bytes, every fourth, may change; the expected alpha runs from 255 at the left column
// to under 5 at column 199 and is equal in the top and bottom rows, so the default gradient varies
// across and not down.
TEST(FilterRun, DefaultBlendRewritesAlphaOnly) {
    VexaPlugin plugin(ConfirmDialog);
    const HostImage original = PatternImage(200, 50);
    InProcessHost host(plugin, original);
    ASSERT_EQ(host.Run(), noErr);
    for (std::size_t i = 0; i < original.pixels.size(); ++i)
        if (i % 4 != 3) {
            ASSERT_EQ(host.Image().pixels[i], original.pixels[i]);
        }
    EXPECT_EQ(host.Image().Row(10)[3], 255);
    EXPECT_LT(host.Image().Row(10)[199 * 4 + 3], 5);
    EXPECT_EQ(host.Image().Row(0)[100 * 4 + 3], host.Image().Row(49)[100 * 4 + 3]);
}

// An abort test that fails at the second tile ends the run with userCanceledErr after one progress
// report, and the plugin's catalogue is emptied on the way out; a failing advance returns the
// host's own code, -4242, unchanged after three reports.
TEST(FilterRun, AbortAndHostErrorsEndTheRun) {
    {
        VexaPlugin plugin(ConfirmDialog);
        HostOptions o = Rect(0, 0, 300, 300);
        o.abortAfterTiles = 2;
        InProcessHost host(plugin, PatternImage(300, 300), o);
        EXPECT_EQ(host.Run(), userCanceledErr);
        EXPECT_EQ(host.progress.size(), 1u);  // the second tile's abort test stopped it
        EXPECT_EQ(plugin.Catalogue().CategoryCount(), 0);  // released on the way out
    }
    {
        VexaPlugin plugin(ConfirmDialog);
        HostOptions o = Rect(0, 0, 300, 300);
        o.failAdvanceAfter = 3;
        o.failAdvanceCode = -4242;
        InProcessHost host(plugin, PatternImage(300, 300), o);
        EXPECT_EQ(host.Run(), -4242);
        EXPECT_EQ(host.progress.size(), 3u);
    }
}

// The mask selects the 10 x 10 square at x 130..139, y 20..29; every unselected pixel must keep
// its alpha.
TEST(FilterRun, WithAMaskOnlySelectedPixelsChange) {
    VexaPlugin plugin(ConfirmDialog);
    const HostImage original = PatternImage(150, 140);
    InProcessHost host(plugin, original);
    HostImage mask{150, 140, 1, std::vector<std::uint8_t>(150 * 140, 0)};
    for (int y = 20; y < 30; ++y)
        for (int x = 130; x < 140; ++x) mask.Row(y)[x] = 1;
    host.SetMask(mask);
    ASSERT_EQ(host.Run(), noErr);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 150; ++x) {
            const bool selected = mask.Row(y)[x] != 0;
            if (!selected) {
                ASSERT_EQ(host.Image().Row(y)[x * 4 + 3], original.Row(y)[x * 4 + 3])
                    << x << "," << y;
            }
        }
    // Just Selection: the blend spans the selection's bounds, opaque at their left.
    EXPECT_EQ(host.Image().Row(25)[130 * 4 + 3], 255);
    // Bounds are exclusive on the right and bottom, hence 140 and 30.
    EXPECT_EQ(plugin.SelectionBounds(), (TQRect{130, 20, 140, 30}));
    EXPECT_EQ(plugin.GetPreviewRegion(), (TQRect{130, 20, 140, 30}));
}

// Any nonzero mask byte counts as selected (200 here); the bounds take the smallest and largest
// selected coordinates plus one, so (5, 250), (260, 7) and (129, 129) give 5, 7, 261, 251 across
// tiles, and no selection gives all zeros.
TEST(FilterRun, SelectionBoundsCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> selected;
        TQRect expected;
    } cases[] = {
        {"one pixel", {{200, 3}}, {200, 3, 201, 4}},
        {"spread over tiles", {{5, 250}, {260, 7}, {129, 129}}, {5, 7, 261, 251}},
        {"nothing selected", {}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VexaPlugin plugin(ConfirmDialog);
        InProcessHost host(plugin, PatternImage(270, 260));
        HostImage mask{270, 260, 1, std::vector<std::uint8_t>(270 * 260, 0)};
        for (auto [x, y] : c.selected) mask.Row(y)[x] = 200;
        host.SetMask(mask);
        ASSERT_EQ(host.Run(), noErr);
        EXPECT_EQ(plugin.SelectionBounds(), c.expected);
    }
    // Without a host mask the bounds are the region.
    VexaPlugin plugin(ConfirmDialog);
    InProcessHost host(plugin, PatternImage(30, 20));
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    bool noMask = false;
    EXPECT_EQ(plugin.ComputeSelectionBounds(noMask), (TQRect{0, 0, 30, 20}));
    EXPECT_TRUE(noMask);
}

// The first host's parameter bytes, saved after a radial multiply run, are restored into two new
// hosts on a new plugin; both must render identical pixels and still read radial.
TEST(FilterRun, SettingsKeptBetweenRunsGiveTheSameResult) {
    VexaPlugin plugin(ConfirmDialog);
    InProcessHost first(plugin, PatternImage(90, 90));
    ASSERT_EQ(first.Call(kSelectorPrepare), noErr);
    first.Params<BlendParameters>()->gradientKind = kGradientRadial;
    first.Params<BlendParameters>()->blendMode = kBlendMultiply;
    ASSERT_EQ(first.Call(kSelectorStart), noErr);
    // Continue and Finish complete the first run by hand, because Start was called directly rather
    // than through Run.
    for (ps::int16 s : {kSelectorContinue, kSelectorFinish}) first.Call(s);

    VexaPlugin again(ConfirmDialog);
    InProcessHost second(again, PatternImage(90, 90));
    second.RestoreParameters(first.ParameterBytes());
    ASSERT_EQ(second.Run(), noErr);
    InProcessHost third(again, PatternImage(90, 90));
    third.RestoreParameters(first.ParameterBytes());
    ASSERT_EQ(third.Run(), noErr);
    EXPECT_EQ(second.Image().pixels, third.Image().pixels);
    EXPECT_EQ(second.Params<BlendParameters>()->gradientKind, kGradientRadial);
}

TEST(FilterRun, StoredFlagBytesOtherThanZeroOrOneReadAsSet) {
    // The right half is selected and the gradient is stretched twice across.
    // Pixel 50 sits two thirds into the selection: with Just Selection at
    // gradient position 1.333, which Tile wraps to 0.333 (alpha 170). Without
    // Just Selection it sits at 1.667 (wrapped 0.667, alpha 85); without Tile
    // it clamps to the last entry (alpha 0).
    struct Case {
        const char* name;
        std::uint8_t tile, justSelection;
        int alpha;
    } cases[] = {{"0x7F in both", 0x7F, 0x7F, 170},
                 {"Tile clear", 0, 0x7F, 0},
                 {"Just Selection clear", 0x7F, 0, 85}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VexaPlugin plugin(ConfirmDialog);
        InProcessHost host(plugin, PatternImage(60, 40));
        std::vector<std::uint8_t> mask(60 * 40, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 30; x < 60; ++x) mask[std::size_t(y) * 60 + x] = 255;
        host.SetMask(HostImage{60, 40, 1, mask});
        ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
        auto* p = host.Params<BlendParameters>();
        p->transform = BlendTransform::Scaling(2, 1);
        std::memcpy(&p->tile, &c.tile, 1);  // as another build might have stored them
        std::memcpy(&p->justSelection, &c.justSelection, 1);
        ASSERT_EQ(host.Run(), noErr);
        EXPECT_EQ(host.Image().Row(20)[50 * 4 + 3], c.alpha);
    }
}

// OnStart here only calls RunFilter: BeginRendering must run once for the final render and never
// for a preview (a preview would add 100), and afterwards the host's autoMask must read 0.
TEST(FilterRun, DefaultFrameworkRunClearsAutoMask) {
    class PlainFilter : public VexaPlugin {
    public:
        int begins = 0;
        void BeginRendering(bool preview) override { begins += preview ? 100 : 1; }
        void OnStart() override { RunFilter(); }
    };
    PlainFilter plugin;
    InProcessHost host(plugin, PatternImage(40, 40));
    host.SetMask(HostImage{40, 40, 1, std::vector<std::uint8_t>(1600, 255)});
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    ASSERT_EQ(host.Call(kSelectorStart), noErr);
    EXPECT_EQ(plugin.begins, 1);
    EXPECT_EQ(host.Record().autoMask, 0);
}
}  // namespace

namespace {
using namespace ps;

// On an RGB image with three channels, Start must return userCanceledErr after exactly one
// kNeedsTransparency message, without opening the dialog, touching the pixels or changing a byte
// of the parameter block.
TEST(FilterRun, LayerWithoutTransparencyIsToldAndCancelled) {
    class Watched : public VexaPlugin {
    public:
        // The dialog callback counts its calls and returns 1; the test expects it never to run.
        Watched()
            : VexaPlugin([this](VexaPlugin&) {
                  ++dialogs;
                  return 1;
              }) {}
        mutable std::vector<std::string> messages;
        int dialogs = 0;
        void ShowMessage(const std::string& text) const override { messages.push_back(text); }
    };
    Watched plugin;
    HostImage rgb{16, 8, 3, std::vector<std::uint8_t>(16 * 8 * 3, 90)};
    InProcessHost host(plugin, rgb);
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    auto* p = host.Params<BlendParameters>();
    p->strength = 17;
    // A byte copy of the parameter block, strength 17 included, taken before Start so it can be
    // compared afterwards.
    const std::vector<std::uint8_t> before(reinterpret_cast<std::uint8_t*>(p),
                                           reinterpret_cast<std::uint8_t*>(p) + sizeof *p);
    EXPECT_EQ(host.Call(kSelectorStart), userCanceledErr);
    ASSERT_EQ(plugin.messages.size(), 1u);
    EXPECT_EQ(plugin.messages[0], VexaPlugin::kNeedsTransparency);
    EXPECT_EQ(plugin.dialogs, 0);
    EXPECT_EQ(host.Image().pixels, rgb.pixels);
    p = host.Params<BlendParameters>();
    EXPECT_EQ(std::memcmp(p, before.data(), before.size()), 0);
}
}  // namespace
