// velmora-dpi-probe: what a dialog gets from the window system in each DPI
// awareness mode, in the session it runs in.
//   velmora-dpi-probe            every mode, each in a child process of its own
//                                (a process sets its awareness once), a line each,
//                                then the copies built with a manifest (CMakeLists.txt)
//   velmora-dpi-probe MODE       one mode, one line of name=value pairs
// Modes: default (no call: what a host without a manifest gets), unaware,
// system, permonitor (v1, through shcore), permonitor2, and MODE+thread-X: the
// process set as MODE, then only the dialog's thread switched to X (pmv1, pmv2,
// system, unaware) while the dialog is created, as a plug-in running on its
// host's thread would have to do.
//
// For each mode it creates a modeless dialog from an in-memory template of
// kDialogUnits, with DS_SETFONT in two faces, and reports the dialog's DPI
// (GetDpiForWindow, its DC's LOGPIXELSY, our ScaleOfWindow), its client size
// in pixels, its font's tmHeight, two system metrics, whether the system
// stretched the window (a painted kBlock x kBlock square measured on the
// screen's pixels) and how many WM_DPICHANGED arrived (created, shown, moved).
// Every DPI function is looked up at run time: not every Windows has them.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "WindowDpi.h"

namespace {

constexpr SIZE kDialogUnits{200, 100};
constexpr int kBlock = 48;  // client pixels of the painted square
constexpr COLORREF kBlockColor = RGB(255, 0, 255);

// DPI_AWARENESS_CONTEXT values as Windows defines them; our headers target
// Windows 7, where the type does not exist.
using DpiContext = HANDLE;
const DpiContext kContextUnaware = reinterpret_cast<DpiContext>(-1);
const DpiContext kContextSystem = reinterpret_cast<DpiContext>(-2);
const DpiContext kContextPerMonitor = reinterpret_cast<DpiContext>(-3);
const DpiContext kContextPerMonitorV2 = reinterpret_cast<DpiContext>(-4);

struct DpiApi {
    BOOL(WINAPI* setProcessDpiAware)() = nullptr;
    BOOL(WINAPI* setProcessContext)(DpiContext) = nullptr;
    DpiContext(WINAPI* setThreadContext)(DpiContext) = nullptr;
    DpiContext(WINAPI* getThreadContext)() = nullptr;
    DpiContext(WINAPI* getWindowContext)(HWND) = nullptr;
    int(WINAPI* awarenessOf)(DpiContext) = nullptr;
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    UINT(WINAPI* dpiForSystem)() = nullptr;
    int(WINAPI* metricsForDpi)(int, UINT) = nullptr;
    HRESULT(WINAPI* setProcessAwareness)(int) = nullptr;  // shcore
    HRESULT(WINAPI* getProcessAwareness)(HANDLE, int*) = nullptr;
    HRESULT(WINAPI* dpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;

    template <typename F>
    static void Find(HMODULE module, const char* name, F& entry) {
        entry = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                       : nullptr;
    }

    DpiApi() {
        HMODULE user = GetModuleHandleA("user32.dll");
        HMODULE shcore = LoadLibraryA("shcore.dll");
        Find(user, "SetProcessDPIAware", setProcessDpiAware);
        Find(user, "SetProcessDpiAwarenessContext", setProcessContext);
        Find(user, "SetThreadDpiAwarenessContext", setThreadContext);
        Find(user, "GetThreadDpiAwarenessContext", getThreadContext);
        Find(user, "GetWindowDpiAwarenessContext", getWindowContext);
        Find(user, "GetAwarenessFromDpiAwarenessContext", awarenessOf);
        Find(user, "GetDpiForWindow", dpiForWindow);
        Find(user, "GetDpiForSystem", dpiForSystem);
        Find(user, "GetSystemMetricsForDpi", metricsForDpi);
        Find(shcore, "SetProcessDpiAwareness", setProcessAwareness);
        Find(shcore, "GetProcessDpiAwareness", getProcessAwareness);
        Find(shcore, "GetDpiForMonitor", dpiForMonitor);
    }
};

const DpiApi& Api() {
    static const DpiApi api;
    return api;
}

// DPI_AWARENESS as a word; "?" when the system cannot say.
const char* AwarenessName(int awareness) {
    switch (awareness) {
        case 0: return "unaware";
        case 1: return "system";
        case 2: return "permonitor";
        default: return "?";
    }
}

std::string ContextName(DpiContext context) {
    if (!context) return "null";
    if (!Api().awarenessOf) return "?";
    std::string name = AwarenessName(Api().awarenessOf(context));
    // Windows gives back the v2 context's own handle, which names v1's
    // awareness; only the pseudo-handle tells them apart.
    if (context == kContextPerMonitorV2) name += "-v2";
    return name;
}

// Sets the process's awareness as MODE says; the outcome as a word.
std::string SetProcessMode(const std::string& mode) {
    const DpiApi& api = Api();
    auto result = [](bool ok) {
        return ok ? std::string("ok") : "failed(" + std::to_string(GetLastError()) + ")";
    };
    // The copies with a manifest make no call: the manifest is the setting.
    if (mode == "default" || mode.rfind("manifest-", 0) == 0) return "-";
    if (mode == "unaware") {
        if (api.setProcessContext) return result(api.setProcessContext(kContextUnaware));
        if (api.setProcessAwareness) return result(SUCCEEDED(api.setProcessAwareness(0)));
        return "missing";
    }
    if (mode == "system") {
        return api.setProcessDpiAware ? result(api.setProcessDpiAware()) : "missing";
    }
    if (mode == "permonitor") {
        if (!api.setProcessAwareness) return "missing";
        const HRESULT hr = api.setProcessAwareness(2);
        char text[32];
        std::snprintf(text, sizeof text, "hr=0x%08lx", static_cast<unsigned long>(hr));
        return SUCCEEDED(hr) ? "ok" : text;
    }
    if (mode == "permonitor2") {
        return api.setProcessContext ? result(api.setProcessContext(kContextPerMonitorV2))
                                     : "missing";
    }
    return "unknown-mode";
}

DpiContext ThreadContextOf(const std::string& name) {
    if (name == "pmv1") return kContextPerMonitor;
    if (name == "pmv2") return kContextPerMonitorV2;
    if (name == "system") return kContextSystem;
    if (name == "unaware") return kContextUnaware;
    return nullptr;
}

// A DLGTEMPLATE with DS_SETFONT: the fixed header, then the empty menu and
// class, the title and the point size and face, all in WORDs.
std::vector<WORD> DialogTemplate(const wchar_t* face, WORD pointSize) {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header->cx = static_cast<short>(kDialogUnits.cx);
    header->cy = static_cast<short>(kDialogUnits.cy);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    for (const wchar_t* c = L"DPI probe"; *c; ++c) words.push_back(*c);
    words.push_back(0);
    words.push_back(pointSize);
    for (const wchar_t* c = face; *c; ++c) words.push_back(*c);
    words.push_back(0);
    return words;
}

int dpiChangedCount = 0;

INT_PTR CALLBACK ProbeDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) noexcept {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case 0x02E0:  // WM_DPICHANGED
            ++dpiChangedCount;
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(dialog, &paint);
            RECT block{0, 0, kBlock, kBlock};
            HBRUSH brush = CreateSolidBrush(kBlockColor);
            FillRect(dc, &block, brush);
            DeleteObject(brush);
            EndPaint(dialog, &paint);
            return TRUE;
        }
        default: return FALSE;
    }
}

