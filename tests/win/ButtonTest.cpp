// The toolkit's buttons and static in real windows under Wine: clicks by mouse
// and Space, the radio group walk, set-check without repaints, the painted
// looks (checked halftone, default frame, embossed disabled caption, check box
// square, bitmap faces), the library's button bitmaps, and every owner given
// back over many create, use and destroy cycles.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "GdiOwners.h"
#include "LiveCounts.h"
#include "PictureSizes.h"
#include "TQBitmapButton2.h"
#include "TQCustomButton.h"
#include "TQCustomStatic.h"
#include "Wnd.h"
#include "resource.h"
#include "WindowTestSupport.h"

namespace {

struct Command {
    int id;
    int code;
    HWND from;
};

// A top-level window that records what its children report.
class RecordingParent : public CWnd {
public:
    std::vector<Command> commands;
    ~RecordingParent() override { DestroyWindow(); }
    bool Create() {
        return CreateEx(0, OwnWindowClass("ButtonTestParent"), "buttons", WS_POPUP | WS_VISIBLE,
                        RECT{40, 40, 440, 340}, nullptr, 0);
    }

protected:
    bool OnCommand(int id, int code, HWND control) override {
        commands.push_back({id, code, control});
        return true;
    }
};

// Counts paints, to see which state changes repaint.
class CountingButton : public TQCustomButton {
public:
    int paints = 0;

protected:
    void Paint(HDC dc) override {
        ++paints;
        TQCustomButton::Paint(dc);
    }
};

// Colours no control would pick by accident, so every pixel says who drew it.
ColorScheme TestScheme() {
    ColorScheme s;
    s.face = RGB(200, 200, 200);
    s.highlight = RGB(255, 255, 255);
    s.light = RGB(230, 230, 230);
    s.shadow = RGB(120, 120, 120);
    s.darkShadow = RGB(40, 40, 40);
    s.text = RGB(0, 0, 0);
    s.disabledText = RGB(90, 90, 90);
    s.selectedText = RGB(255, 255, 255);
    s.selection = RGB(0, 0, 128);
    s.window = RGB(250, 240, 200);
    return s;
}

void Pump() {
    PumpMessages(0);
}

void Click(HWND w, int x = 10, int y = 10) {
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessageA(w, WM_LBUTTONUP, 0, At(x, y));
}

COLORREF PixelOf(HWND w, int x, int y) {
    ClientDC dc(w);
    return GetPixel(dc, x, y);
}

// How many pixels of `colour` lie in `r` of the window's client area.
int CountColour(HWND w, const RECT& r, COLORREF colour) {
    ClientDC dc(w);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += GetPixel(dc, x, y) == colour;
    return n;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        start = CurrentLiveCounts();
        ASSERT_TRUE(parent.Create());
        // Buttons take the focus when pressed; with the parent not yet active
        // Wine waits on the X server at every such focus change.
        SetForegroundWindow(parent);
        SetFocus(parent);
        for (int i = 0; i < 50 && GetActiveWindow() != parent.GetSafeHwnd(); ++i) {
            Pump();
            Sleep(10);
        }
        Pump();
    }
    void TearDown() override { Pump(); }

    template <typename T = TQCustomButton>
    std::unique_ptr<T> Make(DWORD style, const char* text = "OK", UINT id = 100,
                            RECT r = RECT{10, 10, 90, 34}) {
        auto b = std::make_unique<T>();
        b->SetColorScheme(&scheme);
        EXPECT_TRUE(b->Create({.parent = parent,
                               .rect = r,
                               .id = int(id),
                               .style = kVisibleChild | style,
                               .text = text}));
        return b;
    }

    ColorScheme scheme = TestScheme();
    LiveCounts start;
    RecordingParent parent;
};

