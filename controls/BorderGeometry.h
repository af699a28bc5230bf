// Geometry of the shared drawing routines of the owner-drawn controls: the
// bevelled border, the bands around an inner rectangle and the arrow glyph.
// All rectangles are client pixels, right and bottom exclusive. The painter
// in the window layer only fills what these functions return.
#pragma once

#include <vector>

#include "TQRect.h"

// Which scheme colour a border edge takes.
enum class BorderColor { Highlight, Light, Shadow, DarkShadow, Text };

enum BorderStyle : int {
    kBorderSunken = 1,
    kBorderRaised = 2,
    kBorderRaisedLightOuter = 3,
    kBorderFlat = 4,
};

// One one-pixel frame: `topLeft` colours the top and left edges, `bottomRight`
// the bottom and right edges.
struct BorderFrame {
    TQRect rect;
    BorderColor topLeft;
    BorderColor bottomRight;
};

// The frames of a border, outermost first. None for a rectangle narrower or
// lower than 4 pixels (inverted rectangles included) or an unknown style; each
// returned frame is at least 2 x 2 pixels, so no frame is ever inverted.
std::vector<BorderFrame> BorderFrames(int style, const TQRect& rect);

// The four one-pixel edges of a frame, as rectangles to fill, in the order top,
// left, bottom, right. Top and left take the whole length; bottom and right
// start one pixel in, so the top-left colour owns the top-right and bottom-left
// corners as the platform's own bevels do. Empty for an empty rectangle.
std::vector<TQRect> FrameEdges(const TQRect& frame);

// The bands of `outer` that lie around `inner`: top, bottom, left, right.
// `inner` is first cut to `outer`; empty bands are left out, so an inner
// rectangle that misses `outer` gives `outer` whole.
std::vector<TQRect> BandsAround(const TQRect& outer, const TQRect& inner);

enum ArrowDirection : int { kArrowRight = 1, kArrowUp = 2, kArrowDown = 3, kArrowLeft = 4 };

// The rows (or columns) of a filled arrow of `size` lines centred on
// (cx, cy): line i, counted from the tip, is 2i + 1 pixels long; the tip lies
// size / 2 pixels from the centre. Direction 1 points right, 2 up, 3 down and
// any other value left. A size of 0 or less gives nothing.
std::vector<TQRect> ArrowLines(int direction, int cx, int cy, int size);
