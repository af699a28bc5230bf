// The preview panes, the navigation pane and the navigation buttons in real
// windows under Wine, over previews a plug-in acquired from an in-process
// host: grabbing and dragging the view, drags on each handle, the wheel with
// each modifier, a held navigation button, the drawing rules checked on
// screen pixels, and nothing left behind after a thousand panes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "InProcessHost.h"
#include "LiveCounts.h"
#include "NavigationGesture.h"
#include "NavigationHandlesControl.h"
#include "PictureSizes.h"
#include "TQPSNavigationButton.h"
#include "TQPSNavigationPreviewControl.h"
#include "TQPSPreviewControl.h"
#include "VexaPlugin.h"
#include "WindowTestSupport.h"
#include "resource.h"

namespace {
using namespace ps;

// The plug-in whose dialog step runs the test body while the host's record
// is live (previews are acquired through it), then cancels.
class PaneHost : public VexaPlugin {
public:
    PaneHost()
        : VexaPlugin([this](VexaPlugin&) {
              if (body) body(*this);
              return 2;
          }) {}
    std::function<void(PaneHost&)> body;

protected:
    void BuildCatalogue() override {}
};

// Runs `body` with the previews of `image` fitted into a pane of w x h.
void WithPreviews(HostImage image, int w, int h, const std::function<void(PaneHost&)>& body) {
    PaneHost plugin;
    bool ran = false;
    plugin.body = [&](PaneHost& p) {
        p.SetPreviewSize(w, h);
        ran = true;
        body(p);
    };
    InProcessHost host(plugin, std::move(image));
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    EXPECT_EQ(host.Call(kSelectorStart), userCanceledErr);
    EXPECT_TRUE(ran);
}

// One colour over the left half, transparent over the right half.
HostImage HalfTransparent(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    HostImage img{w, h, 4, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.pixels[(std::size_t(y) * w + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = x < w / 2 ? 255 : 0;
        }
    return img;
}

const ColorScheme& DialogScheme() {
    static const ColorScheme s{0xCFCEC9, 0xF6F5F0, 0xE7E6D9, 0xA5A392, 0x848072,
                               0,        0x808080, 0,        0xB2B0A8, 0xFFFFFF};
    return s;
}

// What reaches the parent: "notify <code>", "repeat <ms>", "command <id> <code>".
class RecordingParent : public CWnd {
public:
    std::vector<std::string> log;
    std::vector<int> repeats;
    HWND commandFrom = nullptr;
    RecordingParent() {
        CreateEx(0, OwnWindowClass("NavigationTestParent"), "parent", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 600, 400}, nullptr, 0);
    }
    ~RecordingParent() override { DestroyWindow(); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

protected:
    bool OnNotify(const NMHDR& h, LRESULT&) override {
        if (h.idFrom == kButtonId && h.code == 100)
            repeats.push_back(reinterpret_cast<const NavigationButtonNotify&>(h).elapsed);
        log.push_back("notify " + std::to_string(int(h.code)));
        return true;
    }
    bool OnCommand(int id, int code, HWND from) override {
        commandFrom = from;
        log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
        return true;
    }

public:
    static constexpr UINT_PTR kButtonId = 3040;
};

// A navigation pane over a transform of its own.
class TestNavigationPane : public NavigationHandlesControl {
public:
    BlendTransform live = BlendTransform::Identity();
    int changes = 0;
    explicit TestNavigationPane(FilterPreviews* f) : NavigationHandlesControl(f, kProcessedPane) {}
    ~TestNavigationPane() override { DestroyWindow(); }
    BlendTransform& GetTransform() override { return live; }
    void TransformChanged() override {
        ++changes;
        InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow(m_hWnd);
    }
};

// The base navigation pane with its own left-button behaviour.
class TestBasePane : public TQPSNavigationPreviewControl {
public:
    BlendTransform live = BlendTransform::Identity();
    int changes = 0;
    explicit TestBasePane(FilterPreviews* f) : TQPSNavigationPreviewControl(f, kProcessedPane) {}
    ~TestBasePane() override { DestroyWindow(); }
    BlendTransform& GetTransform() override { return live; }
    void TransformChanged() override { ++changes; }
};

// Real input: only SendInput sets key state and makes double clicks.
void MouseAt(HWND w, POINT client, DWORD flags, int wheel = 0) {
    ClientToScreen(w, &client);
    SendMouseInput(flags | MOUSEEVENTF_MOVE, client, wheel);
}

void Key(WORD vk, bool up) {
    SendKeyInput(vk, up);
}

// Press at `from`, move in steps to `to`, release there.
void Drag(HWND w, POINT from, POINT to, DWORD down, DWORD up, int steps = 6) {
    MouseAt(w, from, 0);
    Pump(20);
    MouseAt(w, from, down);
    Pump(20);
    for (int i = 1; i <= steps; ++i) {
        MouseAt(w,
                POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                0);
        Pump(10);
    }
    MouseAt(w, to, up);
    Pump(30);
}

COLORREF PixelAt(HWND w, int x, int y) {
    ClientDC dc(w);
    return GetPixel(dc, x, y);
}

bool Near(const BlendTransform& a, const BlendTransform& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(a.m[i][j] - b.m[i][j]) > 1e-9) return false;
    return true;
}

std::string Show(const BlendTransform& t) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += std::to_string(t.m[i][j]) + (j == 2 ? "; " : " ");
    return s;
}

// ------------------------------------------------------------ preview pane

// A 400 x 300 document in a 200 x 150 pane, one level in (1:1): the view is
// 200 x 150 image pixels, centred at (100, 75). Dragging the picture moves
// the view against the pointer, pixel for pixel, and pins it at the edges
// (the pointer leaves the pane; the capture keeps the moves coming).
TEST(PreviewPane, DraggingMovesTheViewAndReportsEachStep) {
    enum Pane { kPlainLeft, kNavigationRight, kNavigationPanningLeft };
    struct Case {
        const char* name;
        Pane pane;
        POINT to;
        TQRect view;
    } cases[] = {
        {"left drag", kPlainLeft, {60, 55}, {140, 95, 340, 245}},
        {"past the edges", kPlainLeft, {260, 170}, {0, 0, 200, 150}},
        {"right drag on the navigation pane", kNavigationRight, {70, 45}, {130, 105, 330, 255}},
        {"left drag on a navigation pane that pans",
         kNavigationPanningLeft,
         {110, 95},
         {90, 55, 290, 205}},
    };
    WithPreviews(PatternImage(400, 300), 200, 150, [&](PaneHost& plugin) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            plugin.ZoomIn();
            ASSERT_EQ(plugin.GetZoomLevel(), 1);
            ASSERT_EQ(plugin.GetViewRect(), (TQRect{100, 75, 300, 225}));
            RecordingParent parent;
            std::unique_ptr<TQPSPreviewControl> pane;
            if (c.pane == kPlainLeft) {
                pane = std::make_unique<TQPSPreviewControl>(&plugin.Previews(),
                                                            TQPSPreviewControl::kInputPane);
            } else {
                auto navigation = std::make_unique<TestBasePane>(&plugin.Previews());
                if (c.pane == kNavigationPanningLeft) navigation->SetBaseDragMode(0);
                pane = std::move(navigation);
            }
            ASSERT_TRUE(pane->Create({.parent = parent, .rect = RECT{0, 0, 200, 150}, .id = 7001}));
            Pump(20);
            const bool right = c.pane == kNavigationRight;
            Drag(*pane, POINT{100, 75}, c.to, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN,
                 right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
            EXPECT_EQ(plugin.GetViewRect(), c.view);
            const std::vector<std::string> log = parent.Take();
            ASSERT_GE(log.size(), 4u);
            EXPECT_EQ(log.front(), "notify 103");
            EXPECT_EQ(log[1], "notify 100");
            EXPECT_EQ(log.back(), "notify 102");
            for (std::size_t i = 2; i + 1 < log.size(); ++i) EXPECT_EQ(log[i], "notify 101");
            plugin.SetPreviewSize(200, 150);  // back to the whole region
            Pump(600);                        // no double click with the next press
        }
    });
}

