// The reference host's own contract: it serves good requests with the right
// pixels at the asked rate, refuses bad ones with an error code, and writes
// the plug-in's output back into the document.
#include <gtest/gtest.h>

#include <string>

#include "RefHost.h"
#include "TestPaths.h"

namespace {
using namespace ps;

// Each byte is x + 16y + plane, truncated to 8 bits, so a served byte shows where it came from:
// (4, 2) plane 1 holds 4 + 32 + 1 = 37.
HostImage Numbered(int w, int h, int planes) {
    HostImage img{w, h, planes, {}};
    img.pixels.resize(std::size_t(w) * h * planes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int p = 0; p < planes; ++p)
                img.Row(y)[x * planes + p] = std::uint8_t(x + 16 * y + p);
    return img;
}

// Each test loads the plug-in afresh and fails with the loader's message when that fails.
class RefHostRequests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
    }
    PluginModule plugin_;
};

struct RequestCase {
    const char* name;
    Rect inRect;
    Fixed inputRate;
    int16 lo, hi;
    Rect maskRect;
    bool ok;
};

// The document is 10 wide, 12 high and 4 planes deep, and rectangles are top, left, bottom, right;
// at rate 2 the whole image is 6 x 5, so rate 3 would need 18 rows and is refused.
TEST_F(RefHostRequests, ChecksEveryRequest) {
    const Rect none{};
    const RequestCase cases[] = {
        {"whole image", {0, 0, 12, 10}, kFixedOne, 0, 3, none, true},
        {"reduced by 2, whole", {0, 0, 6, 5}, 2 * kFixedOne, 0, 3, none, true},
        {"too wide at rate 3", {0, 0, 6, 5}, 3 * kFixedOne, 0, 3, none, false},
        {"past the right edge", {0, 0, 12, 11}, kFixedOne, 0, 3, none, false},
        {"negative top", {-1, 0, 5, 5}, kFixedOne, 0, 3, none, false},
        {"fractional rate", {0, 0, 5, 5}, kFixedOne + 1, 0, 3, none, false},
        {"plane past the last", {0, 0, 5, 5}, kFixedOne, 0, 4, none, false},
        {"planes reversed", {0, 0, 5, 5}, kFixedOne, 2, 1, none, false},
        {"mask outside", {0, 0, 5, 5}, kFixedOne, 0, 3, {0, 0, 12, 40}, false},
        {"empty rectangles ask nothing", none, 0, 9, -9, none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case, so no served request or error text carries over.
        RefHost host(plugin_, Numbered(10, 12, 4));
        host.SetMask(Numbered(10, 12, 1));
        FilterRecord& r = host.Record();
        r.inRect = c.inRect;
        r.inputRate = c.inputRate;
        r.inLoPlane = c.lo;
        r.inHiPlane = c.hi;
        r.maskRect = c.maskRect;
        // A refusal returns paramErr and leaves a reason in lastRequestError; a served request
        // leaves it empty.
        EXPECT_EQ(host.ServeRequests(), c.ok ? noErr : paramErr);
        EXPECT_EQ(host.lastRequestError.empty(), c.ok) << host.lastRequestError;
    }
}

TEST_F(RefHostRequests, AClampingHostCutsRequestsToTheImage) {
    HostOptions options;
    options.clampRequests = true;
    RefHost host(plugin_, Numbered(10, 12, 4), options);
    FilterRecord& r = host.Record();
    // Cut to the image, this becomes top 0, left 8, bottom 12, right 10.
    r.inRect = {-3, 8, 20, 14};  // top, left, bottom, right
    r.inputRate = kFixedOne;
    r.inLoPlane = 0;
    r.inHiPlane = 3;
    ASSERT_EQ(host.ServeRequests(), noErr) << host.lastRequestError;
    EXPECT_EQ(r.inRect.top, 0);
    EXPECT_EQ(r.inRect.left, 8);
    EXPECT_EQ(r.inRect.bottom, 12);
    EXPECT_EQ(r.inRect.right, 10);
    // Whole pixels come from where the image keeps them: its rows are 10
    // pixels apart, however narrow the request.
    ASSERT_EQ(r.inRowBytes, 10 * 4);
    const auto* in = static_cast<const std::uint8_t*>(r.inData);
    // inData starts at the first served pixel (row 0, column 8), so column 9 of row 11 is 11 * 40
    // + 4 bytes in, plus 2 for plane 2, which holds 9 + 176 + 2.
    EXPECT_EQ(in[11 * r.inRowBytes + 4 + 2], std::uint8_t(9 + 16 * 11 + 2));  // the last pixel
}

TEST_F(RefHostRequests, ServesReducedInputAndTakesOutputBack) {
    RefHost host(plugin_, Numbered(10, 12, 4));
    FilterRecord& r = host.Record();
    r.inRect = {1, 1, 3, 4};  // reduced coordinates at rate 2
    r.inputRate = 2 * kFixedOne;
    r.inLoPlane = 1;
    r.inHiPlane = 2;
    r.outRect = {2, 3, 4, 5};
    r.outLoPlane = 3;
    r.outHiPlane = 3;
    ASSERT_EQ(host.ServeRequests(), noErr);
    // Reduced rows 1 to 2 and columns 1 to 3 give three pixels of two planes per row.
    ASSERT_EQ(r.inRowBytes, 3 * 2);
    const auto* in = static_cast<const std::uint8_t*>(r.inData);
    // Reduced (2, 1) is full-resolution (4, 2); plane 1 first.
    EXPECT_EQ(in[0 * 6 + 1 * 2 + 0], std::uint8_t(4 + 16 * 2 + 1));
    // Reduced row 2, column 3 is full-resolution (6, 4), and offset 1 is plane 2: 6 + 64 + 2.
    EXPECT_EQ(in[1 * 6 + 2 * 2 + 1], std::uint8_t(6 + 16 * 4 + 2));

    auto* out = static_cast<std::uint8_t*>(r.outData);
    // Columns 3 and 4 of one plane give 2 bytes per row; out[0] is (3, 2) and out[3] is (4, 3).
    ASSERT_EQ(r.outRowBytes, 2);
    EXPECT_EQ(out[0], std::uint8_t(3 + 16 * 2 + 3));  // pre-filled with the document
    out[0] = 200;
    out[3] = 201;
    // With both rectangles empty, the next call only writes back the output and asks for nothing
    // new.
    r.outRect = Rect{};
    r.inRect = Rect{};
    ASSERT_EQ(host.ServeRequests(), noErr);  // writes back first
    EXPECT_EQ(host.Image().Row(2)[3 * 4 + 3], 200);
    EXPECT_EQ(host.Image().Row(3)[4 * 4 + 3], 201);
    // Only plane 3 is written back, so plane 2 of (4, 3) still holds 4 + 48 + 2.
    EXPECT_EQ(host.Image().Row(3)[4 * 4 + 2], std::uint8_t(4 + 16 * 3 + 2));  // other planes kept
}
}  // namespace