void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// The calling thread per-monitor aware for as long as it lives (v2 where the
// system takes it, else v1), so that coordinates and pixels it reads are the
// screen's own; unchanged where neither is taken.
class ThreadContext {
public:
    ThreadContext() {
        if (!Api().setThreadContext) return;
        previous_ = Api().setThreadContext(kContextPerMonitorV2);
        if (!previous_) previous_ = Api().setThreadContext(kContextPerMonitor);
    }
    ~ThreadContext() {
        if (previous_) Api().setThreadContext(previous_);
    }
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

private:
    DpiContext previous_ = nullptr;
};

// The painted square's size in the screen's own pixels: read through a
// per-monitor context where there is one, so that the reading is not itself
// scaled. 0x0 when the square is not on the screen.
SIZE BlockOnScreen() {
    const ThreadContext physical;
    HDC screen = GetDC(nullptr);
    const int w = GetDeviceCaps(screen, HORZRES), h = GetDeviceCaps(screen, VERTRES);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    int left = w, top = h, right = -1, bottom = -1;
    const auto* bgra = static_cast<const BYTE*>(bits);
    for (int y = 0; bits && y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const BYTE* p = bgra + (std::size_t(y) * w + x) * 4;
            if (p[2] == 255 && p[1] == 0 && p[0] == 255) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                if (y > bottom) bottom = y;
            }
        }
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(section);
    ReleaseDC(nullptr, screen);
    return right < 0 ? SIZE{0, 0} : SIZE{right - left + 1, bottom - top + 1};
}