TEST(PreviewPane, AClickWithoutADragIsACommandAndLeavesTheView) {
    WithPreviews(PatternImage(400, 300), 200, 150, [&](PaneHost& plugin) {
        plugin.ZoomIn();
        const TQRect before = plugin.GetViewRect();
        RecordingParent parent;
        TQPSPreviewControl pane(&plugin.Previews(), TQPSPreviewControl::kComparisonPane);
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{10, 10, 210, 160}, .id = 7002}));
        Pump(20);
        MouseAt(pane, POINT{50, 50}, 0);
        Pump(20);
        MouseAt(pane, POINT{50, 50}, MOUSEEVENTF_LEFTDOWN);
        MouseAt(pane, POINT{51, 51}, MOUSEEVENTF_LEFTUP);
        Pump(40);
        EXPECT_EQ(parent.Take(), (std::vector<std::string>{"notify 103", "command 7002 0"}));
        EXPECT_EQ(parent.commandFrom, HWND(pane));
        EXPECT_EQ(plugin.GetViewRect(), before);
    });
}

// A 100 x 100 document in a 200 x 200 pane: the fit level is 0 (2:1) and
// the image keeps its own size, centred at (50, 50). Its right half is
// transparent and shows the 10-pixel checkerboard; around it the face.
TEST(PreviewPane, DrawsTheCheckerboardBehindTransparencyAndTheFaceAround) {
    WithPreviews(HalfTransparent(100, 100, 10, 200, 30), 200, 200, [&](PaneHost& plugin) {
        RecordingParent parent;
        TQPSPreviewControl pane(&plugin.Previews(), TQPSPreviewControl::kInputPane);
        pane.SetColorScheme(&DialogScheme());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 200, 200}, .id = 7002}));
        UpdateWindow(pane);
        EXPECT_EQ(pane.PlacementRect(), (TQRect{50, 50, 150, 150}));
        const struct {
            const char* name;
            int x, y;
            COLORREF colour;
        } pixels[] = {
            {"opaque", 60, 60, RGB(10, 200, 30)},
            {"transparent, light square", 110, 55, RGB(255, 255, 255)},
            {"transparent, grey square", 120, 55, RGB(192, 192, 192)},
            {"transparent, grey below", 110, 65, RGB(192, 192, 192)},
            {"top band", 100, 10, COLORREF(0xCFCEC9)},
            {"bottom band", 100, 190, COLORREF(0xCFCEC9)},
            {"left band", 10, 100, COLORREF(0xCFCEC9)},
            {"right band", 190, 100, COLORREF(0xCFCEC9)},
        };
        for (const auto& p : pixels) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(PixelAt(pane, p.x, p.y), p.colour);
        }
    });
}

