// TQCustomStatic: the toolkit's static, a platform STATIC window used for
// labels and for the frames behind groups of controls (Windows only).
//
// It paints its whole client area in the scheme's face colour with its text at
// the top left corner in the scheme's text colour and the default GUI font,
// clipped to the client area. A window with WS_BORDER or WS_EX_CLIENTEDGE gets
// the toolkit's border in its non-client area. Setting the text repaints it
// at once, without the platform drawing the text first. It takes no input.
#pragma once

#include <windows.h>

#include "PlatformControl.h"

class TQCustomStatic : public PlatformControl {
public:
    TQCustomStatic() = default;
    ~TQCustomStatic() override;

    // Creates a STATIC child (see ControlArgs; SS_ values among the styles).
    bool Create(const ControlArgs& args);

    // Paints the client area into the window now.
    void Redraw();

protected:
    virtual void Paint(HDC target);

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
};
