// The image file chooser in real windows: the file name box's two forms and
// its click mapping, the picture preview's drawing, and the system's file
// dialog run for real, a file selected in its list by a timer inside the
// dialog's loop, the preview following it and the chosen path returned. The
// files include a name past the ANSI path limit, names outside the code page
// and a large photo.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GdiOwners.h"
#include "ImageFixtures.h"
#include "ImageLoader.h"
#include "LiveCounts.h"
#include "OpenablePath.h"
#include "ScreenCapture.h"
#include "TQImage2.h"
#include "TQPSFileEdit.h"
#include "TQPSFileImagePreviewControl.h"
#include "TQPSImageFileDialog.h"
#include "WindowTestSupport.h"
#include "Wnd.h"

namespace {
ColorScheme TestScheme() {
    ColorScheme s;
    s.face = RGB(200, 200, 200);
    s.highlight = RGB(255, 255, 255);
    s.light = RGB(220, 220, 220);
    s.shadow = RGB(128, 128, 128);
    s.darkShadow = RGB(0, 0, 0);
    s.text = RGB(0, 0, 0);
    s.window = RGB(255, 255, 255);
    s.selection = RGB(0, 0, 160);
    s.selectedText = RGB(255, 255, 0);
    return s;
}

std::string Narrow(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) out += c < 128 ? char(c) : '?';
    return out;
}

bool WriteFile(const std::wstring& path, const Bytes& bytes) {
    std::FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A solid 24-bit BMP, bottom-up; `rgb` is 0xRRGGBB.
Bytes SolidBmp(int width, int height, std::uint32_t rgb) {
    BmpFixture bmp;
    bmp.width = width;
    bmp.height = height;
    const int stride = (width * 3 + 3) & ~3;
    bmp.pixels.assign(std::size_t(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &bmp.pixels[std::size_t(y) * stride + x * 3];
            p[0] = rgb & 0xFF, p[1] = (rgb >> 8) & 0xFF, p[2] = (rgb >> 16) & 0xFF;
        }
    return MakeBmp(bmp);
}

// RGBA: the left half fully transparent, the right half opaque `rgb`.
Bytes HalfTransparentPng(int width, int height, std::uint32_t rgb) {
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = 6;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            png.rows.push_back((rgb >> 16) & 0xFF);
            png.rows.push_back((rgb >> 8) & 0xFF);
            png.rows.push_back(rgb & 0xFF);
            png.rows.push_back(x < width / 2 ? 0 : 255);
        }
    return MakePng(png);
}

Bytes SolidPng(int width, int height, std::uint32_t rgb) {
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = 2;
    for (int i = 0; i < width * height; ++i) {
        png.rows.push_back((rgb >> 16) & 0xFF);
        png.rows.push_back((rgb >> 8) & 0xFF);
        png.rows.push_back(rgb & 0xFF);
    }
    return MakePng(png);
}

Bytes SolidJpeg(int width, int height, std::uint32_t rgb) {
    JpegFixture jpeg;
    jpeg.width = width;
    jpeg.height = height;
    jpeg.quality = 90;
    jpeg.pixels.resize(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < jpeg.pixels.size(); i += 3) {
        jpeg.pixels[i] = (rgb >> 16) & 0xFF;
        jpeg.pixels[i + 1] = (rgb >> 8) & 0xFF;
        jpeg.pixels[i + 2] = rgb & 0xFF;
    }
    return MakeJpeg(jpeg);
}

bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = CurrentLiveCounts();
        ASSERT_TRUE(parent_.CreateEx(0, OwnWindowClass("FileChooserTestParent"), "chooser test",
                                     WS_POPUP | WS_VISIBLE, RECT{0, 0, 420, 260}, nullptr, 0));
        SetForegroundWindow(parent_);
        Pump(0);
    }
    void TearDown() override {
        parent_.DestroyWindow();
        Pump(0);
        EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(start_));
    }

    COLORREF Pixel(HWND hwnd, int x, int y) {
        UpdateWindow(hwnd);
        ClientDC dc(hwnd);
        return GetPixel(dc, x, y);
    }

    LiveCounts start_;
    ColorScheme scheme_ = TestScheme();
    CWnd parent_;
};

