// The plug-in dialog base, the zoom ratio static and the preview locator in
// real windows under Wine. The filter's previews come from a host session in
// this process: each test runs inside the Start call, where the host answers
// advanceState, as the dialog does in a real run. The locator is driven with
// SendInput, so capture and the cursor behave as for a user.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "GdiOwners.h"
#include "HostSession.h"
#include "ImageLoader.h"
#include "LiveCounts.h"
#include "LocatorGeometry.h"
#include "PictureSizes.h"
#include "TQPSFilter.h"
#include "TQPSPluginDialog.h"
#include "TQPSPreviewLocatorButton.h"
#include "TQPSZoomRatioStatic.h"
#include "TestDocuments.h"
#include "WindowTestSupport.h"
#include "resource.h"

namespace {
constexpr int kTestDialog = 100;

// A filter whose Start runs the test's script.
class ScriptedFilter : public TQPSFilter {
public:
    std::function<void(ScriptedFilter&)> script;

protected:
    void OnStart() override {
        if (script) script(*this);
    }
};

class DirectHost : public HostSession {
public:
    DirectHost(TQPSFilter& plugin, HostImage image)
        : HostSession(std::move(image)), plugin_(plugin) {}

protected:
    void Invoke(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) override {
        plugin_.Dispatch(selector, record, data, result);
    }

private:
    TQPSFilter& plugin_;
};

// Runs `script` inside Start on a width x height RGB document.
void InsideStart(int width, int height, const std::function<void(ScriptedFilter&)>& script) {
    ScriptedFilter filter;
    filter.script = script;
    DirectHost host(filter, PatternImage(width, height, 3));
    ASSERT_EQ(host.Call(ps::kSelectorPrepare), ps::noErr);
    ASSERT_EQ(host.Call(ps::kSelectorStart), ps::noErr);
}

struct Command {
    int id;
    int code;
    HWND from;
};

// A top-level window that keeps the commands its children send.
class RecordingParent : public CWnd {
public:
    std::vector<Command> commands;

    bool Create(int x, int y) {
        return CreateEx(0, OwnWindowClass("PreviewTestParent"), "Preview test",
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{x, y, x + 300, y + 200},
                        nullptr, 0);
    }

protected:
    bool OnCommand(int id, int code, HWND control) override {
        commands.push_back({id, code, control});
        return true;
    }
    bool OnEraseBackground(HDC dc) override {
        const RECT client = ClientRect();
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
};

COLORREF ScreenPixel(HWND hwnd, int x, int y) {
    ClientDC dc(hwnd);
    return GetPixel(dc, x, y);
}

// Pixel (x, y) of a 24-bit or 32-bit image as a colour value.
COLORREF ImagePixel(const TQImage2& image, int x, int y) {
    const unsigned char* p = image.RowAddress(y) + x * (image.BitCount() / 8);
    return RGB(p[2], p[1], p[0]);
}

// A memory surface of `width` x `height` whose pixels can be read back.
class Surface {
public:
    Surface(int width, int height) : dc_(nullptr), width_(width) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
        selection_ = std::make_unique<SelectedObject>(dc_, bitmap_.Get());
    }
    HDC Get() const { return dc_; }
    COLORREF At(int x, int y) const {
        GdiFlush();
        const auto* p =
            static_cast<const unsigned char*>(bits_) + (std::size_t(y) * width_ + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }

private:
    MemoryDC dc_;
    int width_;
    BitmapOwner bitmap_;
    void* bits_ = nullptr;
    std::unique_ptr<SelectedObject> selection_;
};

// ---------------------------------------------------------------------------
// The dialog background

// A 5 x 3 texture whose pixels all differ, under a 4 x 4 overlay whose alpha
// varies; the background is their 4 x 3 blend beside the fifth column.
class BackgroundDialog : public TQPSPluginDialog {
public:
    BackgroundDialog() : TQPSPluginDialog(kTestDialog) {}
    int textureDepth = 24;
    int imageRequests = 0;
    std::function<void(BackgroundDialog&)> onReady;

