// The three drawing paths behind TQImage2::Draw, exposed so tests can run the
// palette-display path on any display. Windows only.
#pragma once

#include <windows.h>

#include "TQImage2.h"

namespace image_draw {
// Stretches the image's source rectangle straight onto the destination.
void DrawDirect(const TQImage2& image, HDC hdc, const TQRect& destination, const TQRect& source);
// 8-bit displays: through a 24-bit copy, reduced to the default palette.
void DrawPalettized(const TQImage2& image, HDC hdc, const TQRect& destination, const TQRect& source,
                    TQColour transparent, TQColour background);
// A transparent colour shown as the background: through a 24-bit copy.
void DrawKeyed(const TQImage2& image, HDC hdc, const TQRect& destination, const TQRect& source,
               TQColour transparent, TQColour background, int tolerance);
}  // namespace image_draw
