// The cursor of a grabbed preview: the system's four-headed move arrow.
#include <windows.h>

#include "TQPSFilter.h"

void* TQPSFilter::GetDragCursor() {
    return LoadCursor(nullptr, IDC_SIZEALL);
}
