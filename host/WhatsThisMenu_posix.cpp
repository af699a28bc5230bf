// Native stand-in: there are no dialogs, so no control is ever a target.
#include "WhatsThisMenu.h"

namespace help {

VisibleControlRect DialogControlRects(void*) {
    return [](std::uint32_t, TQRect&) { return false; };
}
void* DialogControl(void*, std::uint32_t) {
    return nullptr;
}
std::int32_t ControlIdOf(void*) {
    return 0;
}
bool TrackWhatsThisMenu(void*, std::int32_t, std::int32_t) {
    return false;
}

}  // namespace help