TEST(PreviewPane, WithoutAnImageShowsTheFace) {
    TQPSPreviewControl pane(nullptr, TQPSPreviewControl::kProcessedPane);
    RecordingParent parent;
    pane.SetColorScheme(&DialogScheme());
    ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 80, 60}, .id = 7001}));
    UpdateWindow(pane);
    EXPECT_EQ(PixelAt(pane, 40, 30), COLORREF(0xCFCEC9));
    EXPECT_TRUE(pane.PlacementRect().IsEmpty());
}

// ----------------------------------------------------------- navigation pane

// A 200 x 200 pane: frame unit 60 px, centre (100, 100). Each drag on a
// handle rebuilds the transform as the gesture's rules say for its press and
// release points; the frame is upright again afterwards.
TEST(NavigationPane, DragsOnTheHandlesMoveScaleAndTurnTheBlend) {
    struct Case {
        const char* name;
        POINT press, release;
        NavigationMode mode;
    } cases[] = {
        {"centre moves", {100, 100}, {130, 80}, kNavigateMove},
        {"corner scales", {136, 64}, {172, 28}, kNavigateScale},
        {"right scales horizontally", {136, 100}, {118, 100}, kNavigateScaleHorizontally},
        // Three pixels from the previous press, so not a double click.
        {"across the centre's column mirrors", {139, 103}, {64, 103}, kNavigateScaleHorizontally},
        {"top scales vertically", {100, 64}, {100, 160}, kNavigateScaleVertically},
        {"right arrow turns", {155, 100}, {100, 155}, kNavigateRotate},
        {"top arrow turns", {100, 45}, {40, 100}, kNavigateRotate},
        {"away from every handle", {20, 180}, {60, 150}, kNavigateNone},
    };
    WithPreviews(PatternImage(200, 200), 200, 200, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestNavigationPane pane(&plugin.Previews());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 200, 200}, .id = 7001}));
        Pump(20);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            pane.live = BlendTransform::Identity();
            pane.SyncSavedTransform();
            pane.changes = 0;
            EXPECT_EQ(pane.HitTest(c.press), c.mode);
            BlendTransform expected = pane.live;
            NavigationGesture::Apply(c.mode, pane.live, PanePoint{c.press.x, c.press.y},
                                     PanePoint{c.release.x, c.release.y}, PanePoint{100, 100},
                                     pane.View(), &expected);
            Drag(pane, c.press, c.release, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            EXPECT_TRUE(Near(pane.live, expected)) << Show(pane.live) << " vs " << Show(expected);
            EXPECT_TRUE(Near(pane.SavedTransform(), pane.live));
            EXPECT_EQ(pane.Gesture(), kNavigateNone);
            if (c.mode == kNavigateNone)
                EXPECT_EQ(pane.changes, 0);
            else
                EXPECT_GT(pane.changes, 1);  // every move, then the end
            EXPECT_EQ(GetFocus(), HWND(pane));
            EXPECT_TRUE(parent.Take().empty());  // gestures are not view drags
        }
    });
}