// The window's size as a per-monitor aware thread sees it: the pixels it covers.
SIZE PhysicalWindowSize(HWND window) {
    const ThreadContext physical;
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

struct FontReading {
    SIZE client{};
    int tmHeight = 0;
    LONG lfHeight = 0;
};

FontReading ReadDialog(HWND dialog) {
    FontReading reading;
    RECT client{};
    GetClientRect(dialog, &client);
    reading.client = SIZE{client.right, client.bottom};
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (font && GetObjectW(font, sizeof logFont, &logFont)) reading.lfHeight = logFont.lfHeight;
    HDC dc = GetDC(dialog);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) reading.tmHeight = metrics.tmHeight;
    if (old) SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return reading;
}

HWND CreateProbeDialog(const wchar_t* face) {
    const std::vector<WORD> words = DialogTemplate(face, 8);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                      reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr,
                                      ProbeDialogProc, 0);
}

int ProbeOne(const std::string& mode) {
    const DpiApi& api = Api();
    const std::size_t plus = mode.find("+thread-");
    const std::string processMode = mode.substr(0, plus);
    const std::string threadMode = plus == std::string::npos ? "" : mode.substr(plus + 8);

    std::printf("mode=%s", mode.c_str());
    std::printf(" set=%s", SetProcessMode(processMode).c_str());
    int processAwareness = -1;
    if (api.getProcessAwareness) api.getProcessAwareness(nullptr, &processAwareness);
    std::printf(" process=%s", AwarenessName(processAwareness));

    DpiContext restore = nullptr;
    if (!threadMode.empty()) {
        if (!api.setThreadContext) {
            std::printf(" threadSet=missing");
        } else {
            restore = api.setThreadContext(ThreadContextOf(threadMode));
            std::printf(" threadSet=%s", restore ? "ok" : "failed");
        }
    }
    std::printf(" thread=%s",
                api.getThreadContext ? ContextName(api.getThreadContext()).c_str() : "missing");

    HWND dialog = CreateProbeDialog(L"MS Shell Dlg");
    if (!dialog) {
        std::printf(" dialog=failed(%lu)\n", GetLastError());
        return 1;
    }
    SetWindowPos(dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(dialog);
    Pump(300);
    // A move across the screen: a system with monitors of different DPI would
    // send WM_DPICHANGED on the way; one that sends it on any move shows it too.
    SetWindowPos(dialog, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(100);
    SetWindowPos(dialog, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(200);

    std::printf(" window=%s", api.getWindowContext
                                  ? ContextName(api.getWindowContext(dialog)).c_str()
                                  : "missing");
    std::printf(" dpiForWindow=%u", api.dpiForWindow ? api.dpiForWindow(dialog) : 0u);
    HDC dc = GetDC(dialog);
    std::printf(" dcLogPixelsY=%d", GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(dialog, dc);
    HDC screen = GetDC(nullptr);
    std::printf(" screenLogPixelsY=%d", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    std::printf(" systemDpi=%u", api.dpiForSystem ? api.dpiForSystem() : 0u);
    UINT monitorX = 0, monitorY = 0;
    if (api.dpiForMonitor)
        api.dpiForMonitor(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), 0, &monitorX,
                          &monitorY);
    std::printf(" monitorDpi=%u", monitorY);
    std::printf(" scaleOfWindow=%d", ScaleOfWindow(dialog).dpi);

    const FontReading shellDlg = ReadDialog(dialog);
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    std::printf(" client=%ldx%ld baseUnits=%ldx%ld tmHeight=%d lfHeight=%ld", shellDlg.client.cx,
                shellDlg.client.cy, units.right, units.bottom, shellDlg.tmHeight,
                shellDlg.lfHeight);
    const SIZE physical = PhysicalWindowSize(dialog);
    RECT logical{};
    GetWindowRect(dialog, &logical);
    std::printf(" windowRect=%ldx%ld physicalRect=%ldx%ld", logical.right - logical.left,
                logical.bottom - logical.top, physical.cx, physical.cy);
    const SIZE block = BlockOnScreen();
    std::printf(" block%d=%ldx%ld stretched=%s", kBlock, block.cx, block.cy,
                block.cx == 0 ? "?" : (block.cx != kBlock ? "yes" : "no"));
    std::printf(" cxVScroll=%d cxCursor=%d", GetSystemMetrics(SM_CXVSCROLL),
                GetSystemMetrics(SM_CXCURSOR));
    if (api.metricsForDpi) std::printf(" cxVScrollFor144=%d", api.metricsForDpi(SM_CXVSCROLL, 144));
    DestroyWindow(dialog);

    // The dialog's own face, for comparison: only its size and font.
    HWND sansSerif = CreateProbeDialog(L"MS Sans Serif");
    if (sansSerif) {
        const FontReading reading = ReadDialog(sansSerif);
        std::printf(" sansSerifClient=%ldx%ld sansSerifTmHeight=%d", reading.client.cx,
                    reading.client.cy, reading.tmHeight);
        DestroyWindow(sansSerif);
    }
    std::printf(" dpiChanged=%d\n", dpiChangedCount);
    if (restore) api.setThreadContext(restore);
    return 0;
}

// Every mode, each in a process of its own, one line each.
int ProbeAll() {
    wchar_t self[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) return 1;
    static const char* const kModes[] = {"default",
                                         "unaware",
                                         "system",
                                         "permonitor",
                                         "permonitor2",
                                         "unaware+thread-pmv2",
                                         "unaware+thread-pmv1",
                                         "unaware+thread-system",
                                         "system+thread-pmv2",
                                         "permonitor2+thread-unaware"};
    std::vector<std::pair<std::wstring, std::string>> runs;
    for (const char* mode : kModes) runs.emplace_back(self, mode);
    // The copies that declare an awareness in their manifest, from beside us.
    std::wstring folder = self;
    folder.erase(folder.find_last_of(L"\\/") + 1);
    for (const char* awareness : {"unaware", "system", "permonitor2"}) {
        std::wstring path = folder + L"velmora-dpi-probe-";
        for (const char* c = awareness; *c; ++c) path += wchar_t(*c);
        path += L".exe";
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            runs.emplace_back(path, std::string("manifest-") + awareness);
    }
    int failures = 0;
    for (const auto& [program, mode] : runs) {
        std::wstring command = L"\"" + program + L"\" ";
        for (char c : mode) command += wchar_t(c);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::fflush(stdout);
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &process)) {
            std::printf("mode=%s start=failed(%lu)\n", mode.c_str(), GetLastError());
            ++failures;
            continue;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        if (code != 0) ++failures;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return argc < 2 ? ProbeAll() : ProbeOne(argv[1]);
}
