// ScreenCapture: a window as it shows on the screen, saved as a PNG.
#pragma once

#include <windows.h>

#include <string>

// Copies the window's screen rectangle (its client area alone with
// `clientOnly`); with `repaintFirst` the window and its children repaint
// before, else it is taken as it shows (what is left unpainted shows so).
// False with `error` set when nothing could be saved.
bool CaptureWindowToPng(HWND window, const std::string& path, std::string& error,
                        bool repaintFirst = true, bool clientOnly = false);
