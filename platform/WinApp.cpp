#include "WinApp.h"

CWinApp::CWinApp() = default;
CWinApp::~CWinApp() = default;

std::string CWinApp::AppName() const {
    return FileTitleOf(ModulePath());
}

std::string FileTitleOf(const std::string& path) {
    // Backslash, slash and colon all end a folder, so "C:\a\X.8bf" gives "X".
    const auto slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // Only the last dot goes: "a.b.c" gives "a.b".
    if (dot != std::string::npos) name.erase(dot);
    return name;
}
