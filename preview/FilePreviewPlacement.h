// FilePreviewPlacement: where the file preview shows a picture. The picture
// keeps its aspect ratio and is centred in the client rectangle less a
// border inset on every side: its longer side (relative to the area) fills
// the area, and the other is centred with integer halves. Client pixels,
// right and bottom exclusive.
#pragma once

#include "TQRect.h"

// Pixels kept free for the sunken border on every side at 96 DPI; the view
// passes it scaled to the display.
constexpr int kFilePreviewInset = 2;

// Empty when the area or the picture has no pixels.
TQRect FitPictureRect(const TQRect& client, int pictureWidth, int pictureHeight,
                      int inset = kFilePreviewInset);
