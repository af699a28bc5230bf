/*
 * Turns rectangles and style numbers into lists of rectangles for the painter to fill: nested
 * one-pixel border frames with their colours, the edge strips of one frame, the bands of an outer
 * rectangle left around an inner one, and the one-pixel lines of an arrow. Each function works
 * only from its arguments and shares no state. The rectangles of BorderFrames have the shape
 * FrameEdges splits.
 */
#include "BorderGeometry.h"

#include <algorithm>

namespace {

TQRect Deflated(const TQRect& r, int by) {
    return TQRect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

}  // namespace

std::vector<BorderFrame> BorderFrames(int style, const TQRect& rect) {
    std::vector<BorderFrame> frames;
    // Width() of an inverted rectangle is negative, so it fails the test too.
    if (rect.Width() < 4 || rect.Height() < 4) return frames;
    using C = BorderColor;
    switch (style) {
        case kBorderSunken:
            frames.push_back({rect, C::Shadow, C::Highlight});
            // The input is at least 4 x 4, so this inner frame is at least 2 x 2.
            frames.push_back({Deflated(rect, 1), C::DarkShadow, C::Light});
            break;
        case kBorderRaised:
            frames.push_back({rect, C::Light, C::DarkShadow});
            frames.push_back({Deflated(rect, 1), C::Highlight, C::Shadow});
            break;
        case kBorderRaisedLightOuter:
            frames.push_back({rect, C::Highlight, C::DarkShadow});
            frames.push_back({Deflated(rect, 1), C::Light, C::Shadow});
            break;
        // A flat border is a single frame with every edge in the text colour.
        case kBorderFlat: frames.push_back({rect, C::Text, C::Text}); break;
        default: break;
    }
    return frames;
}

std::vector<TQRect> FrameEdges(const TQRect& f) {
    std::vector<TQRect> edges;
    if (f.IsEmpty()) return edges;
    edges.push_back({f.left, f.top, f.right, f.top + 1});        // top
    edges.push_back({f.left, f.top + 1, f.left + 1, f.bottom});  // left
    // In a frame one pixel high or wide, top and left already cover every pixel, so bottom and
    // right are skipped.
    if (f.Height() > 1 && f.Width() > 1) {
        edges.push_back({f.left + 1, f.bottom - 1, f.right, f.bottom});    // bottom
        edges.push_back({f.right - 1, f.top + 1, f.right, f.bottom - 1});  // right
    }
    // Drops zero-area strips. In a frame 2 pixels high the left strip spans top + 1 to bottom and
    // is kept, but the right strip spans top + 1 to bottom - 1, which is no rows, so it goes.
    edges.erase(
        std::remove_if(edges.begin(), edges.end(), [](const TQRect& r) { return r.IsEmpty(); }),
        edges.end());
    return edges;
}

std::vector<TQRect> BandsAround(const TQRect& outer, const TQRect& innerIn) {
    std::vector<TQRect> bands;
    if (outer.IsEmpty()) return bands;
    // Inner is cut to outer; if they do not meet, the result is empty and outer is returned whole.
    TQRect inner{std::max(innerIn.left, outer.left), std::max(innerIn.top, outer.top),
                 std::min(innerIn.right, outer.right), std::min(innerIn.bottom, outer.bottom)};
    if (inner.IsEmpty()) {
        bands.push_back(outer);
        return bands;
    }
    // Top and bottom take outer's full width; left and right take only inner's height, so no pixel
    // is returned twice. Outer {0,0,10,10} and inner {2,3,8,7} give {0,0,10,3}, {0,7,10,10},
    // {0,3,2,7} and {8,3,10,7}.
    const TQRect all[4] = {
        {outer.left, outer.top, outer.right, inner.top},
        {outer.left, inner.bottom, outer.right, outer.bottom},
        {outer.left, inner.top, inner.left, inner.bottom},
        {inner.right, inner.top, outer.right, inner.bottom},
    };
    for (const TQRect& r : all)
        if (!r.IsEmpty()) bands.push_back(r);
    return bands;
}

std::vector<TQRect> ArrowLines(int direction, int cx, int cy, int size) {
    std::vector<TQRect> lines;
    if (size <= 0) return lines;
    const int half = size / 2;
    for (int i = 0; i < size; ++i) {
        switch (direction) {
            case kArrowRight: {
                const int x = cx + half - i;
                lines.push_back({x, cy - i, x + 1, cy + i + 1});
                break;
            }
            case kArrowUp: {
                // For up, the tip is the top row and the lines widen downward.
                const int y = cy - half + i;
                lines.push_back({cx - i, y, cx + i + 1, y + 1});
                break;
            }
            case kArrowDown: {
                const int y = cy + half - i;
                lines.push_back({cx - i, y, cx + i + 1, y + 1});
                break;
            }
            // Every direction other than 1, 2 and 3 draws left, with the tip at cx - half.
            default: {
                const int x = cx - half + i;
                lines.push_back({x, cy - i, x + 1, cy + i + 1});
                break;
            }
        }
    }
    return lines;
}
