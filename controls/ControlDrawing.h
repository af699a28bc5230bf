// The drawing routines the owner-drawn controls share: the bevelled border,
// the border in a window's non-client area, the bands around a rectangle and
// the arrow glyph. They paint with the colours of a ColorScheme; rectangles
// are client pixels (window pixels for the non-client border), right and
// bottom exclusive (Windows only).
#pragma once

#include <windows.h>

#include "BorderGeometry.h"
#include "ColorScheme.h"

// A border of `style` (1 sunken, 2 raised, 3 raised with a light outer frame,
// 4 flat) just inside `rect`; nothing for rectangles under 4 x 4 pixels or
// other styles.
void DrawBorder(HDC dc, int style, const RECT& rect, const ColorScheme& scheme);

// The border of a window with WS_EX_CLIENTEDGE or WS_BORDER, over its whole
// window rectangle: flat when the frame is one pixel thick, else sunken for a
// child and raised for a top-level window.
void DrawNonClientBorder(HWND hwnd, const ColorScheme& scheme);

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
