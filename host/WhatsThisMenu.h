// The window-system half of the "What's This?" menu: where a dialog's
// controls are, and the one-item menu itself. Window handles are opaque here.
#pragma once

#include <cstdint>

#include "HelpIdMap.h"

namespace help {

// Screen rectangles of the dialog's existing, visible controls.
VisibleControlRect DialogControlRects(void* dialog);

// The dialog's control window with this id; null when there is none.
void* DialogControl(void* dialog, std::uint32_t controlId);

// The control id of a window (0 for none).
std::int32_t ControlIdOf(void* window);

// Shows the menu with the single item "What's This?" at the screen point,
// tracked with the right button, and returns whether the user chose it.
bool TrackWhatsThisMenu(void* owner, std::int32_t x, std::int32_t y);

}  // namespace help
