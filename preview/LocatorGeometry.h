// LocatorGeometry: the arithmetic of the preview locator popup: where the
// popup opens, the mapping between the locator rectangle R (image pixels)
// and the popup's client rectangle, and the candidate view for a pointer
// position (popup client pixels).
//
// R is the preview region: the thumbnail shows it and SetViewRect keeps the
// view inside it, so a candidate inside R is applied unchanged.
#pragma once

#include <cstdint>

#include "NavigationOverlay.h"
#include "TQRect.h"

class LocatorGeometry {
public:
    LocatorGeometry(const TQRect& locatorRect, const TQRect& client)
        : r_(locatorRect), client_(client) {}

    // The popup's window rectangle in screen pixels: the thumbnail plus the
    // dialog frame on each side, centred on the press point.
    static TQRect PopupRect(PanePoint pressScreen, std::int32_t thumbnailWidth,
                            std::int32_t thumbnailHeight, std::int32_t frameWidth,
                            std::int32_t frameHeight);

    // Image rectangle to popup client coordinates and back (integer
    // arithmetic, products first). Unchanged when either side has no area.
    TQRect ToPopup(const TQRect& image) const;
    TQRect ToImage(const TQRect& popup) const;

    // The view `view` (image pixels) moved so its frame is centred on the
    // pointer, with the view's own size, held inside R and cut to R.
    TQRect Candidate(const TQRect& view, PanePoint pointer) const;

private:
    bool Usable() const { return !r_.IsEmpty() && !client_.IsEmpty(); }

    TQRect r_;
    TQRect client_;
};