// A folder of pictures in the temporary folder, removed afterwards.
class PictureFolder {
public:
    PictureFolder() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"velmora-chooser-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
    }
    ~PictureFolder() {
        for (const auto& f : files_) DeleteFileW(f.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    std::wstring Add(const std::wstring& name, const Bytes& bytes) {
        const std::wstring path = folder_ + L"\\" + name;
        EXPECT_TRUE(WriteFile(path, bytes)) << Narrow(path);
        files_.push_back(path);
        return path;
    }
    const std::wstring& Folder() const { return folder_; }

private:
    std::wstring folder_;
    std::vector<std::wstring> files_;
};
}  // namespace

// ------------------------------------------------------------ file name box

TEST_F(FileChooserTest, FileEditShowsTheWholePathOnlyWhileFocused) {
    const std::string path =
        "C:\\Pictures\\Holidays\\2026\\August\\Coast\\Evening\\sunset over the bay.png";
    auto box = std::make_unique<TQPSFileEdit>();
    box->SetColorScheme(&scheme_);
    box->SetPath(path);  // before the window: kept, shown once it exists
    ASSERT_TRUE(box->Create(WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 230, 32}, parent_, 101));
    char className[16] = {};
    GetClassNameA(*box, className, sizeof className);
    EXPECT_STRCASEEQ(className, "Edit");
    const std::string shortened = box->Text();
    EXPECT_EQ(shortened, box->Shortened().text);
    EXPECT_NE(shortened.find("\\...\\"), std::string::npos) << shortened;
    EXPECT_LT(shortened.size(), path.size());
    EXPECT_EQ(box->GetPath(), path);

    SetFocus(*box);
    EXPECT_EQ(box->Text(), path);
    EXPECT_EQ(box->Caret(), path.size());  // focus by key: caret at the end
    EXPECT_GT(box->ScrollOffset(), 0);     // and the end scrolled into view

    // Typing is the path; a click on another box leaves this one, which
    // shortens the new path.
    TQPSFileEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE | WS_TABSTOP, RECT{10, 60, 230, 82}, parent_, 102));
    SendCharInput(L'x');
    Pump(30);
    EXPECT_EQ(box->GetPath(), path + "x");
    MouseInput(MOUSEEVENTF_MOVE, ToScreen(other, POINT{20, 8}));
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(GetFocus(), other.GetSafeHwnd());
    EXPECT_EQ(box->GetPath(), path + "x");
    EXPECT_EQ(box->Text(), box->Shortened().text);
    EXPECT_NE(box->Text(), path + "x");

    // Wide enough, the path shows unchanged even without the focus; narrow
    // again, it shortens again.
    SetWindowPos(*box, nullptr, 0, 0, 600, 22, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(box->Text(), path + "x");
    SetWindowPos(*box, nullptr, 0, 0, 220, 22, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(box->Shortened().IsShortened());
    EXPECT_EQ(box->Text(), box->Shortened().text);
    box->SetPath("C:\\a.png");
    EXPECT_EQ(box->Text(), "C:\\a.png");
    EXPECT_FALSE(box->Shortened().IsShortened());
}

// Real clicks, drags and a double click on the shortened box.
TEST_F(FileChooserTest, FileEditClickInTheShortenedNameLandsOnTheSameCharacter) {
    const std::string path = "C:\\Pictures\\Holidays\\2026\\August\\Coast\\sunset.png";
    struct Case {
        const char* name;
        int width;            // of the box
        std::size_t fromEnd;  // the character clicked, counted from the end
    } cases[] = {
        {"middle cut, click in the name", 200, 6},
        {"only the name shows, click at its start", 60, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = std::make_unique<TQPSFileEdit>();
        ASSERT_TRUE(
            box->Create(WS_VISIBLE | WS_TABSTOP, RECT{40, 10, 40 + c.width, 32}, parent_, 101));
        box->SetPath(path);
        const std::string shown = box->Text();
        ASSERT_TRUE(box->Shortened().IsShortened()) << shown;
        const std::size_t shownIndex = shown.size() - c.fromEnd;
        const int x = box->CharacterX(shownIndex) + 1;
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{x, 8}));
        MouseInput(MOUSEEVENTF_LEFTDOWN);
        MouseInput(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(GetFocus(), box->GetSafeHwnd());
        EXPECT_EQ(box->Text(), path);
        EXPECT_EQ(box->Caret(), path.size() - c.fromEnd);
        EXPECT_EQ(GetCapture(), nullptr);
        // The caret is in view.
        const int caretX = box->CharacterX(box->Caret());
        EXPECT_GE(caretX, 0);
        EXPECT_LE(caretX, c.width);
        Pump(600);  // the next press is no double click

        // Dragging out of the box selects from the press to the start or to the end.
        const std::size_t anchor = box->Caret();
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{caretX, 8}));
        MouseInput(MOUSEEVENTF_LEFTDOWN);
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{-20, 8}));
        EXPECT_EQ(box->SelectionStart(), 0u);
        EXPECT_EQ(box->SelectionEnd(), anchor);
        EXPECT_EQ(box->Caret(), 0u);
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{c.width + 20, 8}));
        EXPECT_EQ(box->SelectionStart(), anchor);
        EXPECT_EQ(box->SelectionEnd(), path.size());
        MouseInput(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(box->GetPath(), path);

        // A double click selects the whole path.
        MouseInput(MOUSEEVENTF_MOVE, ToScreen(*box, POINT{c.width / 2, 8}));
        for (int i = 0; i < 2; ++i) {
            SendMouseInput(MOUSEEVENTF_LEFTDOWN);
            SendMouseInput(MOUSEEVENTF_LEFTUP);
        }
        Pump(30);
        EXPECT_EQ(box->SelectionStart(), 0u);
        EXPECT_EQ(box->SelectionEnd(), path.size());
        SetFocus(parent_);
        Pump(600);
    }
}

