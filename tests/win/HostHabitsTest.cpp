// The plug-in under each habit of the less complete hosts, one host option
// per behaviour: every run ends with noErr and an output equal to the
// engine's rendering of the record the run used. With a selection, the
// selected pixels are blended and the others keep the source's alpha, also
// when the host blends the result by the mask once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BlendEngine.h"
#include "BlendParameters.h"
#include "RefHost.h"
#include "TestPaths.h"

namespace {
// Builds one fixed 200 x 150 RGBA picture and a rectangular full-strength mask, then drives the
// plug-in through a RefHost once per host option, with and without that mask. Each run is seeded
// with the record from Stored(), and the record the run actually used is read back and handed to
// Expected. Expected replays BlendEngine over the same region in 128-pixel tiles on a fresh copy
// of the picture. The host's image must equal that replay byte for byte.
constexpr int kWidth = 200, kHeight = 150;
const TQRect kSelection{40, 30, 170, 110};

// Every channel is derived from the coordinates, so neighbouring pixels differ and alpha stays
// within 96..223; for example (199, 149) gives 96 + 348 % 128 = 96 + 92 = 188.
HostImage Picture() {
    HostImage img{kWidth, kHeight, 4, {}};
    img.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = img.Row(y) + x * 4;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(96 + (x + y) % 128);
        }
    return img;
}

// One byte per pixel: 255 inside kSelection and 0 elsewhere, so only the 130 x 80 rectangle whose
// top-left is (40, 30) is selected.
HostImage Selection() {
    HostImage mask{kWidth, kHeight, 1, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight)};
    for (int y = kSelection.top; y < kSelection.bottom; ++y)
        for (int x = kSelection.left; x < kSelection.right; ++x) mask.Row(y)[x] = 255;
    return mask;
}

// The engine over `region` in the run's 128-pixel tiles.
HostImage Expected(const BlendParameters& p, const TQRect& region, const HostImage* mask) {
    // out starts as the untouched picture, so pixels outside region keep their source values, just
    // as they do in the host's image.
    HostImage in = Picture(), out = Picture();
    BlendEngine engine;
    engine.Prepare(p, region, nullptr);
    constexpr int kTile = 128;
    // Tiles start at the region's corner and are cut at its far edges; for the whole image this
    // gives tiles of 128 x 128, 72 x 128, 128 x 22 and 72 x 22.
    for (int top = region.top; top < region.bottom; top += kTile)
        for (int left = region.left; left < region.right; left += kTile) {
            const TQRect tile{left, top, std::min(left + kTile, region.right),
                              std::min(top + kTile, region.bottom)};
            // Both blocks point at the tile's top-left byte and step rows by the full-image stride
            // of 200 * 4 = 800 bytes.
            const PixelBlock source{in.Row(top) + left * 4, tile.Width(), tile.Height(), 4,
                                    kWidth * 4};
            const PixelBlock destination{out.Row(top) + left * 4, tile.Width(), tile.Height(), 4,
                                         kWidth * 4};
            // The mask has one byte per pixel, so its offset within a row is just left and its
            // stride is kWidth.
            const MaskBlock m{mask ? mask->Row(top) + left : nullptr, tile.Width(), tile.Height(),
                              kWidth};
            engine.Render(source, destination, mask ? &m : nullptr, tile);
        }
    return out;
}

// A stored record unlike the defaults, so a run that ignored it would show.
BlendParameters Stored() {
    BlendParameters p;
    // Zeroing first means any bytes SetDefaultParameters leaves unset, padding included, are zero
    // in the bytes handed to the host.
    std::memset(&p, 0, sizeof p);
    SetDefaultParameters(p);
    p.blendMode = kBlendMultiply;
    p.gradientKind = kGradientRadial;
    p.strength = 60;
    p.contrast = -40;
    return p;
}

class HostHabits : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed load stops the test and reports the loader's message.
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
    }
    PluginModule plugin_;
};