TEST_F(ButtonTest, PressAndReleaseInsideSendsOneCommand) {
    auto b = Make(BS_PUSHBUTTON, "OK", 101);
    SendMessageA(*b, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_TRUE(b->IsPushed());
    EXPECT_TRUE(b->Tracking());
    EXPECT_EQ(GetCapture(), b->GetSafeHwnd());
    EXPECT_EQ(GetFocus(), b->GetSafeHwnd());
    EXPECT_TRUE(parent.commands.empty());
    SendMessageA(*b, WM_LBUTTONUP, 0, At(10, 10));
    EXPECT_FALSE(b->IsPushed());
    EXPECT_NE(GetCapture(), b->GetSafeHwnd());
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, 101);
    EXPECT_EQ(parent.commands[0].code, 0);
    EXPECT_EQ(parent.commands[0].from, b->GetSafeHwnd());
    // A double click presses like a press.
    SendMessageA(*b, WM_LBUTTONDBLCLK, MK_LBUTTON, At(10, 10));
    EXPECT_TRUE(b->IsPushed());
    SendMessageA(*b, WM_LBUTTONUP, 0, At(10, 10));
    EXPECT_EQ(parent.commands.size(), 2u);
}

TEST_F(ButtonTest, DraggedOffAndReleasedOutsideSendsNothing) {
    auto b = Make(BS_PUSHBUTTON);
    SendMessageA(*b, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    SendMessageA(*b, WM_MOUSEMOVE, MK_LBUTTON, At(-5, 40));
    EXPECT_FALSE(b->IsPushed());
    SendMessageA(*b, WM_MOUSEMOVE, MK_LBUTTON, At(20, 10));
    EXPECT_TRUE(b->IsPushed());
    SendMessageA(*b, WM_MOUSEMOVE, MK_LBUTTON, At(200, 10));
    SendMessageA(*b, WM_LBUTTONUP, 0, At(200, 10));
    EXPECT_FALSE(b->IsPushed());
    EXPECT_FALSE(b->Tracking());
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(CurrentLiveCounts().captures, start.captures);
}

TEST_F(ButtonTest, StrayReleasesAndLostCaptureDoNotClick) {
    auto b = Make(BS_PUSHBUTTON);
    // A release whose press was elsewhere.
    SendMessageA(*b, WM_LBUTTONUP, 0, At(10, 10));
    // A Space release whose press was elsewhere.
    SendMessageA(*b, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_TRUE(parent.commands.empty());
    // Another window takes the mouse mid-press: the button comes up.
    SendMessageA(*b, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    SetCapture(parent);
    EXPECT_FALSE(b->IsPushed());
    EXPECT_FALSE(b->Tracking());
    ReleaseCapture();
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(CurrentLiveCounts().captures, start.captures);
}

TEST_F(ButtonTest, SpacePressesAndClicks) {
    auto b = Make(BS_AUTOCHECKBOX | BS_PUSHLIKE, "Tile", 102);
    SetFocus(*b);
    SendMessageA(*b, WM_KEYDOWN, VK_SPACE, 0x00000001);
    EXPECT_TRUE(b->IsPushed());
    SendMessageA(*b, WM_KEYDOWN, VK_SPACE, 0x40000001);  // a repeat changes nothing
    EXPECT_TRUE(parent.commands.empty());
    SendMessageA(*b, WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_FALSE(b->IsPushed());
    EXPECT_EQ(b->GetCheck(), 1);
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, 102);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, AutomaticCheckBoxesCycle) {
    struct Case {
        DWORD style;
        std::vector<int> checks;  // after each click
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0}},  // not automatic: only the command
    };
    for (const Case& c : cases) {
        auto b = Make(c.style, "Check");
        parent.commands.clear();
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            Click(*b);
            EXPECT_EQ(b->GetCheck(), c.checks[i]) << "style " << c.style << " click " << i;
        }
        EXPECT_EQ(parent.commands.size(), c.checks.size()) << "style " << c.style;
    }
}

TEST_F(ButtonTest, RadioClickChecksItselfAndClearsItsGroupOnly) {
    const DWORD radio = BS_AUTORADIOBUTTON | BS_PUSHLIKE;
    auto a = Make(radio | WS_GROUP, "A", 201, RECT{10, 10, 50, 30});
    auto b = Make(radio, "B", 202, RECT{60, 10, 100, 30});
    auto c = Make(radio, "C", 203, RECT{110, 10, 150, 30});
    auto other = Make(radio | WS_GROUP, "D", 204, RECT{160, 10, 200, 30});
    a->SetCheck(true);
    c->SetCheck(true);
    other->SetCheck(true);
    Click(*b);
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(c->GetCheck(), 0);
    EXPECT_EQ(other->GetCheck(), 1) << "the next group is left alone";
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, 202);
    // Clicking it again only reports.
    Click(*b);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(parent.commands.size(), 2u);
    // The last button of a group walks back to its first.
    Click(*c);
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(c->GetCheck(), 1);
}

