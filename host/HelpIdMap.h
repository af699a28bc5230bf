// Help-id maps: arrays of pairs of 32-bit values (control id, help context
// id) ended by a pair of zeros. The help viewer gets a map unchanged and reads
// it as pairs of DWORDs; the plug-in only walks it. A null map lists nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "TQRect.h"

namespace help {

// The help context id of a control, or 0 when the map does not list it.
std::uint32_t HelpIdFor(const std::uint32_t* map, std::uint32_t controlId);

// Gives the screen rectangle of a dialog's control when the control exists
// and is visible; false otherwise.
using VisibleControlRect = std::function<bool(std::uint32_t controlId, TQRect& screenRect)>;

// The first control of the map, in map order, that exists, is visible and
// whose rectangle holds the screen point (right and bottom exclusive);
// 0 when there is none.
std::uint32_t FindHelpTarget(const std::uint32_t* map, std::int32_t x, std::int32_t y,
                             const VisibleControlRect& probe);

}  // namespace help
