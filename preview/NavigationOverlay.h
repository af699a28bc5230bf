// NavigationOverlay: the handle frame of the navigation pane, in pane client
// pixels.
//
// The frame is a small figure in frame units (one unit = 0.3 x the smaller of
// the client width and height, x right, y down) centred on the pane. While no
// gesture runs it stands upright; during a gesture it follows the blend's
// change from the saved to the live transform. The overlay matrix F maps
// frame units to client pixels; a glyph point is a frame position plus a pixel
// offset along the frame's axes, so offsets turn with the frame but keep
// their length. The spot, connector and handle tables are here so the window
// draws exactly what HitTest tests. Their offsets and radii, and the hit
// slack, are design pixels (96 DPI): the overlay scales each to the display
// by its DisplayScale, so the figure and its hit boxes grow together.
#pragma once

#include <cstdint>

#include "BlendTransform.h"
#include "DisplayScale.h"
#include "NavigationMode.h"
#include "NavigationView.h"
#include "TQRect.h"

struct PanePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(PanePoint a, PanePoint b) { return a.x == b.x && a.y == b.y; }
};

// A position in frame units with a pixel offset.
struct GlyphPoint {
    double x, y;
    std::int32_t dx, dy;
};

struct HandleSpot {
    std::int32_t radius;
    double x, y;
    std::int32_t dx, dy;
    NavigationMode mode;
};

// A handle drawn as a closed four-point outline and a smaller inside, both
// as pixel offsets from its frame position.
struct HandleGlyph {
    double x, y;
    PanePoint outline[4];
    PanePoint inside[4];
};

struct GlyphLine {
    GlyphPoint from, to;
};

class NavigationOverlay {
public:
    static constexpr double kUnitPerPaneSide = 0.3;
    static constexpr std::int32_t kHitSlack = 2;  // design pixels beyond a spot's radius

    static const HandleSpot kSpots[6];      // in HitTest order
    static const GlyphLine kConnectors[8];  // black 3 design px, then cyan 1
    static const HandleGlyph kHandles[6];
    static const GlyphLine kCentreCross[2];

    // live and saved transforms; `view` gives the centre and pixel size;
    // `scale` turns the tables' design pixels into client pixels.
    NavigationOverlay(const TQRect& client, const BlendTransform& live, const BlendTransform& saved,
                      const NavigationView& view, DisplayScale scale = {});

    const BlendTransform& Matrix() const { return f_; }
    PanePoint PaneCentre() const { return centre_; }
    DisplayScale Scale() const { return scale_; }
    // Where a glyph point is drawn (both coordinates rounded half up), its
    // offset scaled to the display first.
    PanePoint Map(const GlyphPoint& p) const;
    // The first spot (in table order) within radius + 2 design pixels,
    // scaled, on both axes.
    NavigationMode HitTest(PanePoint point) const;

private:
    DisplayScale scale_;
    BlendTransform f_;
    PanePoint centre_;
    double ex_[2];
    double ey_[2];
};