// ------------------------------------------------------------ picture preview

TEST_F(FileChooserTest, PreviewFitsThePictureAndShowsTransparencyAsFace) {
    PictureFolder folder;
    const std::string red = Narrow(folder.Add(L"red.bmp", SolidBmp(40, 20, 0xFF0000)));
    const std::string half = Narrow(folder.Add(L"half.png", HalfTransparentPng(20, 40, 0x0000FF)));
    const std::string junk = Narrow(folder.Add(L"junk.png", Pattern(200)));

    TQPSFileImagePreviewControl preview;
    preview.SetColorScheme(&scheme_);
    preview.SetPath(red);  // no window yet: nothing prepared
    EXPECT_TRUE(preview.Picture().IsEmpty());
    ASSERT_TRUE(preview.Create(WS_VISIBLE, RECT{10, 10, 130, 110}, parent_, 102));
    HWND w = preview.GetSafeHwnd();
    // 120 x 100 less the border: a 2:1 picture fills the width, centred.
    EXPECT_EQ(preview.PictureRect(), (TQRect{2, 21, 118, 79}));
    EXPECT_EQ(preview.Picture().Width(), 116);
    EXPECT_TRUE(Near(Pixel(w, 60, 50), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(Pixel(w, 3, 22), RGB(255, 0, 0)));
    EXPECT_EQ(Pixel(w, 60, 12), scheme_.face);  // above the picture
    EXPECT_NE(Pixel(w, 0, 50), scheme_.face);   // the border
    EXPECT_NE(Pixel(w, 119, 50), scheme_.face);

    // Transparent parts read as the face colour, not as a checkerboard.
    preview.SetPath(half);
    const TQRect r = preview.PictureRect();
    EXPECT_EQ(r, (TQRect{36, 2, 84, 98}));
    for (int y = r.top + 1; y < r.bottom - 1; y += 7) {
        EXPECT_EQ(Pixel(w, r.left + 3, y), scheme_.face) << y;
        EXPECT_TRUE(Near(Pixel(w, r.right - 3, y), RGB(0, 0, 255))) << y;
    }

    // A file no reader takes leaves the face and the border only.
    preview.SetPath(junk);
    EXPECT_TRUE(preview.Picture().IsEmpty());
    EXPECT_EQ(Pixel(w, 60, 50), scheme_.face);
    preview.DestroyWindow();
}

TEST_F(FileChooserTest, PreviewOfALargePhotoDoesNotStall) {
    PictureFolder folder;
    const std::string photo = Narrow(folder.Add(L"photo.jpg", SolidJpeg(4800, 3600, 0x20A040)));
    TQPSFileImagePreviewControl preview;
    ASSERT_TRUE(preview.Create(WS_VISIBLE, RECT{10, 10, 184, 206}, parent_, 102));
    const auto begin = std::chrono::steady_clock::now();
    preview.SetPath(photo);
    UpdateWindow(preview.GetSafeHwnd());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - begin)
                        .count();
    RecordProperty("preview_ms", int(ms));
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(preview.Picture().Width(), 170);
    EXPECT_TRUE(Near(Pixel(preview.GetSafeHwnd(), 87, 98), RGB(0x20, 0xA0, 0x40), 10));
}

