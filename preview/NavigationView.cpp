/*
 * Converts image-pixel rectangles into a view in region units, then edits a blend transform by
 * post-multiplying translations, scalings and rotations taken about that view.
 */
#include "NavigationView.h"

NavigationView NavigationView::Make(const TQRect& view, const TQRect& region,
                                    const TQRect& placement) {
    NavigationView v;
    v.placementWidth = placement.Width() > 0 ? placement.Width() : 0;
    v.placementHeight = placement.Height() > 0 ? placement.Height() : 0;
    if (region.IsEmpty()) return v;
    const double w = region.Width(), h = region.Height();
    // Example: region left 100, width 400 and view left 200 give uL = 0.25.
    v.uL = (view.left - region.left) / w;
    v.uR = (view.right - region.left) / w;
    v.vT = (view.top - region.top) / h;
    v.vB = (view.bottom - region.top) / h;
    return v;
}

void NavigationView::TranslateByPixels(BlendTransform& m, double dx, double dy) const {
    if (placementWidth <= 0 || placementHeight <= 0) return;
    // Pixels become region units through the view span over the placement size; a span of 0.5 over
    // 250 pixels is 0.002 units per pixel, with the sign negated.
    m.PostMultiply(BlendTransform::Translation(-(uR - uL) * dx / placementWidth,
                                               -(vB - vT) * dy / placementHeight));
}

void NavigationView::ScaleAboutView(BlendTransform& m, double sx, double sy) const {
    const BlendPoint c = Centre();
    // Translate, scale, translate back: on a point the last factor acts first, moving the centre
    // to the origin, so the view centre stays fixed.
    m.PostMultiply(BlendTransform::Translation(c.x, c.y));
    m.PostMultiply(BlendTransform::Scaling(sx, sy));
    m.PostMultiply(BlendTransform::Translation(-c.x, -c.y));
}

void NavigationView::RotateAboutView(BlendTransform& m, double angle) const {
    const BlendPoint c = Centre();
    m.PostMultiply(BlendTransform::Translation(c.x, c.y));
    m.PostMultiply(BlendTransform::Rotation(angle));
    m.PostMultiply(BlendTransform::Translation(-c.x, -c.y));
}
