// Native stand-in: there is no module and no window system.
#include "WinApp.h"

void* CurrentModuleHandle() { return nullptr; }
void* CWinApp::ModuleHandle() const { return nullptr; }
std::string CWinApp::ModulePath() const { return {}; }
void CWinApp::ReenableMainWindow() const {}