TEST_F(HostHabits, EveryHabitGivesTheEnginesResult) {
    // A case with storedRecordUsed false expects the run to drop the restored record, so the test
    // then checks for strength 0 and kBlendReplace instead of the stored values.
    struct Case {
        const char* name;
        bool HostOptions::*habit;  // null: the plain host
        bool storedRecordUsed;
    } cases[] = {
        {"plain host", nullptr, true},
        {"nothing persists: parameters null at every run", &HostOptions::noPersistence, false},
        {"Continue until all three rectangles are zero", &HostOptions::continueUntilZero, true},
        {"no abort procedure", &HostOptions::noAbortProc, true},
        {"the host blends by the mask again", &HostOptions::reblendByMask, true},
        {"requests clamped to the image", &HostOptions::clampRequests, true},
        {"handles read size 0 and never change size", &HostOptions::fixedHandles, true},
        {"empty scripting data", &HostOptions::emptyDescriptor, true},
        {"last output taken back after Finish", &HostOptions::lateWriteBack, true},
        {"no error string", &HostOptions::noErrorString, true},
        {"no sampling", &HostOptions::noSampling, true},
    };
    const BlendParameters stored = Stored();
    const HostImage source = Picture(), selection = Selection();
    for (const Case& c : cases)
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (masked ? ", with a selection" : ""));
            HostOptions options;
            // The pointer-to-member sets only this case's flag on a fresh HostOptions, so no case
            // carries over into another.
            if (c.habit) options.*c.habit = true;
            DialogResponder::Options dialogs;
            dialogs.delayMs = 20;
            RefHost host(plugin_, Picture(), options, dialogs);
            if (masked) host.SetMask(selection);
            const auto* bytes = reinterpret_cast<const char*>(&stored);
            // The stored record is handed over as raw bytes before the run.
            host.RestoreParameters(std::vector<char>(bytes, bytes + sizeof stored));
            ASSERT_EQ(host.Run(), ps::noErr) << host.lastRequestError;
            // Exactly one dialog, titled Velmora, must appear, and the run must make fewer than
            // 100 Continue calls.
            ASSERT_EQ(host.Dialogs().SeenWindows().size(), 1u);
            EXPECT_EQ(host.Dialogs().SeenWindows()[0].title, "Velmora");
            EXPECT_LT(host.continueCalls, 100);

            // The expected pixels follow the record the run really used, not the stored one, so
            // one comparison covers cases that keep the record and cases that drop it.
            const std::vector<char> used = host.ParameterBytes();
            ASSERT_EQ(used.size(), sizeof(BlendParameters));
            BlendParameters p;
            std::memcpy(&p, used.data(), sizeof p);
            EXPECT_EQ(p.strength, c.storedRecordUsed ? stored.strength : 0);
            EXPECT_EQ(p.blendMode, c.storedRecordUsed ? stored.blendMode : kBlendReplace);

            // With a mask, only the selection rectangle is rendered, through the same mask the
            // host was given.
            const TQRect region = masked ? kSelection : TQRect{0, 0, kWidth, kHeight};
            const HostImage expected = Expected(p, region, masked ? &selection : nullptr);
            EXPECT_EQ(host.Image().pixels, expected.pixels);
            if (!masked) continue;
            bool blended = false, outsideKept = true;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // Byte 3 of each pixel is alpha: at least one selected alpha must change, and
                    // every unselected alpha must equal the source's.
                    const std::size_t a = (std::size_t(y) * kWidth + x) * 4 + 3;
                    if (selection.Row(y)[x])
                        blended = blended || host.Image().pixels[a] != source.pixels[a];
                    else
                        outsideKept = outsideKept && host.Image().pixels[a] == source.pixels[a];
                }
            EXPECT_TRUE(blended) << "the selection was left as it was";
            EXPECT_TRUE(outsideKept) << "alpha outside the selection changed";
        }
}

// A host that keeps nothing and never frees: every run makes its record
// afresh through handles that read as size 0, and runs after the first
// are as good as the first.
TEST_F(HostHabits, FixedHandlesWithoutAStoredRecordStartFromTheDefaults) {
    HostOptions options;
    options.fixedHandles = true;
    options.noPersistence = true;
    DialogResponder::Options dialogs;
    dialogs.delayMs = 20;
    RefHost host(plugin_, Picture(), options, dialogs);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // A fresh picture for the second run lets it be checked against the same rendering of the
        // source, not against the first run's output.
        if (run == 2) host.ReplaceImage(Picture());
        ASSERT_EQ(host.Run(), ps::noErr);
        BlendParameters p;
        const std::vector<char> used = host.ParameterBytes();
        ASSERT_EQ(used.size(), sizeof p);
        std::memcpy(&p, used.data(), sizeof p);
        EXPECT_EQ(host.Image().pixels, Expected(p, {0, 0, kWidth, kHeight}, nullptr).pixels);
    }
    EXPECT_EQ(host.Handles().badCalls, 0);
}
}  // namespace
