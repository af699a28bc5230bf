// TileGrid: the lines of constant integer blend coordinate that the
// navigation pane draws over the processed preview, clipped to the client
// rectangle. Blend coordinates reach the pane through the inverse of the live
// transform and then the mapping of the view (region units) onto the
// placement rectangle. Segments are client pixels, rounded half up.
#pragma once

#include <vector>

#include "BlendTransform.h"
#include "NavigationOverlay.h"
#include "NavigationView.h"
#include "TQRect.h"

struct GridSegment {
    PanePoint from, to;
};

// Vertical lines (x = k) outward from the blend point under the placement's
// centre, first downward from floor, then upward from ceiling; then the
// horizontal ones alike. A run stops at the first line that does not cross
// the client rectangle's border exactly twice. No lines for a singular
// transform or an empty placement.
std::vector<GridSegment> TileGridLines(const BlendTransform& live, const NavigationView& view,
                                       const TQRect& placement, const TQRect& client);