TEST_F(ButtonTest, UnchangedStateIsNotRepainted) {
    auto b = Make<CountingButton>(BS_AUTOCHECKBOX | BS_PUSHLIKE);
    UpdateWindow(*b);
    const int before = b->paints;
    b->SetCheck(false);
    b->SetPushed(false);
    EXPECT_EQ(b->paints, before);
    b->SetCheck(true);
    EXPECT_EQ(b->paints, before + 1);
    b->SetCheck(true);
    EXPECT_EQ(b->paints, before + 1);
    b->SetPushed(true);
    EXPECT_EQ(b->paints, before + 2);
    EXPECT_TRUE(b->IsPushed());
    SetWindowTextA(*b, "New");
    EXPECT_EQ(b->paints, before + 3);
}

TEST_F(ButtonTest, PushButtonLooks) {
    // Checked: a halftone of highlight and face inside the sunken border.
    auto checked = Make(BS_AUTOCHECKBOX | BS_PUSHLIKE, "");
    checked->SetCheck(true);
    const COLORREF p1 = PixelOf(*checked, 10, 10), p2 = PixelOf(*checked, 11, 10);
    EXPECT_NE(p1, p2);
    EXPECT_TRUE((p1 == scheme.highlight && p2 == scheme.face) ||
                (p1 == scheme.face && p2 == scheme.highlight));

    // Default: a one-pixel text-coloured frame outside the raised border.
    auto def = Make(BS_DEFPUSHBUTTON, "", 103, RECT{10, 40, 90, 64});
    UpdateWindow(*def);
    EXPECT_EQ(PixelOf(*def, 0, 0), scheme.text);
    EXPECT_EQ(PixelOf(*def, 79, 23), scheme.text);
    EXPECT_NE(PixelOf(*def, 1, 1), scheme.text);
    EXPECT_EQ(PixelOf(*def, 40, 12), scheme.face);

    // Disabled: the caption embossed, highlight and shadow, no text colour.
    auto off = Make(BS_PUSHBUTTON | WS_DISABLED, "Mmm", 104, RECT{10, 70, 90, 94});
    UpdateWindow(*off);
    const RECT inside{3, 3, 77, 21};
    EXPECT_GT(CountColour(*off, inside, scheme.shadow), 5);
    EXPECT_GT(CountColour(*off, inside, scheme.highlight), 5);
    EXPECT_EQ(CountColour(*off, inside, scheme.text), 0);
    EnableWindow(*off, TRUE);
    EXPECT_GT(CountColour(*off, inside, scheme.text), 5) << "enabling repaints";
    EXPECT_EQ(CountColour(*off, inside, scheme.shadow), 0);

    // Focused: the dotted focus rectangle just inside the border.
    auto focus = Make(BS_PUSHBUTTON, "", 105, RECT{10, 100, 90, 124});
    SetFocus(*focus);
    RECT left{2, 3, 3, 21};
    EXPECT_GT(CountColour(*focus, left, scheme.face), 0);
    EXPECT_LT(CountColour(*focus, left, scheme.face), 18);
}

TEST_F(ButtonTest, CheckBoxSquareSideAndMark) {
    // 80 x 24: the square is centred vertically, rows 5..17.
    auto leftText = Make(BS_AUTOCHECKBOX | BS_LEFTTEXT, "");
    auto plain = Make(BS_AUTOCHECKBOX, "", 106, RECT{10, 40, 90, 64});
    UpdateWindow(*leftText);
    UpdateWindow(*plain);
    EXPECT_EQ(PixelOf(*leftText, 80 - 7, 11), scheme.window);
    EXPECT_EQ(PixelOf(*leftText, 6, 11), scheme.face);
    EXPECT_EQ(PixelOf(*plain, 6, 11), scheme.window);
    EXPECT_EQ(PixelOf(*plain, 80 - 7, 11), scheme.face);
    EXPECT_EQ(CountColour(*plain, RECT{0, 5, 13, 18}, scheme.text), 0);
    Click(*plain);
    EXPECT_GT(CountColour(*plain, RECT{0, 5, 13, 18}, scheme.text), 10);
    // The mark's first column: the right edge of the inner square, from its top.
    EXPECT_EQ(PixelOf(*plain, 11, 6), scheme.text);
}

