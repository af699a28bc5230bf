#include <windows.h>

#include "TQPalette.h"

void* TQPalette::Handle() {
    if (!paletteHandle_ && count_ > 0) paletteHandle_ = CreatePalette(LogPalette());
    return paletteHandle_;
}

void TQPalette::ReleaseHandle() {
    if (paletteHandle_) DeleteObject(static_cast<HPALETTE>(paletteHandle_));
    paletteHandle_ = nullptr;
}