    static COLORREF TexturePixel(int x, int y) { return RGB(40 * x + 10, 60 * y + 20, 90); }
    static int OverlayAlpha(int x, int y) { return (x * 4 + y) * 17; }

    bool GetBackgroundImage(TQImage2& image) override {
        ++imageRequests;
        if (!image.Create(5, 3, textureDepth, nullptr)) return false;
        if (textureDepth != 24) return true;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                unsigned char* p = image.RowAddress(y) + 3 * x;
                const COLORREF c = TexturePixel(x, y);
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
        return true;
    }
    bool GetBackgroundOverlay(TQImage2& image) override {
        if (!image.Create(4, 4, 32, nullptr)) return false;
        image.SetHasAlpha(true);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                unsigned char* p = image.RowAddress(y) + 4 * x;
                p[0] = 255, p[1] = 0, p[2] = 0, p[3] = std::uint8_t(OverlayAlpha(x, y));
            }
        return true;
    }
    // The expected background pixel: the overlay's blue over the texture.
    // The overlay is taller than the texture, so the background is the
    // texture twice over (5 x 6) with the whole overlay blended at its top.
    static COLORREF Expected(int x, int y) {
        const COLORREF t = TexturePixel(x, y % 3);
        if (x >= 4 || y >= 4) return t;
        const int a = OverlayAlpha(x, y);
        return RGB((255 - a) * GetRValue(t) / 255, (255 - a) * GetGValue(t) / 255,
                   (a * 255 + (255 - a) * GetBValue(t)) / 255);
    }

protected:
    bool OnInitDialog() override {
        TQPSPluginDialog::OnInitDialog();
        PostMessageA(m_hWnd, WM_APP, 0, 0);
        return true;
    }
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg != WM_APP) return TQPSPluginDialog::HandleMessage(msg, wp, lp, result);
        if (onReady) onReady(*this);
        EndDialog(IDOK);
        return true;
    }
};

TEST(PluginDialog, SchemesAreTheFixedOnes) {
    BackgroundDialog dialog;
    EXPECT_EQ(*dialog.Scheme(), PluginDialogColorScheme());
    EXPECT_EQ(dialog.Scheme()->face, 0xCFCEC9u);
    EXPECT_EQ(dialog.ListScheme()->window, dialog.Scheme()->face);
    EXPECT_EQ(dialog.ListScheme()->text, dialog.Scheme()->text);
}

