// The cursor of a grabbed preview: the system's four-headed move arrow.
#include <windows.h>

#include "FilterPreviews.h"

void* FilterPreviews::GetDragCursor() const {
    return LoadCursor(nullptr, IDC_SIZEALL);
}
