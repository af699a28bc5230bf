#include "TQPalette.h"

void TQPalette::ReleaseHandle() {
    paletteHandle_ = nullptr;
}
