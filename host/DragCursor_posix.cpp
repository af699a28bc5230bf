// Without a window system there is no cursor to show.
#include "FilterPreviews.h"

void* FilterPreviews::GetDragCursor() const {
    return nullptr;
}
