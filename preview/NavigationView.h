// NavigationView: the view of the navigation pane in region units, and the
// transform edits that act about it.
//
// The blend transform maps region units (u, v from 0 to 1 across the preview
// region) to blend units. The view rectangle in region units is uL..uR by
// vT..vB; the placement rectangle is where the processed preview is drawn in
// the pane (client pixels), so one pane pixel is (uR - uL) / placement width
// region units across. Every edit post-multiplies: the new factor acts on
// region coordinates before the old transform, so the blend moves, grows or
// turns on screen the way the gesture goes.
#pragma once

#include "BlendTransform.h"
#include "TQRect.h"

struct NavigationView {
    double uL = 0, vT = 0, uR = 1, vB = 1;
    double placementWidth = 0;
    double placementHeight = 0;

    // From the view and region rectangles (image pixels) and the placement
    // rectangle (client pixels). An empty region gives the unit view.
    static NavigationView Make(const TQRect& view, const TQRect& region, const TQRect& placement);

    BlendPoint Centre() const { return {(uL + uR) / 2, (vT + vB) / 2}; }
    // Region units per pane pixel; 0 without a placement.
    double UnitsPerPixelX() const { return placementWidth > 0 ? (uR - uL) / placementWidth : 0; }
    double UnitsPerPixelY() const { return placementHeight > 0 ? (vB - vT) / placementHeight : 0; }
    BlendRectD InRegionUnits() const { return {uL, vT, uR, vB}; }

    // Moves the blend dx, dy pane pixels right and down. Without a placement
    // there is no pixel size and nothing moves.
    void TranslateByPixels(BlendTransform& m, double dx, double dy) const;
    // Scales about the view centre; factors below 1 make the blend larger.
    void ScaleAboutView(BlendTransform& m, double sx, double sy) const;
    // Turns about the view centre by `angle` radians.
    void RotateAboutView(BlendTransform& m, double angle) const;
};
