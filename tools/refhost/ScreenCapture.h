// ScreenCapture: a window as it shows on the screen, saved as a PNG.
#pragma once

#include <windows.h>

#include <string>

// Repaints the window and its children, then copies its screen rectangle.
// False with `error` set when nothing could be saved.
bool CaptureWindowToPng(HWND window, const std::string& path, std::string& error);