TEST(NavigationPane, TheWheelScalesOrTurnsByItsModifiers) {
    const double f = std::pow(2.0, -0.1);
    struct Case {
        const char* name;
        std::vector<WORD> keys;
        double sx, sy, angle;
    } cases[] = {
        {"no key scales both axes", {}, f, f, 0},
        {"Shift turns", {VK_SHIFT}, 1, 1, 0.1},
        {"Ctrl scales vertically", {VK_CONTROL}, 1, f, 0},
        {"Shift and Ctrl scale horizontally", {VK_SHIFT, VK_CONTROL}, f, 1, 0},
        {"Alt is ten times finer", {VK_MENU}, std::pow(2.0, -0.01), std::pow(2.0, -0.01), 0},
    };
    WithPreviews(PatternImage(300, 200), 150, 100, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestNavigationPane pane(&plugin.Previews());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 150, 100}, .id = 7001}));
        MouseAt(pane, POINT{20, 20}, 0);
        Pump(30);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            pane.live = BlendTransform::Identity();
            pane.SyncSavedTransform();
            BlendTransform expected = BlendTransform::Identity();
            if (c.angle != 0)
                pane.View().RotateAboutView(expected, c.angle);
            else
                pane.View().ScaleAboutView(expected, c.sx, c.sy);
            for (WORD k : c.keys) Key(k, false);
            MouseAt(pane, POINT{20, 20}, MOUSEEVENTF_WHEEL, WHEEL_DELTA);
            Pump(30);
            // Ctrl before releasing Alt keeps Alt's release from opening a menu loop.
            if (!c.keys.empty() && c.keys[0] == VK_MENU)
                Key(VK_CONTROL, false), Key(VK_CONTROL, true);
            for (WORD k : c.keys) Key(k, true);
            Pump(30);
            EXPECT_TRUE(Near(pane.live, expected)) << Show(pane.live) << " vs " << Show(expected);
            EXPECT_TRUE(Near(pane.SavedTransform(), pane.live));
        }
    });
}