TEST_F(FileChooserTest, ControlsGiveBackEverythingOverManyCycles) {
    PictureFolder folder;
    const std::string red = Narrow(folder.Add(L"red.bmp", SolidBmp(40, 20, 0xFF0000)));
    const LiveCounts before = CurrentLiveCounts();
    for (int i = 0; i < 1000; ++i) {
        TQPSFileImagePreviewControl preview;
        ASSERT_TRUE(preview.Create(WS_VISIBLE, RECT{10, 10, 90, 70}, parent_, 102));
        preview.SetPath(red);
        UpdateWindow(preview.GetSafeHwnd());
        TQPSFileEdit box;
        ASSERT_TRUE(box.Create(WS_VISIBLE, RECT{100, 10, 160, 30}, parent_, 101));
        box.SetPath("C:\\one\\two\\three\\four.png");
        SetFocus(box);
        SendMessageA(box, WM_CHAR, 'x', 1);
        SetFocus(parent_);
        UpdateWindow(box);
        // A press takes the focus and the mouse; half the boxes go holding it.
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 8));
        if (i % 2) SendMessageA(box, WM_LBUTTONUP, 0, At(20, 8));
    }
    Pump(0);
    EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before));
}

// ------------------------------------------------------------ the chooser

namespace {
// What the timer inside the chooser's loop does and sees.
struct ChooserScript {
    TQPSImageFileDialog* dialog = nullptr;
    std::wstring select;     // the name to select in the list
    std::string screenshot;  // where to save the open chooser, if anywhere
    int ticks = 0;
    bool selected = false;
    std::string previewPath;  // what the preview showed after the selection
    bool previewHadPicture = false;
    COLORREF previewCentre = CLR_INVALID;
    bool refused = false;  // the chooser refused the name with a message
};
ChooserScript* gScript = nullptr;

std::wstring LongPathOf(const std::wstring& path) {
    std::vector<wchar_t> buffer(32768);
    const DWORD n = GetLongPathNameW(path.c_str(), buffer.data(), DWORD(buffer.size()));
    return n ? std::wstring(buffer.data(), n) : path;
}

HWND FindDescendant(HWND parent, const char* className) {
    for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(parent, child, nullptr, nullptr)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, className) == 0) return child;
        if (HWND found = FindDescendant(child, className)) return found;
    }
    return nullptr;
}

// Selects the item named `name` in the dialog's file list, as a click would.
bool SelectInList(HWND outer, const std::wstring& name) {
    HWND list = FindDescendant(outer, "SysListView32");
    if (!list) return false;
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = 512;
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        // The list may hide known extensions.
        const std::wstring shown = text;
        if (shown != name && name.compare(0, shown.size(), shown) != 0) continue;
        if (shown != name && name.find(L'.', shown.size()) != shown.size()) continue;
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, WPARAM(i), reinterpret_cast<LPARAM>(&state));
        SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(i), FALSE);
        return true;
    }
    return false;
}

struct MessageBoxFinder {
    HWND outer;
    HWND box;
};

BOOL CALLBACK FindMessageBox(HWND w, LPARAM lp) {
    auto* f = reinterpret_cast<MessageBoxFinder*>(lp);
    char name[16] = {};
    GetClassNameA(w, name, sizeof name);
    if (w != f->outer && GetWindow(w, GW_OWNER) == f->outer && lstrcmpA(name, "#32770") == 0)
        f->box = w;
    return f->box == nullptr;
}