TEST(PluginDialog, ErasingTilesTheBlendedBackgroundFromTheOrigin) {
    BackgroundDialog dialog;
    dialog.onReady = [](BackgroundDialog& d) {
        ASSERT_NE(d.Background(), nullptr);
        EXPECT_EQ(d.Background()->BitCount(), 24);
        const RECT client = d.ClientRect();
        Surface surface(client.right, client.bottom);
        EXPECT_NE(SendMessageA(d, WM_ERASEBKGND, WPARAM(surface.Get()), 0), 0);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(surface.At(x, y), BackgroundDialog::Expected(x % 5, y % 6))
                    << "erased pixel " << x << "," << y;
        // The last row and column of the client area are covered too.
        const int r = client.right - 1, b = client.bottom - 1;
        EXPECT_EQ(surface.At(r, b), BackgroundDialog::Expected(r % 5, b % 6));

        // A child's piece of the background: phased by minus its position.
        Surface piece(9, 6);
        ASSERT_TRUE(d.DrawBackground(piece.Get(), RECT{1, 1, 9, 6}, POINT{-7, -4}));
        for (int y = 1; y < 6; ++y)
            for (int x = 1; x < 9; ++x)
                EXPECT_EQ(piece.At(x, y),
                          BackgroundDialog::Expected((x - 1 + 7) % 5, (y - 1 + 4) % 6))
                    << "piece pixel " << x << "," << y;
        EXPECT_EQ(piece.At(0, 0), RGB(0, 0, 0)) << "nothing outside the rectangle";
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(PluginDialog, ColourChangeRebuildsAndOtherDepthsKeepTheBackground) {
    BackgroundDialog dialog;
    dialog.onReady = [](BackgroundDialog& d) {
        EXPECT_EQ(d.imageRequests, 1);
        d.textureDepth = 32;
        SendMessageA(d, WM_SYSCOLORCHANGE, 0, 0);
        EXPECT_EQ(d.imageRequests, 2);
        ASSERT_NE(d.Background(), nullptr);
        EXPECT_EQ(d.Background()->Width(), 5) << "the 24-bit background stays";
        EXPECT_EQ(ImagePixel(*d.Background(), 4, 2), BackgroundDialog::Expected(4, 2));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);

    // A 32-bit texture from the start: no background, the platform erases.
    BackgroundDialog plain;
    plain.textureDepth = 32;
    plain.onReady = [](BackgroundDialog& d) {
        EXPECT_EQ(d.Background(), nullptr);
        Surface surface(4, 4);
        EXPECT_FALSE(d.DrawBackground(surface.Get(), RECT{0, 0, 4, 4}, POINT{0, 0}));
        SendMessageA(d, WM_ERASEBKGND, WPARAM(surface.Get()), 0);
        EXPECT_EQ(surface.At(1, 1), GetSysColor(COLOR_BTNFACE));
    };
    EXPECT_EQ(plain.DoModal(), IDOK);
}

// At each display scale: the texture drawn that much larger, the overlay five
// of its tiles each way, so the banner over it fills the band at that scale.
TEST(PluginDialog, LibraryCarriesTheBackgroundPictures) {
    HMODULE library = LoadLibraryExA("XVelmora.8bf", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr);
    const COLORREF face = PluginDialogColorScheme().face;
    for (int percent : {100, 150, 200}) {
        TQImage2 texture, overlay;
        ASSERT_TRUE(LoadImageResource(library,
                                      int(ScaledPictureId(IDR_BACKGROUND_TEXTURE, percent)),
                                      "IMAGE", ".PNG", texture))
            << percent << " " << LastImageError();
        ASSERT_TRUE(LoadImageResource(library,
                                      int(ScaledPictureId(IDR_BACKGROUND_OVERLAY, percent)),
                                      "IMAGE", ".PNG", overlay))
            << percent << " " << LastImageError();
        EXPECT_EQ(texture.BitCount(), 24) << percent;
        EXPECT_EQ(overlay.BitCount(), 32) << percent;
        EXPECT_TRUE(overlay.HasAlpha()) << percent;
        EXPECT_EQ(texture.Width(), 128 * percent / 100);
        EXPECT_EQ(texture.Rows(), texture.Width()) << percent;
        // The overlay carries the banner over the whole dialog: whole tiles of
        // the texture each way, so the light it also holds stays seamless.
        EXPECT_GE(overlay.Width(), 579 * percent / 100);
        EXPECT_EQ(overlay.Width(), 5 * texture.Width()) << percent;
        EXPECT_EQ(overlay.Rows(), 5 * texture.Rows()) << percent;
        // A quiet texture: every pixel within a few steps of the face colour.
        int worst = 0;
        for (int y = 0; y < texture.Rows(); ++y)
            for (int x = 0; x < texture.Width(); ++x) {
                const COLORREF c = ImagePixel(texture, x, y);
                worst = std::max({worst, std::abs(GetRValue(c) - GetRValue(face)),
                                  std::abs(GetGValue(c) - GetGValue(face)),
                                  std::abs(GetBValue(c) - GetBValue(face))});
            }
        EXPECT_LE(worst, 12) << percent;
    }
    FreeLibrary(library);
}

// ---------------------------------------------------------------------------
// The zoom ratio static

// The bounding box of the pixels that are not `face`, in client pixels.
RECT InkBox(HWND hwnd, COLORREF face) {
    const RECT client = [&] {
        RECT r;
        GetClientRect(hwnd, &r);
        return r;
    }();
    RECT box{client.right, client.bottom, -1, -1};
    ClientDC dc(hwnd);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(dc, x, y) != face) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST(ZoomRatioStatic, PrintsTheLevelsRatioCentred) {
    InsideStart(400, 300, [](ScriptedFilter& filter) {
        filter.SetPreviewSize(200, 150);  // fit level 2: the whole 400 x 300 in the pane
        RecordingParent parent;
        ASSERT_TRUE(parent.Create(100, 100));
        const ColorScheme scheme = PluginDialogColorScheme();
        TQPSZoomRatioStatic ratio(filter.Viewport(), 0), exact(filter.Viewport(), 1);
        ratio.SetColorScheme(&scheme);
        exact.SetColorScheme(&scheme);
        ASSERT_TRUE(
            ratio.Create({.parent = parent, .rect = RECT{10, 10, 130, 30}, .id = IDC_ZOOM_RATIO}));
        ASSERT_TRUE(exact.Create({.parent = parent, .rect = RECT{10, 40, 130, 60}, .id = 7028}));

        struct Step {
            const char* text;
            const char* exactText;
        };
        const Step steps[] = {{"Zoom 1:2", "Zoom 1:2.0"},
                              {"Zoom 1:1", "Zoom 1:1"},
                              {"Zoom 2:1", "Zoom 2:1"},
                              {"Zoom 3:1", "Zoom 3:1"}};
        for (const Step& step : steps) {
            EXPECT_EQ(ratio.Text(), step.text);
            EXPECT_EQ(exact.Text(), step.exactText);
            ratio.Invalidate();
            UpdateWindow(ratio);
            // The text's extent in the default GUI font, centred by halves.
            SIZE extent{};
            {
                ClientDC dc(ratio);
                SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
                GetTextExtentPoint32A(dc, step.text, int(strlen(step.text)), &extent);
            }
            const int left = 120 / 2 - extent.cx / 2, top = 20 / 2 - extent.cy / 2;
            const RECT ink = InkBox(ratio, scheme.face);
            EXPECT_LT(ink.left, ink.right) << step.text << ": nothing painted";
            EXPECT_GE(ink.left, left) << step.text;
            EXPECT_LE(ink.right, left + extent.cx) << step.text;
            EXPECT_GE(ink.top, top) << step.text;
            EXPECT_LE(ink.bottom, top + extent.cy) << step.text;
            // The text colour is the scheme's: black ink somewhere in the box.
            bool black = false;
            for (int x = ink.left; x < ink.right && !black; ++x)
                for (int y = ink.top; y < ink.bottom && !black; ++y)
                    black = ScreenPixel(ratio, x, y) == scheme.text;
            EXPECT_TRUE(black) << step.text;
            filter.ZoomIn();
        }
    });
}

// ---------------------------------------------------------------------------
// The preview locator

class LocatorTest : public ::testing::Test {
protected:
    void TearDown() override {
        MouseInput(MOUSEEVENTF_LEFTUP);
        Pump(20);
    }
};

// 400 x 300 document, 200 x 150 pane, zoomed in to level 0 (2:1): the view is
// 100 x 75 at (150, 113); the thumbnail is the region at half size.
void ZoomedInTwice(TQPSFilter& filter) {
    filter.SetPreviewSize(200, 150);
    filter.BuildLocatorThumbnail(200, 150);
    filter.ZoomIn();
    filter.ZoomIn();
}

TEST_F(LocatorTest, DraggingTheFrameMovesTheViewAsTheGeometrySays) {
    InsideStart(400, 300, [](ScriptedFilter& filter) {
        ZoomedInTwice(filter);
        ASSERT_EQ(filter.GetViewRect(), (TQRect{150, 113, 250, 188}));
        ASSERT_NE(filter.GetLocatorThumbnail(), nullptr);
        const TQImage2& thumbnail = *filter.GetLocatorThumbnail();
        ASSERT_EQ(thumbnail.Width(), 200);

        RecordingParent parent;
        ASSERT_TRUE(parent.Create(400, 300));
        TQPSPreviewLocatorButton button(filter.Previews());
        ASSERT_TRUE(button.Create({.parent = parent,
                                   .rect = RECT{40, 40, 64, 64},
                                   .id = IDC_LOCATOR,
                                   .style = kVisibleChild | BS_PUSHBUTTON,
                                   .text = "Move"}));
        UpdateWindow(parent);
        Pump(20);

        // Press on the button: the popup opens around the press point.
        const POINT press = ToScreen(button, POINT{12, 12});
        MouseInput(MOUSEEVENTF_MOVE, press);
        MouseInput(MOUSEEVENTF_LEFTDOWN);
        TQPSPreviewLocatorPopup& popup = button.Popup();
        ASSERT_TRUE(popup.IsOpen());
        EXPECT_FALSE(button.IsPushed()) << "the button does not go down";
        EXPECT_EQ(GetCapture(), popup.GetSafeHwnd());
        RECT window{};
        GetWindowRect(popup, &window);
        const int fw = GetSystemMetrics(SM_CXDLGFRAME), fh = GetSystemMetrics(SM_CYDLGFRAME);
        EXPECT_EQ(window.right - window.left, 200 + 2 * fw);
        EXPECT_EQ(window.bottom - window.top, 150 + 2 * fh);
        EXPECT_EQ(window.left, press.x - (200 + 2 * fw) / 2);
        EXPECT_EQ(window.top, press.y - (150 + 2 * fh) / 2);
        const RECT client = popup.ClientRect();
        ASSERT_EQ(client.right, 200);
        ASSERT_EQ(client.bottom, 150);
        char title[64] = {};
        GetWindowTextA(popup, title, sizeof title);
        EXPECT_STREQ(title, "Preview Locator");

        // The cursor sits on the centre of the view's frame at half size,
        // (75, 56, 125, 94); the move that brings it there keeps the frame.
        const LocatorGeometry geometry(filter.GetPreviewRegion(), TQRect{0, 0, 200, 150});
        EXPECT_EQ(popup.Candidate(), (TQRect{150, 112, 250, 187}));
        EXPECT_EQ(popup.Frame(), geometry.ToPopup(popup.Candidate()));
        POINT cursor{};
        GetCursorPos(&cursor);
        const POINT centre = ToScreen(popup, POINT{100, 75});
        EXPECT_EQ(cursor.x, centre.x);
        EXPECT_EQ(cursor.y, centre.y);

        // The frame is drawn inverted over the stretched thumbnail.
        UpdateWindow(popup);
        const COLORREF under = ImagePixel(thumbnail, 75, 70);
        EXPECT_EQ(ScreenPixel(popup, 75, 70), under ^ 0xFFFFFF);
        EXPECT_EQ(ScreenPixel(popup, 76, 70), ImagePixel(thumbnail, 76, 70));
        EXPECT_EQ(ScreenPixel(popup, 10, 10), ImagePixel(thumbnail, 10, 10));

        struct Move {
            const char* name;
            POINT client;
            TQRect candidate;  // empty: as the geometry says
        };
        const Move moves[] = {
            {"inside", {130, 40}, {}},
            {"beyond the top left corner", {-60, -40}, {0, 0, 100, 75}},
            {"back inside", {61, 97}, {}},
            {"beyond the bottom right corner", {260, 190}, {300, 225, 400, 300}},
        };
        for (const Move& m : moves) {
            MouseInput(MOUSEEVENTF_MOVE, ToScreen(popup, m.client));
            const TQRect expected =
                m.candidate.IsEmpty()
                    ? geometry.Candidate(filter.GetViewRect(), PanePoint{m.client.x, m.client.y})
                    : m.candidate;
            EXPECT_EQ(popup.Candidate(), expected) << m.name;
            EXPECT_EQ(popup.Frame(), geometry.ToPopup(expected)) << m.name;
            EXPECT_EQ(filter.GetViewRect(), (TQRect{150, 113, 250, 188}))
                << m.name << ": the view waits for the release";
        }
        EXPECT_TRUE(parent.commands.empty());

        // Release: the popup closes, the view is pinned at the corner, the parent hears.
        MouseInput(MOUSEEVENTF_LEFTUP);
        EXPECT_FALSE(popup.IsOpen());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(filter.GetViewRect(), (TQRect{300, 225, 400, 300}));
        ASSERT_EQ(parent.commands.size(), 1u);
        EXPECT_EQ(parent.commands[0].id, IDC_LOCATOR);
        EXPECT_EQ(parent.commands[0].code, 0);
        EXPECT_EQ(parent.commands[0].from, button.GetSafeHwnd());
        EXPECT_EQ(filter.GetInputPreview()->Width(), 100) << "the previews follow the view";
    });
}

TEST_F(LocatorTest, ReleasingWithoutMovingKeepsTheViewAndLosingTheMouseChangesNothing) {
    InsideStart(400, 300, [](ScriptedFilter& filter) {
        ZoomedInTwice(filter);
        RecordingParent parent;
        ASSERT_TRUE(parent.Create(400, 300));
        TQPSPreviewLocatorButton button(filter.Previews());
        ASSERT_TRUE(button.Create({.parent = parent,
                                   .rect = RECT{40, 40, 64, 64},
                                   .id = IDC_LOCATOR,
                                   .style = kVisibleChild | BS_PUSHBUTTON}));
        Pump(20);
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(button, POINT{12, 12}));
        MouseInput(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(button.Popup().IsOpen());
        MouseInput(MOUSEEVENTF_LEFTUP);
        // Up to the rounding of the two mappings: the frame's top 56 is row 112.
        EXPECT_EQ(filter.GetViewRect(), (TQRect{150, 112, 250, 187}));
        EXPECT_EQ(parent.commands.size(), 1u);

        // Another window takes the mouse while the popup is open.
        const TQRect before = filter.GetViewRect();
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(button, POINT{12, 12}));
        MouseInput(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(button.Popup().IsOpen());
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(button, POINT{60, 60}));
        SetCapture(parent);
        Pump(20);
        EXPECT_FALSE(button.Popup().IsOpen());
        EXPECT_EQ(filter.GetViewRect(), before);
        EXPECT_EQ(parent.commands.size(), 1u);
        ReleaseCapture();
        MouseInput(MOUSEEVENTF_LEFTUP);

        // Escape closes it the same way.
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(button, POINT{12, 12}));
        MouseInput(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(button.Popup().IsOpen());
        SendMessageA(button.Popup(), WM_KEYDOWN, VK_ESCAPE, 1);
        EXPECT_FALSE(button.Popup().IsOpen());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(filter.GetViewRect(), before);
        EXPECT_EQ(parent.commands.size(), 1u);
    });
}

// ---------------------------------------------------------------------------
// Everything given back

TEST_F(LocatorTest, ThousandCyclesGiveEverythingBack) {
    InsideStart(400, 300, [](ScriptedFilter& filter) {
        ZoomedInTwice(filter);
        RecordingParent parent;
        ASSERT_TRUE(parent.Create(400, 300));
        const ColorScheme scheme = PluginDialogColorScheme();
        const LiveCounts before = CurrentLiveCounts();
        for (int i = 0; i < 1000; ++i) {
            TQPSZoomRatioStatic ratio(filter.Viewport(), i % 2);
            ratio.SetColorScheme(&scheme);
            ratio.Create({.parent = parent, .rect = RECT{10, 10, 130, 30}, .id = IDC_ZOOM_RATIO});
            UpdateWindow(ratio);

            TQPSPreviewLocatorButton button(filter.Previews());
            button.SetColorScheme(&scheme);
            button.Create({.parent = parent,
                           .rect = RECT{40, 40, 64, 64},
                           .id = IDC_LOCATOR,
                           .style = kVisibleChild | BS_PUSHBUTTON});
            SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(12, 12));
            HWND popup = button.Popup().GetSafeHwnd();
            ASSERT_NE(popup, nullptr) << "cycle " << i;
            UpdateWindow(popup);
            SendMessageA(popup, WM_MOUSEMOVE, MK_LBUTTON, At(20 + i % 150, 30 + i % 100));
            // Every tenth button is destroyed with its popup open and holding the mouse.
            if (i % 10 != 9) SendMessageA(popup, WM_LBUTTONUP, 0, At(20 + i % 150, 30));
            if (i % 100 == 0) Pump(0);
        }
        Pump(0);
        EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(parent.commands.size(), 900u);
    });
}

}  // namespace
