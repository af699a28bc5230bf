// The drawing routines the owner-drawn controls share: the bevelled border,
// the border in a window's non-client area, the bands around a rectangle and
// the arrow glyph. They paint with the colours of a ColorScheme; rectangles
// are client pixels (window pixels for the non-client border), right and
// bottom exclusive (Windows only).
#pragma once

#include <windows.h>

#include <string>

#include "BorderGeometry.h"
#include "ColorScheme.h"
#include "GdiOwners.h"

// The font every toolkit control writes with: the platform's default GUI
// font, at the size of the font of the dialog that runs (see
// ControlFontScope); not owned by the caller, never deleted by it.
HFONT ControlFont();

// While it lives, ControlFont is the default GUI font's face at the height of
// `dialog`'s own font, so the toolkit's text grows with the dialog units the
// template is laid out in. Where the heights agree (at 96 DPI) nothing
// changes: ControlFont stays the stock font. One scope at a time: the plug-in
// runs one dialog on the host's thread.
class ControlFontScope {
public:
    explicit ControlFontScope(HWND dialog);
    ~ControlFontScope();
    ControlFontScope(const ControlFontScope&) = delete;
    ControlFontScope& operator=(const ControlFontScope&) = delete;

private:
    FontOwner font_;
    HFONT previous_ = nullptr;
};

// One line of a list cell: `text` `indent` pixels in from the cell's left
// (kCellIndent at 96 DPI, scaled by the caller), centred down it, over the
// cell filled with the DC's background colour and clipped to it; the focus
// frame around the cell when `focused`. The caller has chosen the font and
// colours.
constexpr int kCellIndent = 3;
void DrawCellText(HDC dc, const RECT& cell, int indent, const std::string& text, bool focused);

// `rect` filled with the fine two-colour pattern (alternate pixels) the
// toolkit shows on checked buttons, scroll tracks and held thumbs.
void FillHalftone(HDC dc, const RECT& rect, COLORREF foreground, COLORREF background);

// A border of `style` (1 sunken, 2 raised, 3 raised with a light outer frame,
// 4 flat) just inside `rect`; nothing for rectangles under 4 x 4 pixels or
// other styles.
void DrawBorder(HDC dc, int style, const RECT& rect, const ColorScheme& scheme);

// The border of a window with WS_EX_CLIENTEDGE or WS_BORDER, over its whole
// window rectangle: flat when the frame is one pixel thick, else sunken for a
// child and raised for a top-level window. The one painter of every toolkit
// control's frame, whatever its base (WM_NCPAINT): false, with nothing drawn,
// for a window with neither style (the platform paints its frame, if any).
bool DrawNonClientBorder(HWND hwnd, const ColorScheme& scheme);

// Fills the bands of `outer` around `inner` with `colour`.
void FillAround(HDC dc, const RECT& outer, const RECT& inner, COLORREF colour);

// A filled arrow of `size` lines centred on `centre`: direction 1 right, 2 up,
// 3 down, anything else left. Disabled arrows are embossed.
void DrawArrow(HDC dc, int direction, POINT centre, int size, const ColorScheme& scheme,
               bool enabled);

// The process-wide default scheme, filled from the system colours on first use.
const ColorScheme& SystemDefaultColorScheme();

// Fills `rect` with one colour through a counted brush.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);

// Conversions between the two rectangle types.
inline TQRect ToTQRect(const RECT& r) {
    return TQRect{r.left, r.top, r.right, r.bottom};
}
inline RECT ToRECT(const TQRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}