// A 4 x 2 bitmap of the greys and colours the face mapping cares about.
HBITMAP FaceFixture() {
    const COLORREF row0[4] = {RGB(250, 250, 250), RGB(120, 128, 135), RGB(192, 100, 192),
                              RGB(192, 192, 192)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<BYTE*>(bits);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            BYTE* px = p + y * 12 + x * 3;
            const COLORREF c = y == 0 ? row0[x] : RGB(0, 0, 0);
            px[0] = GetBValue(c), px[1] = GetGValue(c), px[2] = GetRValue(c);
        }
    return bitmap;
}

TEST_F(ButtonTest, BitmapButtonMapsGreysAndEmbossesWhenDisabled) {
    // 24 x 24: content 2..22, the 4 x 2 bitmap at (10, 11).
    auto b = Make<TQBitmapButton2>(BS_PUSHBUTTON, "", 107, RECT{10, 10, 34, 34});
    ASSERT_TRUE(b->SetSourceBitmap(FaceFixture()));
    UpdateWindow(*b);
    EXPECT_EQ(PixelOf(*b, 10, 11), scheme.highlight);
    EXPECT_EQ(PixelOf(*b, 11, 11), scheme.shadow);
    EXPECT_EQ(PixelOf(*b, 12, 11), RGB(192, 100, 192));
    EXPECT_EQ(PixelOf(*b, 13, 11), scheme.face);
    EXPECT_EQ(PixelOf(*b, 10, 12), RGB(0, 0, 0));
    // Pushed: one pixel right and down.
    b->SetPushed(true);
    EXPECT_EQ(PixelOf(*b, 11, 12), scheme.highlight);
    b->SetPushed(false);
    // Disabled, 5 x 3 at (9, 10): dark strokes in shadow, a highlight copy
    // one pixel right and down, face elsewhere.
    EnableWindow(*b, FALSE);
    EXPECT_EQ(PixelOf(*b, 9, 10), scheme.face);
    EXPECT_EQ(PixelOf(*b, 10, 10), scheme.shadow);
    EXPECT_EQ(PixelOf(*b, 9, 11), scheme.shadow);
    EXPECT_EQ(PixelOf(*b, 10, 12), scheme.highlight);
}

const UINT kButtonBitmaps[] = {
    IDB_ZOOM_IN,           IDB_ZOOM_OUT,        IDB_LOCATOR,         IDB_MOVE_LEFT,
    IDB_MOVE_RIGHT,        IDB_MOVE_UP,         IDB_MOVE_DOWN,       IDB_ROTATE_LEFT,
    IDB_ROTATE_RIGHT,      IDB_BLEND_ZOOM_IN,   IDB_BLEND_ZOOM_OUT,  IDB_SQUASH_H,
    IDB_SPREAD_H,          IDB_SQUASH_V,        IDB_SPREAD_V,        IDB_RESET_BLEND,
    IDB_TOGGLE_NAVIGATION, IDB_GRADIENT_LINEAR, IDB_GRADIENT_RADIAL, IDB_HANDLE_ADD,
    IDB_HANDLE_REMOVE,     IDB_GRADIENT_REVERSE};

// Adds a numeric resource name to the std::set<UINT> at `found`.
BOOL CALLBACK CollectResourceId(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::set<UINT>*>(found)->insert(UINT(ULONG_PTR(name)));
    return TRUE;
}

