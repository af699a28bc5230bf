#include "WinApp.h"

#include <windows.h>

namespace {
// Any object of this module: its address tells GetModuleHandleEx which module
// we are, whether linked into the .8bf or into a test executable.
const char kModuleAnchor = 0;
}  // namespace

void* CurrentModuleHandle() {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        &kModuleAnchor, &module);
    return module;
}

void* CWinApp::ModuleHandle() const {
    return CurrentModuleHandle();
}

std::string CWinApp::ModulePath() const {
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(static_cast<HMODULE>(ModuleHandle()), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::string(path, n);
}

void CWinApp::ReenableMainWindow() const {
    HWND window = static_cast<HWND>(mainWindow);
    if (!window) window = GetActiveWindow();
    if (window) EnableWindow(window, TRUE);
}

void CWinApp::ShowMessage(const std::string& text) const {
    MessageBoxA(GetActiveWindow(), text.c_str(), AppName().c_str(), MB_OK | MB_ICONWARNING);
}