// The buttons' amounts: 100 ms moves the blend 5 pixels, 1200 halves the
// blend's scale or turns it by one radian; Alt makes each ten times finer.
TEST(NavigationPane, EditsByAmountsAreTenTimesFinerWithAlt) {
    struct Case {
        const char* name;
        bool alt;
        std::function<void(TQPSNavigationPreviewControl&)> edit;
        std::function<void(const NavigationView&, BlendTransform&)> expect;
    } cases[] = {
        {"move", false, [](auto& p) { p.MoveBlend(100, 0); },
         [](const NavigationView& v, BlendTransform& m) { v.TranslateByPixels(m, 5, 0); }},
        {"move with Alt", true, [](auto& p) { p.MoveBlend(100, 0); },
         [](const NavigationView& v, BlendTransform& m) { v.TranslateByPixels(m, 0.5, 0); }},
        {"scale", false, [](auto& p) { p.ScaleBlend(1200, 0); },
         [](const NavigationView& v, BlendTransform& m) { v.ScaleAboutView(m, 0.5, 1); }},
        {"scale with Alt", true, [](auto& p) { p.ScaleBlend(0, 1200); },
         [](const NavigationView& v, BlendTransform& m) {
             v.ScaleAboutView(m, 1, std::pow(2.0, -0.1));
         }},
        {"rotate", false, [](auto& p) { p.RotateBlend(-1200); },
         [](const NavigationView& v, BlendTransform& m) { v.RotateAboutView(m, -1); }},
        {"rotate with Alt", true, [](auto& p) { p.RotateBlend(1200); },
         [](const NavigationView& v, BlendTransform& m) { v.RotateAboutView(m, 0.1); }},
    };
    WithPreviews(PatternImage(300, 200), 150, 100, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestNavigationPane pane(&plugin.Previews());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 150, 100}, .id = 7001}));
        SetFocus(pane);
        Pump(20);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            pane.live = BlendTransform::Identity();
            pane.SyncSavedTransform();
            pane.changes = 0;
            BlendTransform expected = BlendTransform::Identity();
            c.expect(pane.View(), expected);
            if (c.alt) Key(VK_MENU, false);
            Pump(20);
            c.edit(pane);
            if (c.alt) Key(VK_CONTROL, false), Key(VK_CONTROL, true), Key(VK_MENU, true);
            Pump(20);
            EXPECT_TRUE(Near(pane.live, expected)) << Show(pane.live) << " vs " << Show(expected);
            EXPECT_EQ(pane.changes, 1);
            // Amounts leave the saved transform until the dialog syncs it.
            EXPECT_TRUE(Near(pane.SavedTransform(), BlendTransform::Identity()));
        }
    });
}

// Escape during a handle drag: the blend stays where the drag had put it,
// and the next drag starts from there.
TEST(NavigationPane, ACancelledGestureKeepsTheBlendWhereItWas) {
    WithPreviews(PatternImage(200, 200), 200, 200, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestNavigationPane pane(&plugin.Previews());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 200, 200}, .id = 7001}));
        Pump(20);
        BlendTransform expected = BlendTransform::Identity();
        pane.View().TranslateByPixels(expected, 40, 0);
        MouseAt(pane, POINT{100, 100}, 0);
        Pump(20);
        MouseAt(pane, POINT{100, 100}, MOUSEEVENTF_LEFTDOWN);
        Pump(20);
        for (int x = 110; x <= 140; x += 10) {
            MouseAt(pane, POINT{x, 100}, 0);
            Pump(10);
        }
        EXPECT_EQ(pane.Gesture(), kNavigateMove);
        Key(VK_ESCAPE, false);
        Key(VK_ESCAPE, true);
        Pump(30);
        MouseAt(pane, POINT{160, 100}, MOUSEEVENTF_LEFTUP);
        Pump(30);
        EXPECT_EQ(pane.Gesture(), kNavigateNone);
        EXPECT_TRUE(Near(pane.live, expected)) << Show(pane.live);
        EXPECT_TRUE(Near(pane.SavedTransform(), pane.live));
    });
}

