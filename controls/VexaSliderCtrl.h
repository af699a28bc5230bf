// VexaSliderCtrl: the plug-in's slider (Windows only): the toolkit slider
// without automatic ticks or an edit box, which a double-click returns to a
// reset value set by its owner (0 unless told otherwise). The parent hears
// the reset as a final position followed by the end of scrolling.
#pragma once

#include "TQCustomSliderCtrl.h"

class VexaSliderCtrl : public TQCustomSliderCtrl {
public:
    VexaSliderCtrl() : TQCustomSliderCtrl(0, 0) {}

    int resetValue = 0;

protected:
    void OnLeftDoubleClick(POINT p, UINT keys) override;
};
