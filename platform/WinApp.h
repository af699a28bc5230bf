// CWinApp: the application object of the library. One object derived from it
// exists per loaded library; it knows the module it lives in and gives the
// application name that titles message boxes.
//
// The header is portable so that the filter framework above it builds and is
// tested natively; the Windows half lives in WinApp_win.cpp, and a native
// stand-in (no module, no windows) in WinApp_posix.cpp.
#pragma once

#include <string>

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The module (HINSTANCE on Windows) that holds this object's code and
    // resources: the .8bf when loaded by a host, the executable in tests.
    void* ModuleHandle() const;

    // Full path of that module's file; empty when it cannot be had.
    std::string ModulePath() const;

    // The module's file name without folder and extension ("XVelmora").
    std::string AppName() const;

    // The main window of the current UI thread; null unless set. Modal loops
    // disable their owner, and a failure that ends one early must enable it again.
    void* mainWindow = nullptr;
    void ReenableMainWindow() const;

    // Tells the user something in a modal message box over the active window,
    // titled with the application name. Natively it goes to the error stream;
    // tests replace it to see what the user would be told.
    virtual void ShowMessage(const std::string& text) const;
};

// The module that holds this code: the .8bf, or the executable it is linked into.
void* CurrentModuleHandle();

// The file name of a path without folder and extension, for either separator.
std::string FileTitleOf(const std::string& path);
