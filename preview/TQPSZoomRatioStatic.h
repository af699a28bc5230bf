// TQPSZoomRatioStatic: the label that prints the preview's zoom ratio,
// "Zoom 2:1", "Zoom 1:3" (Windows only).
//
// A toolkit static (a platform STATIC window, created here or a subclassed
// dialog item) that reads the ratio from the preview viewport on every
// paint: the text is the prefix followed by ZoomRatioText's ratio, in the
// default GUI font and the scheme's text colour on its face colour, centred
// in the client area. It takes no input and keeps no state but the prefix;
// whoever changes the zoom invalidates it. The viewport is not owned and
// must outlive the static.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "TQCustomStatic.h"

class PreviewViewport;

class TQPSZoomRatioStatic : public TQCustomStatic {
public:
    // `exactFit` non-zero: at the fit level show the exact reduction
    // ("1:4.7") instead of the level's.
    TQPSZoomRatioStatic(const PreviewViewport& viewport, std::int32_t exactFit);
    ~TQPSZoomRatioStatic() override;

    void SetPrefix(const std::string& prefix);
    // The text the next paint shows.
    std::string Text() const;

protected:
    void Paint(HDC target) override;

private:
    const PreviewViewport& viewport_;
    std::int32_t exactFit_;
    std::string prefix_ = "Zoom ";
};
