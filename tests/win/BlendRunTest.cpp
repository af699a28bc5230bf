// The real library applying blends through the reference host: the default
// ramp, a selection, abort, host errors and settings kept between runs.
#include <gtest/gtest.h>

#include "BlendParameters.h"
#include "RefHost.h"
#include "TestDocuments.h"
#include "TestPaths.h"

namespace {
using namespace ps;

class BlendRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed load stops the test here and shows the loader's error text.
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
        // Each RefHost below gets these options, so its dialog is answered Ok and every run goes
        // ahead without waiting on a person.
        answerOk_.answer = DialogResponder::Answer::Ok;
        answerOk_.delayMs = 20;
    }
    PluginModule plugin_;
    DialogResponder::Options answerOk_;
};

TEST_F(BlendRun, DefaultsWriteTheAlphaRampAndKeepColours) {
    const HostImage original = PatternImage(300, 140);
    RefHost host(plugin_, original, {}, answerOk_);
    ASSERT_EQ(host.Run(), noErr);
    // Pixels are 4 bytes with alpha at index 3. For example, index 7 is pixel 1's alpha, and every
    // other index must keep its original byte.
    for (std::size_t i = 0; i < original.pixels.size(); ++i)
        if (i % 4 != 3) {
            ASSERT_EQ(host.Image().pixels[i], original.pixels[i]) << i;
        }
    // These are the top, middle and bottom rows of the 140.
    for (int y : {0, 70, 139}) {
        EXPECT_EQ(host.Image().Row(y)[3], 255);
        for (int x = 1; x < 300; ++x)
            ASSERT_LE(host.Image().Row(y)[x * 4 + 3], host.Image().Row(y)[(x - 1) * 4 + 3]);
        EXPECT_LT(host.Image().Row(y)[299 * 4 + 3], 3);
    }
    EXPECT_EQ(host.progress.size(), 6u);  // 3 x 2 tiles
}

TEST_F(BlendRun, OnlySelectedPixelsChange) {
    const HostImage original = PatternImage(200, 150);
    RefHost host(plugin_, original, {}, answerOk_);
    // The mask is a single channel, and 0 means unselected.
    HostImage mask{200, 150, 1, std::vector<std::uint8_t>(200 * 150, 0)};
    for (int y = 40; y < 100; ++y)
        for (int x = 60 + y % 3; x < 170; ++x) mask.Row(y)[x] = 255;
    host.SetMask(mask);
    ASSERT_EQ(host.Run(), noErr);
    int changed = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint8_t was = original.Row(y)[x * 4 + 3], is = host.Image().Row(y)[x * 4 + 3];
            if (!mask.Row(y)[x]) {
                ASSERT_EQ(is, was) << x << "," << y;
            }
            // Unmasked pixels already equal the original, so only selected pixels can add to the
            // count.
            changed += is != was;
        }
    // The selection covers about 60 rows of 109 pixels, roughly 6500 pixels.
    EXPECT_GT(changed, 1000);
    EXPECT_EQ(host.Image().Row(51)[60 * 4 + 3], 255);  // the selection's left edge starts the ramp
}

TEST_F(BlendRun, AbortAndHostErrorsComeBackAsTheirCodes) {
    struct Case {
        const char* name;
        int abortAfter, failAfter;
        OSErr code, expected;
    } cases[] = {{"abort after 2 tiles", 2, -1, 0, userCanceledErr},
                 {"advanceState fails", -1, 2, -4242, -4242},
                 {"advanceState out of memory", -1, 0, memFullErr, memFullErr}};
    // Each case builds its own host, so one case's abort or failure setting cannot reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions o;
        o.abortAfterTiles = c.abortAfter;
        o.failAdvanceAfter = c.failAfter;
        o.failAdvanceCode = c.code;
        RefHost host(plugin_, PatternImage(300, 300), o, answerOk_);
        EXPECT_EQ(host.Run(), c.expected);
    }
}

TEST_F(BlendRun, SettingsKeptBetweenRunsGiveTheSameOutput) {
    RefHost first(plugin_, PatternImage(128, 64), {}, answerOk_);
    // Prepare alone runs first so the parameter block exists before its fields are overwritten.
    ASSERT_EQ(first.Call(kSelectorPrepare), noErr);
    // Radial, Add, untiled: set in the record, as the dialog would.
    auto* params = reinterpret_cast<BlendParameters*>(*first.Record().parameters);
    params->gradientKind = kGradientRadial;
    params->blendMode = kBlendAdd;
    params->tile = false;
    ASSERT_EQ(first.Run(), noErr);
    // The kept bytes are the block as it stands after the first run.
    const std::vector<char> kept = first.ParameterBytes();

    RefHost second(plugin_, PatternImage(128, 64), {}, answerOk_);
    // Restoring before Run makes the second host start from Radial, Add and untiled instead of the
    // defaults. Equal pixels then show these bytes carry the whole setting.
    second.RestoreParameters(kept);
    ASSERT_EQ(second.Run(), noErr);
    EXPECT_EQ(second.Image().pixels, first.Image().pixels);
    EXPECT_EQ(second.ParameterBytes(), kept);
}
}  // namespace
