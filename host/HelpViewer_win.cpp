// The HTML Help control through the registry, LoadLibrary and its ordinal export.
#include <windows.h>

#include "HelpViewer.h"

namespace {

using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

constexpr char kServerKey[] = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

class WindowsHelpViewerOps final : public HelpViewerOps {
public:
    std::string RegisteredLibrary() override {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kServerKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return {};
        char value[MAX_PATH + 1] = {};
        DWORD size = MAX_PATH;  // one byte kept back: the stored value need not be terminated
        DWORD type = 0;
        const LONG status =
            RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
        std::string path(value);
        if (type == REG_EXPAND_SZ) {
            // Windows stores "%SystemRoot%\System32\hhctrl.ocx", which LoadLibrary cannot read.
            char expanded[MAX_PATH + 1] = {};
            const DWORD n = ExpandEnvironmentStringsA(path.c_str(), expanded, sizeof expanded);
            path = n > 0 && n <= sizeof expanded ? std::string(expanded) : std::string();
        }
        return path;
    }

    void* LoadViewerLibrary(const std::string& name) override {
        return ::LoadLibraryA(name.c_str());
    }

    void* EntryPoint(void* library, int ordinal) override {
        return reinterpret_cast<void*>(
            GetProcAddress(static_cast<HMODULE>(library), MAKEINTRESOURCEA(ordinal)));
    }

    std::intptr_t Invoke(void* entry, void* owner, const char* fileAndTopic, unsigned command,
                         std::uintptr_t data) override {
        const auto proc = reinterpret_cast<HtmlHelpProc>(entry);
        return reinterpret_cast<std::intptr_t>(
            proc(static_cast<HWND>(owner), fileAndTopic, command, static_cast<DWORD_PTR>(data)));
    }

    void FreeViewerLibrary(void* library) override { ::FreeLibrary(static_cast<HMODULE>(library)); }
};

}  // namespace

HelpViewer& ProcessHelpViewer() {
    // Never destroyed: the viewer stays loaded for the rest of the process. Its
    // help windows may outlive this library, and freeing it while they are open,
    // or calling into it from the loader's detach, would pull their code away.
    static HelpViewer* viewer = new HelpViewer(PlatformHelpViewerOps());
    return *viewer;
}

HelpViewerOps& PlatformHelpViewerOps() {
    static WindowsHelpViewerOps ops;  // no state: safe to destroy at unload
    return ops;
}
