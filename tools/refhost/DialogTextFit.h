// What each visible control of a dialog needs to show its text whole: its
// client size beside the extent of its text in the font it paints with (its
// answer to WM_GETFONT), and that font's line height. The script's `texts`
// verb reports it, so a test can check at any display scaling that no
// caption is cut.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One line per visible descendant of `dialog`:
//   "text ID CLASS STYLE W H NEEDW NEEDH LINE: TEXT"
// STYLE the window style in hex, W H the client size, NEEDW NEEDH the text's
// single-line extent (0 0 without text), LINE the font's line height.
std::vector<std::string> ReportTextFit(HWND dialog);
