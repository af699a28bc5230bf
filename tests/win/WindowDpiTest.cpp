// ScaleOfWindow in real dialogs, at the DPI of the session the tests run in:
// VELMORA_DPI when the session was started with one (scripts/session.sh), 96
// otherwise. The checks say something at 96 too, but they are meant for runs
// such as `VELMORA_DPI=144 ctest ...`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "WindowDpi.h"

namespace {

constexpr int kButtonId = 10;

int SessionDpi() {
    const char* text = std::getenv("VELMORA_DPI");
    return text && *text ? std::atoi(text) : DisplayScale::kDesignDpi;
}

// A dialog template with DS_SETFONT and one push button, in WORDs: the header,
// empty menu and class, title, point size and face, then the DWORD-aligned item.
std::vector<WORD> DialogWithButton() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = DS_SETFONT | WS_POPUP | WS_CAPTION;
    header->cdit = 1;
    header->cx = 200;
    header->cy = 100;
    auto text = [&words](const wchar_t* s) {
        for (; *s; ++s) words.push_back(*s);
        words.push_back(0);
    };
    words.push_back(0);
    words.push_back(0);
    text(L"Scale");
    words.push_back(8);
    text(L"MS Shell Dlg");
    if (words.size() % 2) words.push_back(0);
    const std::size_t at = words.size();
    words.resize(at + sizeof(DLGITEMTEMPLATE) / sizeof(WORD));
    auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(words.data() + at);
    item->style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    item->x = 10;
    item->y = 10;
    item->cx = 50;
    item->cy = 14;
    item->id = kButtonId;
    words.push_back(0xFFFF);
    words.push_back(0x0080);  // the button class
    text(L"OK");
    words.push_back(0);  // no creation data
    return words;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) noexcept {
    return message == WM_INITDIALOG;
}

class ProbeDialog {
public:
    ProbeDialog() {
        const std::vector<WORD> words = DialogWithButton();
        dialog_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                             nullptr, PlainDialogProc, 0);
    }
    ~ProbeDialog() {
        if (dialog_) DestroyWindow(dialog_);
    }
    ProbeDialog(const ProbeDialog&) = delete;
    ProbeDialog& operator=(const ProbeDialog&) = delete;

    HWND Get() const { return dialog_; }
    HWND Button() const { return GetDlgItem(dialog_, kButtonId); }

private:
    HWND dialog_ = nullptr;
};

// DPI_AWARENESS_CONTEXT_UNAWARE; the headers we build with predate the type.
const HANDLE kContextUnaware = reinterpret_cast<HANDLE>(-1);
using SetThreadContextFn = HANDLE(WINAPI*)(HANDLE);

SetThreadContextFn SetThreadContextEntry() {
    return reinterpret_cast<SetThreadContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
}

}  // namespace

TEST(ScaleOfWindow, ADialogAndItsControlsScaleByTheSessionDpi) {
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.Get());
    ASSERT_TRUE(dialog.Button());
    const int dpi = SessionDpi();
    EXPECT_EQ(ScaleOfWindow(dialog.Get()).dpi, dpi);
    EXPECT_EQ(ScaleOfWindow(dialog.Button()).dpi, dpi) << "a control takes its dialog's scale";
    HDC dc = GetDC(dialog.Get());
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), dpi) << "the dialog draws at the scale it reports";
    ReleaseDC(dialog.Get(), dc);
}

// A window made while its thread is DPI-unaware scales by 96 whatever the
// display: Windows stretches such a window itself, and Wine draws it at its
// 96-DPI size. Scaling the controls again inside it would double the scale.
// The same template made in the session's own awareness comes out larger by
// about the session's DPI over 96 (the font's cell rounds to whole pixels).
TEST(ScaleOfWindow, ADialogMadeInAnUnawareThreadScalesBy96) {
    const SetThreadContextFn setThreadContext = SetThreadContextEntry();
    if (!setThreadContext) GTEST_SKIP() << "no per-thread DPI awareness on this system";
    const HANDLE previous = setThreadContext(kContextUnaware);
    ASSERT_TRUE(previous);
    RECT unaware{};
    {
        ProbeDialog dialog;
        ASSERT_TRUE(dialog.Get());
        EXPECT_EQ(ScaleOfWindow(dialog.Get()).dpi, DisplayScale::kDesignDpi);
        EXPECT_EQ(ScaleOfWindow(dialog.Button()).dpi, DisplayScale::kDesignDpi);
        GetClientRect(dialog.Get(), &unaware);
    }
    setThreadContext(previous);

    ProbeDialog dialog;
    ASSERT_TRUE(dialog.Get());
    RECT client{};
    GetClientRect(dialog.Get(), &client);
    const double expected = double(unaware.right) * SessionDpi() / DisplayScale::kDesignDpi;
    EXPECT_NEAR(client.right, expected, expected * 0.1)
        << "unaware " << unaware.right << " px wide, in the session " << client.right;
}
