/*
 * Maps rectangles linearly between the locator rectangle R (image pixels) and the popup client
 * rectangle, places the popup centred on the press point, and builds a candidate view for a
 * pointer position. To build the candidate, the view goes into popup space, is recentred on the
 * pointer, comes back to image space and is then held inside R. ToPopup and ToImage return their
 * input unchanged when either rectangle has no area, so in that case Candidate returns the view as
 * given.
 */
#include "LocatorGeometry.h"

namespace {
using i64 = std::int64_t;

// The product is taken in 64 bits before the division, so a large offset times a large size cannot
// overflow; the division truncates toward zero. Example: v 50 with origin 0 and size 200, mapped
// to origin 10 and size 100, gives 10 + 50 * 100 / 200 = 35. Callers reach this only when Usable
// holds.
std::int32_t Map(std::int32_t v, std::int32_t fromOrigin, std::int32_t fromSize,
                 std::int32_t toOrigin, std::int32_t toSize) {
    return std::int32_t(toOrigin + (i64(v) - fromOrigin) * toSize / fromSize);
}

// `rect` of the `from` rectangle's space mapped into the `to` rectangle's.
TQRect MapRect(const TQRect& rect, const TQRect& from, const TQRect& to) {
    return {Map(rect.left, from.left, from.Width(), to.left, to.Width()),
            Map(rect.top, from.top, from.Height(), to.top, to.Height()),
            Map(rect.right, from.left, from.Width(), to.left, to.Width()),
            Map(rect.bottom, from.top, from.Height(), to.top, to.Height())};
}
}  // namespace

TQRect LocatorGeometry::PopupRect(PanePoint pressScreen, std::int32_t thumbnailWidth,
                                  std::int32_t thumbnailHeight, std::int32_t frameWidth,
                                  std::int32_t frameHeight) {
    const std::int32_t w = thumbnailWidth + 2 * frameWidth;
    const std::int32_t h = thumbnailHeight + 2 * frameHeight;
    // Integer halves put an odd extra pixel on the right or bottom: a press at x 100 with w 61
    // gives left 70 and right 131.
    const std::int32_t left = pressScreen.x - w / 2, top = pressScreen.y - h / 2;
    return {left, top, left + w, top + h};
}

TQRect LocatorGeometry::ToPopup(const TQRect& image) const {
    return Usable() ? MapRect(image, r_, client_) : image;
}

TQRect LocatorGeometry::ToImage(const TQRect& popup) const {
    return Usable() ? MapRect(popup, client_, r_) : popup;
}

TQRect LocatorGeometry::Candidate(const TQRect& view, PanePoint pointer) const {
    if (!Usable()) return view;
    TQRect f = ToPopup(view);
    // dx and dy move the frame's integer centre onto the pointer.
    const std::int32_t dx = pointer.x - (f.left + f.right) / 2;
    const std::int32_t dy = pointer.y - (f.top + f.bottom) / 2;
    f = {f.left + dx, f.top + dy, f.right + dx, f.bottom + dy};
    // Mapped back, the frame's size rounds differently at each position; the
    // view keeps its own size, so that a frame pushed past a corner lands
    // the view exactly on that corner.
    TQRect c = ToImage(f);
    c.right = c.left + view.Width();
    c.bottom = c.top + view.Height();
    auto shift = [&](std::int32_t x, std::int32_t y) {
        c = {c.left + x, c.top + y, c.right + x, c.bottom + y};
    };
    // Right and bottom overflow are shifted first, then left and top, so a view larger than R ends
    // on R's left or top edge and is cut below. Example: R 0..100 and a view 20..170 shift to
    // -50..100, then to 0..150, and are cut to 0..100.
    if (c.right > r_.right) shift(r_.right - c.right, 0);
    if (c.bottom > r_.bottom) shift(0, r_.bottom - c.bottom);
    if (c.left < r_.left) shift(r_.left - c.left, 0);
    if (c.top < r_.top) shift(0, r_.top - c.top);
    if (c.right > r_.right) c.right = r_.right;
    if (c.bottom > r_.bottom) c.bottom = r_.bottom;
    return c;
}