// The frame's pixels: the centre cross black, a connector cyan over black,
// and the right handle's inside white only while the pointer hovers. With
// navigation hidden the overlay goes within the hover period after the
// pointer leaves.
TEST(NavigationPane, DrawsTheOverlayWhileShownOrHovered) {
    const COLORREF black = RGB(0, 0, 0), cyan = RGB(82, 193, 229), white = RGB(255, 255, 255);
    HostImage grey{200, 200, 4, std::vector<std::uint8_t>(200 * 200 * 4, 200)};
    for (std::size_t i = 3; i < grey.pixels.size(); i += 4) grey.pixels[i] = 255;
    WithPreviews(grey, 200, 200, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestNavigationPane pane(&plugin.Previews());
        MouseAt(parent, POINT{500, 300}, 0);  // the pointer away from the pane
        Pump(30);
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 200, 200}, .id = 7001}));
        UpdateWindow(pane);
        EXPECT_FALSE(pane.Hovering());
        EXPECT_EQ(PixelAt(pane, 100, 100), black);  // centre cross
        EXPECT_EQ(PixelAt(pane, 120, 100), cyan);   // connector, its 1-px core
        EXPECT_EQ(PixelAt(pane, 120, 101), black);  // and its 3-px outline
        EXPECT_NE(PixelAt(pane, 136, 100), white);  // right handle, unfilled

        MouseAt(pane, POINT{30, 170}, 0);
        Pump(40);
        EXPECT_TRUE(pane.Hovering());
        EXPECT_EQ(PixelAt(pane, 136, 100), white);

        pane.SetNavigationShown(false);
        UpdateWindow(pane);
        EXPECT_EQ(PixelAt(pane, 100, 100), black);  // still hovering
        MouseAt(parent, POINT{500, 300}, 0);
        Pump(450);
        EXPECT_FALSE(pane.Hovering());
        UpdateWindow(pane);
        EXPECT_NE(PixelAt(pane, 100, 100), black);
        EXPECT_NE(PixelAt(pane, 120, 100), cyan);
    });
}

// After a reset (identity) the tile grid's lines x = 0 and x = 1 lie on the
// region's edges, which the placement shows at its own size here.
TEST(NavigationPane, TheTileGridInvertsAlongTheRegionEdges) {
    HostImage grey{100, 80, 4, std::vector<std::uint8_t>(100 * 80 * 4, 200)};
    for (std::size_t i = 3; i < grey.pixels.size(); i += 4) grey.pixels[i] = 255;
    WithPreviews(grey, 200, 200, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestNavigationPane pane(&plugin.Previews());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 200, 200}, .id = 7001}));
        UpdateWindow(pane);
        const TQRect p = pane.PlacementRect();
        ASSERT_FALSE(p.IsEmpty());
        // Inverted face colour on the left edge's line, a little above the
        // placement (the line runs the whole client height).
        const COLORREF face = PixelAt(pane, p.left + 5, 3);
        const COLORREF line = PixelAt(pane, p.left, 3);
        EXPECT_EQ(line, COLORREF(~face & 0xFFFFFF)) << std::hex << line << " " << face;
    });
}

