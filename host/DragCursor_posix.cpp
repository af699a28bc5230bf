// Without a window system there is no cursor to show.
#include "TQPSFilter.h"

void* TQPSFilter::GetDragCursor() {
    return nullptr;
}
