// DialogBackground: the arithmetic behind the plug-in dialogs' textured
// background, without windows: the colour ramp that recolours an 8-bit
// texture in the dialog's scheme, the overlay blended over the texture, and
// the tile positions that cover a rectangle.
//
// Colours are Windows colour values (0x00BBGGRR); 24-bit image rows hold
// blue, green, red and 32-bit rows blue, green, red, alpha (straight, not
// premultiplied). Rectangles are device pixels, right and bottom exclusive.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ColorScheme.h"
#include "TQImage2.h"
#include "TQRect.h"

namespace background {

// One stop of a colour ramp: `colour` at `position` (0..255).
struct RampStop {
    std::uint32_t colour;
    std::int32_t position;
};

// The lengths of the n + 1 segments a ramp of n stops cuts `entries` into:
// segment i ends at entries * position[i] / 255 (the last at `entries`) and
// starts where the one before ended. Positions that go backwards give empty
// segments instead of negative ones.
std::vector<std::int32_t> RampSegments(const std::vector<RampStop>& stops, std::int32_t entries);

// The ramp itself: the first segment flat in the first colour, the last flat
// in the last one, each other running from the stop before to its own stop;
// entry k of a segment of length m is (start * (m - k) + end * k) / m per
// channel. Empty without stops.
std::vector<std::uint32_t> ColourRamp(const std::vector<RampStop>& stops, std::int32_t entries);

// The 256 colours an 8-bit texture is recoloured with: darkShadow at 0,
// shadow at 85, face at 170 and highlight at 255.
std::vector<std::uint32_t> SchemeRamp(const ColorScheme& scheme);

// Makes `out` the 24-bit background of `texture`: an 8-bit texture through
// SchemeRamp (each pixel's index picks its colour), a 24-bit one copied.
// False, with `out` untouched, for any other depth or when memory runs out.
bool BuildFromTexture(const TQImage2& texture, const ColorScheme& scheme, TQImage2& out);

// Makes a 24-bit `background` at least width x height by tiling it: a whole
// number of copies each way, so the result still tiles without seams. A
// background already that large is left as it is. False, with `background`
// untouched, for another depth or when memory runs out.
bool TileToCover(TQImage2& backgroundImage, std::int32_t width, std::int32_t height);

// Blends a 32-bit overlay with alpha onto a 24-bit background over the two
// images' common width and height: (a * overlay + (255 - a) * background) /
// 255 per channel. Does nothing for any other pair of depths.
void BlendOverlay(TQImage2& backgroundImage, const TQImage2& overlay);

// One tile: where it lands (already clipped to the area) and the image pixel
// its top left corner shows.
struct Tile {
    TQRect destination;
    std::int32_t sourceX;
    std::int32_t sourceY;
};

// Visits the tiles of a width x height image that cover `area`. Columns
// start at area.left + (originX remainder width), rows likewise, and step by
// the image size. The remainder keeps the sign of the origin; a positive one
// starts a whole tile earlier, so the strip before it is covered too.
void ForEachTile(const TQRect& area, std::int32_t originX, std::int32_t originY, std::int32_t width,
                 std::int32_t height, const std::function<void(const Tile&)>& visit);

}  // namespace background