TEST(NavigationPane, TheRotateCursorIsLoadedFromTheModule) {
    TestNavigationPane pane(nullptr);
    const HCURSOR rotate = pane.CursorFor(kNavigateRotate);
    ASSERT_NE(rotate, nullptr);
    EXPECT_NE(rotate, LoadCursor(nullptr, IDC_ARROW));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(rotate, &info));
    EXPECT_EQ(info.xHotspot, 16u);
    EXPECT_EQ(info.yHotspot, 16u);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    EXPECT_EQ(pane.CursorFor(kNavigateMove), LoadCursor(nullptr, IDC_SIZEALL));
    EXPECT_EQ(pane.CursorFor(kNavigateScale), LoadCursor(nullptr, IDC_SIZENESW));
    EXPECT_EQ(pane.CursorFor(kNavigateNone), LoadCursor(nullptr, IDC_ARROW));
}

// The library's rotate cursor at each display scale: the size its id stands
// for, monochrome, with the hotspot at the centre.
TEST(NavigationPane, TheLibraryCarriesTheRotateCursorAtEachScale) {
    HMODULE library = LoadLibraryExA("XVelmora.8bf", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr) << "run from the bin folder";
    const struct { int percent, side; } scales[] = {{100, 32}, {150, 48}, {200, 64}};
    for (const auto& scale : scales) {
        const UINT id = ScaledPictureId(IDCUR_ROTATE, scale.percent);
        HCURSOR cursor = static_cast<HCURSOR>(
            LoadImageA(library, MAKEINTRESOURCEA(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR));
        ASSERT_NE(cursor, nullptr) << scale.percent;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info)) << scale.percent;
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        // A monochrome cursor: AND and XOR masks stacked in one bitmap.
        EXPECT_EQ(info.hbmColor, nullptr) << scale.percent;
        EXPECT_EQ(mask.bmWidth, scale.side) << scale.percent;
        EXPECT_EQ(mask.bmHeight, 2 * scale.side) << scale.percent;
        EXPECT_EQ(info.xHotspot, DWORD(scale.side / 2)) << scale.percent;
        EXPECT_EQ(info.yHotspot, DWORD(scale.side / 2)) << scale.percent;
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DestroyCursor(cursor);
    }
    FreeLibrary(library);
}

