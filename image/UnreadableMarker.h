// The picture shown in place of one that cannot be read: a light grey field
// with a 1-pixel darker border and a dark red cross from corner to corner, so
// a broken file stands out in a page of thumbnails instead of looking like a
// black photograph. Drawn with plain pixel writes into any 24- or 32-bit
// buffer (no platform drawing), over the buffer's whole size.
#pragma once

#include "DibTypes.h"

class TQDIBBuffer;

constexpr TQColour kUnreadableBackground = MakeColour(224, 224, 224);
constexpr TQColour kUnreadableBorder = MakeColour(128, 128, 128);
constexpr TQColour kUnreadableCross = MakeColour(160, 0, 0);

// False, drawing nothing, for an empty buffer or one of another depth.
bool DrawUnreadableMarker(TQDIBBuffer& buffer);