void CALLBACK DriveChooser(HWND, UINT, UINT_PTR, DWORD) {
    ChooserScript& s = *gScript;
    ++s.ticks;
    HWND child = s.dialog->GetSafeHwnd();
    if (!child) return;  // not up yet
    HWND outer = GetParent(child);
    // A message box over the chooser: the chosen name was refused.
    MessageBoxFinder finder{outer, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindMessageBox, reinterpret_cast<LPARAM>(&finder));
    if (finder.box) {
        s.refused = true;
        PostMessageW(finder.box, WM_COMMAND, IDOK, 0);
        PostMessageW(outer, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (s.ticks > 60) {  // six seconds without getting anywhere
        PostMessageW(outer, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (!s.selected) {
        s.selected = SelectInList(outer, s.select);
        return;
    }
    // One tick later the preview has followed the selection.
    TQPSFileImagePreviewControl& preview = s.dialog->Preview();
    s.previewPath = preview.Path();
    s.previewHadPicture = !preview.Picture().IsEmpty();
    if (HWND p = preview.GetSafeHwnd()) {
        RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const RECT c = preview.ClientRect();
        ClientDC dc(p);
        s.previewCentre = GetPixel(dc, c.right / 2, c.bottom / 2);
    }
    if (!s.screenshot.empty()) {
        std::string error;
        CaptureWindowToPng(outer, s.screenshot, error);
    }
    PostMessageW(outer, WM_COMMAND, IDOK, 0);
}
}  // namespace

TEST_F(FileChooserTest, ChoosingAFileInTheChooserReturnsItAndThePreviewFollows) {
    PictureFolder folder;
    // The long name takes the path past the ANSI limit of 260 characters.
    const std::wstring longName = std::wstring(236, L'l') + L".png";
    struct Case {
        const char* name;
        std::wstring file;
        Bytes bytes;
        COLORREF centre;  // CLR_INVALID: no picture
    } cases[] = {
        {"bitmap", L"red.bmp", SolidBmp(30, 30, 0xFF0000), RGB(255, 0, 0)},
        {"jpeg", L"green.jpg", SolidJpeg(64, 48, 0x00C000), RGB(0, 0xC0, 0)},
        // Listed under "All Images", the chooser's first filter, too.
        {"jpeg spelt out", L"blue.jpeg", SolidJpeg(48, 32, 0x0000C0), RGB(0, 0, 0xC0)},
        {"name in the code page", L"caf\u00e9 bleu.png", SolidPng(4, 4, 0x0000FF), RGB(0, 0, 255)},
        {"name outside the code page", L"\u041c\u043e\u0440\u0435 \u6d77.png",
         SolidPng(4, 4, 0x00FFFF), RGB(0, 255, 255)},
        {"path past the ANSI limit", longName, SolidBmp(8, 8, 0x808000), RGB(0x80, 0x80, 0)},
        {"no reader takes it", L"broken.png", Pattern(100), CLR_INVALID},
    };
    const std::wstring first = folder.Add(L"aaa first.bmp", SolidBmp(2, 2, 0));
    for (auto& c : cases) folder.Add(c.file, c.bytes);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring full = folder.Folder() + L"\\" + c.file;
        TQPSImageFileDialog dialog(Narrow(first), parent_);
        ChooserScript script;
        script.dialog = &dialog;
        script.select = c.file;
        if (c.centre == RGB(255, 0, 0))
            script.screenshot = std::string(::testing::TempDir()) + "velmora-chooser.png";
        gScript = &script;
        const LiveCounts before = CurrentLiveCounts();
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, &DriveChooser);
        const INT_PTR result = dialog.DoModal();
        KillTimer(nullptr, timer);
        gScript = nullptr;
        // The preview's window went with the dialog, and so did what it painted with.
        EXPECT_EQ(dialog.Preview().GetSafeHwnd(), nullptr);
        EXPECT_EQ(FormatLiveCounts(CurrentLiveCounts()), FormatLiveCounts(before));

        ASSERT_TRUE(script.selected) << "not found in the list";
        if (script.refused) {
            // No ANSI form at all: the user is told, and nothing is returned.
            EXPECT_TRUE(CFileDialog::AnsiPathOf(full).empty());
            EXPECT_EQ(result, IDCANCEL);
            RecordProperty(c.name, "refused with a message");
            continue;
        }
        EXPECT_EQ(result, IDOK);
        // The file chosen; a path past the limit comes back in its short form.
        EXPECT_EQ(LongPathOf(dialog.PathNameWide()), full);
        // The ANSI form opens the same file: the path itself, or its short name.
        const std::string ansi = dialog.GetPathName();
        ASSERT_FALSE(ansi.empty());
        EXPECT_LT(ansi.size(), std::size_t(MAX_PATH));
        EXPECT_EQ(script.previewPath, ansi);
        TQImage2 loaded;
        const bool readable = c.centre != CLR_INVALID;
        EXPECT_EQ(LoadImageFile(ansi, loaded, true), readable);
        EXPECT_EQ(script.previewHadPicture, readable);
        if (readable)
            EXPECT_TRUE(Near(script.previewCentre, c.centre, 12));
        else
            EXPECT_EQ(script.previewCentre, COLORREF(DefaultColorScheme().face));
    }
}

// Each name the user reads in the file-type list shows exactly the patterns
// that entry filters by, and "All Images" takes every picture extension.
TEST(FileChooserFilter, EveryNameShowsThePatternsItFilters) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = TQPSImageFileDialog::kFilter; *c; ++c) {
        if (*c != '|') {
            part += *c;
            continue;
        }
        parts.push_back(part);
        part.clear();
    }
    ASSERT_GE(parts.size(), 2u);
    ASSERT_EQ(parts.size() % 2, 1u);  // pairs, then the empty end
    EXPECT_TRUE(parts.back().empty());
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& name = parts[i];
        const std::string& patterns = parts[i + 1];
        SCOPED_TRACE(name);
        const auto open = name.rfind('(');
        ASSERT_NE(open, std::string::npos);
        EXPECT_EQ(name.substr(open), "(" + patterns + ")");
    }
    EXPECT_EQ(parts[1], "*.bmp;*.png;*.jpg;*.jpeg");
    EXPECT_EQ(parts[parts.size() - 3], "All Files (*.*)");
}