// The base pane's own left button: a drag moves the blend with the pointer,
// a double-click brings the clicked spot to the centre.
TEST(NavigationPane, TheBasePaneMovesTheBlendAndCentresOnADoubleClick) {
    WithPreviews(PatternImage(200, 200), 200, 200, [&](PaneHost& plugin) {
        RecordingParent parent;
        TestBasePane pane(&plugin.Previews());
        ASSERT_TRUE(pane.Create({.parent = parent, .rect = RECT{0, 0, 200, 200}, .id = 7001}));
        Pump(20);
        BlendTransform moved = BlendTransform::Identity();
        pane.View().TranslateByPixels(moved, 30, -20);
        Drag(pane, POINT{50, 60}, POINT{80, 40}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(Near(pane.live, moved)) << Show(pane.live);
        EXPECT_TRUE(Near(pane.SavedTransform(), pane.live));
        Pump(600);

        pane.live = BlendTransform::Identity();
        BlendTransform centred = BlendTransform::Identity();
        pane.View().TranslateByPixels(centred, 100 - 150, 100 - 40);
        MouseAt(pane, POINT{150, 40}, 0);
        Pump(20);
        for (int i = 0; i < 2; ++i) {
            MouseAt(pane, POINT{150, 40}, MOUSEEVENTF_LEFTDOWN);
            MouseAt(pane, POINT{150, 40}, MOUSEEVENTF_LEFTUP);
            Pump(30);
        }
        EXPECT_TRUE(Near(pane.live, centred)) << Show(pane.live);
        EXPECT_TRUE(parent.Take().empty());
    });
}

// -------------------------------------------------------- navigation button

TEST(NavigationButton, AHoldReportsTheElapsedTimeThenTheRelease) {
    RecordingParent parent;
    TQPSNavigationButton button;
    ASSERT_TRUE(button.Create({.parent = parent,
                               .rect = RECT{300, 10, 330, 40},
                               .id = RecordingParent::kButtonId,
                               .style = kVisibleChild | BS_PUSHBUTTON,
                               .text = ">"}));
    MouseAt(button, POINT{15, 15}, 0);
    Pump(20);
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    MouseAt(button, POINT{15, 15}, MOUSEEVENTF_LEFTDOWN);
    Pump(0);
    QueryPerformanceCounter(&t0);
    EXPECT_EQ(button.TimerId(), 17);
    Pump(300);
    MouseAt(button, POINT{15, 15}, MOUSEEVENTF_LEFTUP);
    Pump(0);
    QueryPerformanceCounter(&t1);
    const double held = double(t1.QuadPart - t0.QuadPart) * 1000 / f.QuadPart;
    EXPECT_EQ(button.TimerId(), -1);
    std::vector<std::string> notifies;
    for (const std::string& s : parent.log)
        if (s.rfind("notify", 0) == 0) notifies.push_back(s);
    ASSERT_GE(notifies.size(), 5u);
    EXPECT_EQ(notifies.back(), "notify 101");
    for (std::size_t i = 0; i + 1 < notifies.size(); ++i) EXPECT_EQ(notifies[i], "notify 100");
    int sum = 0;
    for (int ms : parent.repeats) sum += ms;
    EXPECT_NEAR(sum, held, 25) << parent.repeats.size() << " repeats";
    EXPECT_EQ(parent.repeats.size(), notifies.size() - 1);
}

TEST(NavigationButton, AShortClickGivesOneRepeatAndTheRelease) {
    RecordingParent parent;
    TQPSNavigationButton button;
    ASSERT_TRUE(button.Create({.parent = parent,
                               .rect = RECT{300, 10, 330, 40},
                               .id = RecordingParent::kButtonId,
                               .style = kVisibleChild | BS_PUSHBUTTON,
                               .text = "<"}));
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    SendMessageA(button, WM_LBUTTONUP, 0, At(15, 15));
    Pump(0);
    EXPECT_EQ(parent.log, (std::vector<std::string>{"command 3040 0", "notify 100", "notify 101"}));
    ASSERT_EQ(parent.repeats.size(), 1u);
    EXPECT_GE(parent.repeats[0], 0);
    EXPECT_LT(parent.repeats[0], 50);
    EXPECT_EQ(button.TimerId(), -1);
}

// -------------------------------------------------------------- leaks

TEST(NavigationPane, AThousandPanesAndButtonsGiveEverythingBack) {
    WithPreviews(PatternImage(120, 90), 120, 90, [&](PaneHost& plugin) {
        RecordingParent parent;
        Pump(0);
        const LiveCounts start = CurrentLiveCounts();
        for (int i = 0; i < 1000; ++i) {
            TQPSPreviewControl plain(&plugin.Previews(), TQPSPreviewControl::kInputPane);
            TestNavigationPane pane(&plugin.Previews());
            TQPSNavigationButton button;
            plain.Create({.parent = parent, .rect = RECT{0, 0, 120, 90}, .id = 7002});
            pane.Create({.parent = parent, .rect = RECT{130, 0, 250, 90}, .id = 7001});
            button.Create({.parent = parent,
                           .rect = RECT{300, 10, 330, 40},
                           .id = 3040,
                           .style = kVisibleChild | BS_PUSHBUTTON,
                           .text = ">"});
            UpdateWindow(plain);
            // Hover starts its timer; presses take the capture and start
            // drags; every other button is still held when it goes.
            SendMessageA(pane, WM_MOUSEMOVE, 0, At(60, 45));
            UpdateWindow(pane);
            SendMessageA(plain, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
            SendMessageA(plain, WM_MOUSEMOVE, MK_LBUTTON, At(30, 30));
            SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, At(60, 45));
            SendMessageA(pane, WM_MOUSEMOVE, MK_LBUTTON, At(70, 50));
            SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
            if (i % 2) SendMessageA(button, WM_LBUTTONUP, 0, At(5, 5));
        }
        Pump(0);
        EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
    });
}
}  // namespace
