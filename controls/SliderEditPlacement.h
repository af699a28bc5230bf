// Where a slider's attached value box goes. The box sits inside the slider's
// window rectangle on the side the style flags name, centred along the other
// axis; the slider gives up the box's size plus a 5-pixel gap on that side.
// Rectangles are in the parent's client pixels (the box is the slider's
// sibling), right and bottom exclusive.
#pragma once

#include "TQRect.h"

enum SliderEditSide : int {
    kSliderEditRight = 4,
    kSliderEditLeft = 8,
    kSliderEditAbove = 16,
    // any other flags: below
};

struct SliderEditLayout {
    TQRect box;
    TQRect slider;
};

constexpr int kSliderEditGap = 5;  // pixels at 96 DPI

// Dialog units to pixels with the dialog's base units, rounded to nearest like
// the platform's MapDialogRect (x: base / 4, y: base / 8).
int DialogUnitsToPixelsX(int units, int baseUnitX);
int DialogUnitsToPixelsY(int units, int baseUnitY);

// A slider too small to give up the room keeps an empty rectangle (never an
// inverted one) on the box's side.
// `gap` is the display's pixels between the slider and the box.
SliderEditLayout PlaceSliderEditBox(const TQRect& slider, int boxWidth, int boxHeight,
                                    int styleFlags, int gap = kSliderEditGap);