TEST(FileDialogPaths, AnsiFormIsExactOrShortOrNothing) {
    PictureFolder folder;
    const std::wstring foreign = folder.Add(L"\u6d77.png", SolidPng(2, 2, 0));
    const std::wstring plain = folder.Add(L"plain.png", SolidPng(2, 2, 0));
    const std::wstring missingForeign = folder.Folder() + L"\\\u6d77-missing.png";
    const std::wstring tooLong = L"C:\\" + std::wstring(300, L'x') + L".png";
    // An existing name outside the code page opens through its short name.
    const std::string viaShort = CFileDialog::AnsiPathOf(foreign);
    ASSERT_FALSE(viaShort.empty());
    TQImage2 image;
    EXPECT_TRUE(LoadImageFile(viaShort, image, true));
    EXPECT_EQ(CFileDialog::AnsiPathOf(plain), Narrow(plain));
    // Without a file there is no short name, and a lossy or overlong form
    // would name some other file or none: nothing is given.
    EXPECT_EQ(CFileDialog::AnsiPathOf(missingForeign), "");
    EXPECT_EQ(CFileDialog::AnsiPathOf(tooLong), "");
}

TEST(FileDialogPaths, OpenablePathKeepsALongPathToTheSameFileOrGivesNothing) {
    PictureFolder folder;
    // 236 characters of name take the path past the limit of 260.
    const std::wstring longFile = folder.Add(std::wstring(236, L'l') + L".png", SolidPng(3, 3, 0));
    const std::string longAnsi = Narrow(longFile);
    ASSERT_GE(longAnsi.size(), 260u);
    struct Case {
        const char* name;
        std::string path;
        bool opens;
    } cases[] = {
        {"short enough: as it is", Narrow(folder.Add(L"short.png", SolidPng(2, 2, 0))), true},
        {"too long: its short form", longAnsi, true},
        {"too long and missing: nothing", longAnsi + "-gone", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string openable = OpenablePath(c.path);
        EXPECT_LT(openable.size(), 260u);
        if (c.path.size() < 260) EXPECT_EQ(openable, c.path);
        TQImage2 image;
        EXPECT_EQ(!openable.empty() && LoadImageFile(openable, image, true), c.opens);
        if (!c.opens) EXPECT_EQ(openable, "");
    }
}
