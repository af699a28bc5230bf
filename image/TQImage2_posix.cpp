// Natively there is no window system: no sections, DCs or drawing.
#include "TQImage2.h"

void TQImage2::ReleaseGdi() {
    dibSection = memoryDC = previousBitmap = nullptr;
}
