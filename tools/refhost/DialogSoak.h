// DialogSoak: a careless user let loose on a dialog (Windows only). From a
// seed it plays random real input anywhere in the dialog: clicks, double and
// right clicks, held presses, drags with either button, the wheel with Shift,
// Ctrl and Alt, and keys (Tab, the arrows, Home, End, Page Up and Down, Space,
// Delete, digits, F2) with Shift or Ctrl now and then. It never touches the
// buttons that end the dialog (OK, Cancel) or Help, and never presses F1,
// Enter or Escape. A menu or a modal window that an action opens (a context
// menu, a file chooser) is closed again, and so is whatever is left at the
// end, so that the script can answer the dialog itself.
//
// The same seed gives the same choices on every compiler and architecture;
// where the choices land depends on the dialog's state, as a user's would.
// Every action is reported ("soak 12/80: drag 11009 right ..."), so a failing
// run can be read back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

void PlaySoak(HWND dialog, std::uint32_t seed, int actions, std::vector<std::string>& report);

// Reported after an action that left the active dialog with no focus at all.
inline constexpr char kNoFocus[] = "nothing has the focus";