// Each face at each display scale: the size its id stands for, loaded as a
// button face at that size. The library holds no other bitmaps, so no id of
// a larger size lands on another face.
TEST_F(ButtonTest, LibraryHoldsEveryButtonBitmapAtEachScale) {
    HMODULE library = LoadLibraryExA("XVelmora.8bf", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr) << "run from the bin folder";
    auto b = Make<TQBitmapButton2>(BS_PUSHBUTTON, "", 108, RECT{10, 10, 50, 50});
    const struct { int percent, side; } scales[] = {{100, 16}, {150, 24}, {200, 32}};
    std::set<UINT> expected;
    for (const auto& scale : scales)
        for (UINT base : kButtonBitmaps) {
            const UINT id = ScaledPictureId(base, scale.percent);
            expected.insert(id);
            HBITMAP image = static_cast<HBITMAP>(
                LoadImageA(library, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            ASSERT_NE(image, nullptr) << "id " << id;
            BITMAP header{};
            GetObjectA(image, sizeof header, &header);
            EXPECT_EQ(header.bmWidth, scale.side) << "id " << id;
            EXPECT_EQ(header.bmHeight, scale.side) << "id " << id;
            DeleteObject(image);
            HBITMAP plain = LoadBitmapA(library, MAKEINTRESOURCEA(id));
            EXPECT_NE(plain, nullptr) << "id " << id;
            DeleteObject(plain);
            EXPECT_TRUE(b->LoadFace(library, base, scale.percent)) << "id " << base;
            EXPECT_EQ(b->BitmapWidth(), scale.side) << "id " << base;
            EXPECT_EQ(b->BitmapHeight(), scale.side) << "id " << base;
        }
    std::set<UINT> present;
    EnumResourceNamesA(library, RT_BITMAP, CollectResourceId, LONG_PTR(&present));
    EXPECT_EQ(present, expected);
    // At the window's scale, 96 dots per inch here: the 16 x 16 face.
    EXPECT_TRUE(b->LoadFace(library, IDB_ZOOM_IN));
    EXPECT_EQ(b->BitmapWidth(), 16);
    EXPECT_FALSE(b->LoadFace(library, 4321, 200));
    EXPECT_EQ(b->BitmapWidth(), 16) << "a failed load keeps the face";
    b.reset();
    FreeLibrary(library);
}

TEST_F(ButtonTest, StaticPaintsFaceAndTextAndRepaintsOnNewText) {
    TQCustomStatic label;
    label.SetColorScheme(&scheme);
    ASSERT_TRUE(label.Create(
        {.parent = parent, .rect = RECT{10, 10, 110, 40}, .id = 300, .exStyle = WS_EX_CLIENTEDGE}));
    UpdateWindow(label);
    const RECT client = label.ClientRect();
    EXPECT_EQ(CountColour(label, client, scheme.face), client.right * client.bottom);
    SetWindowTextA(label, "Strength");
    // At once, before any paint message.
    EXPECT_GT(CountColour(label, RECT{0, 0, 60, 14}, scheme.text), 10);
    EXPECT_EQ(CountColour(label, RECT{0, 16, client.right, client.bottom}, scheme.text), 0);
    // The sunken toolkit border in the non-client area.
    {
        HDC dc = GetWindowDC(label);
        EXPECT_EQ(GetPixel(dc, 0, 0), scheme.shadow);
        ReleaseDC(label, dc);
    }
}

TEST_F(ButtonTest, DestroyedWhilePressedGivesTheMouseBack) {
    auto b = Make(BS_PUSHBUTTON);
    SendMessageA(*b, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    ASSERT_EQ(GetCapture(), b->GetSafeHwnd());
    b.reset();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CurrentLiveCounts().captures, start.captures);
}

TEST_F(ButtonTest, ThousandCyclesGiveEverythingBack) {
    HMODULE library = LoadLibraryExA("XVelmora.8bf", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr);
    const LiveCounts before = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        {
            auto b = Make(BS_AUTOCHECKBOX, "Tile", 110);
            Click(*b);
            SetFocus(*b);
            b->SetPushed(true);
            UpdateWindow(*b);
            SendMessageA(*b, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));  // destroyed holding the mouse
        }
        {
            auto b =
                Make<TQBitmapButton2>(BS_AUTOCHECKBOX | BS_PUSHLIKE, "", 111, RECT{10, 10, 34, 34});
            b->LoadFace(library, IDB_ZOOM_IN);
            Click(*b);
            EnableWindow(*b, FALSE);
            UpdateWindow(*b);
        }
        {
            TQCustomStatic s;
            s.Create({.parent = parent,
                      .rect = RECT{10, 10, 90, 30},
                      .id = 112,
                      .style = kVisibleChild | WS_BORDER,
                      .text = "Contrast"});
            SetWindowTextA(s, "Strength");
            UpdateWindow(s);
        }
        if (i % 100 == 0) Pump();
    }
    Pump();
    EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before));
    EXPECT_EQ(GetCapture(), nullptr);
    FreeLibrary(library);
}

}  // namespace
