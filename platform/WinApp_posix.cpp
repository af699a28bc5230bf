// Native stand-in: there is no module and no window system.
#include "WinApp.h"

#include <cstdio>

void* CurrentModuleHandle() {
    return nullptr;
}
void* CWinApp::ModuleHandle() const {
    return nullptr;
}
std::string CWinApp::ModulePath() const {
    return {};
}
void CWinApp::ReenableMainWindow() const {}
void CWinApp::ShowMessage(const std::string& text) const {
    std::fprintf(stderr, "%s\n", text.c_str());
}
