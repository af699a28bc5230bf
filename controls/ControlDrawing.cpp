/*
 * Paints the parts of owner-drawn controls with GDI: solid and halftone fills, bevelled borders
 * built from BorderFrames and FrameEdges, the non-client frame, arrows from ArrowLines, and
 * single-line cell text. Brushes, bitmaps, window DCs and selected objects are held by the
 * GdiOwners types. One piece of state is shared by the whole file: installedControlFont.
 * ControlFontScope sets it for the life of a dialog, and ControlFont reads it.
 * SystemDefaultColorScheme installs the GetSysColor reader before it first reads the default
 * scheme.
 */
#include "ControlDrawing.h"

#include "GdiOwners.h"

namespace {
// Unknown enumerator values fall back to the text colour, so every border edge always gets some
// colour.
COLORREF ColourOf(BorderColor c, const ColorScheme& s) {
    switch (c) {
        case BorderColor::Highlight: return s.highlight;
        case BorderColor::Light: return s.light;
        case BorderColor::Shadow: return s.shadow;
        case BorderColor::DarkShadow: return s.darkShadow;
        case BorderColor::Text: return s.text;
    }
    return s.text;
}

// Adapts GetSysColor to the SystemColorReader function-pointer type.
std::uint32_t SystemColour(int index) {
    return GetSysColor(index);
}

// Fills every rectangle with one shared brush, each rectangle shifted by dx and dy. DrawArrow uses
// the shift for its embossed copy.
void FillLines(HDC dc, const std::vector<TQRect>& lines, COLORREF colour, int dx, int dy) {
    BrushOwner brush(CreateSolidBrush(colour));
    for (const TQRect& l : lines) {
        const RECT r{l.left + dx, l.top + dy, l.right + dx, l.bottom + dy};
        FillRect(dc, &r, brush.Get());
    }
}
}  // namespace

const ColorScheme& SystemDefaultColorScheme() {
    // Only the first call before the default scheme is first read counts.
    InstallSystemColorReader(&SystemColour);
    return DefaultColorScheme();
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    BrushOwner brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}

void DrawBorder(HDC dc, int style, const RECT& rect, const ColorScheme& scheme) {
    for (const BorderFrame& frame : BorderFrames(style, ToTQRect(rect))) {
        const std::vector<TQRect> edges = FrameEdges(frame.rect);
        // Top and left take the first colour, bottom and right the second.
        for (std::size_t i = 0; i < edges.size(); ++i)
            FillSolid(dc, ToRECT(edges[i]),
                      ColourOf(i < 2 ? frame.topLeft : frame.bottomRight, scheme));
    }
}

bool DrawNonClientBorder(HWND hwnd, const ColorScheme& scheme) {
    const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    // False tells the caller to leave the frame to default handling; nothing has been painted at
    // this point.
    if (!(exStyle & WS_EX_CLIENTEDGE) && !(style & WS_BORDER)) return false;
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // A window DC's origin is the window's top-left corner, so the window rectangle is moved to
    // 0,0.
    const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
    // The thickness of one side of the frame. For example, a window 24 pixels tall with a 20-pixel
    // client area gives 2, so sunken or raised; 22 over 20 gives 1, so flat.
    const int frame = ((whole.bottom - whole.top) - (client.bottom - client.top)) / 2;
    const int borderStyle = frame == 1        ? kBorderFlat
                            : GetParent(hwnd) ? kBorderSunken
                                              : kBorderRaised;
    WindowDC dc(hwnd);
    // When no window DC is available, nothing is drawn, but true is still returned because the
    // window has a border style.
    if (dc) DrawBorder(dc, borderStyle, whole, scheme);
    return true;
}

void FillAround(HDC dc, const RECT& outer, const RECT& inner, COLORREF colour) {
    FillLines(dc, BandsAround(ToTQRect(outer), ToTQRect(inner)), colour, 0, 0);
}

void DrawArrow(HDC dc, int direction, POINT centre, int size, const ColorScheme& scheme,
               bool enabled) {
    const std::vector<TQRect> lines = ArrowLines(direction, centre.x, centre.y, size);
    if (enabled) {
        FillLines(dc, lines, scheme.text, 0, 0);
        return;
    }
    // Disabled arrows are drawn as a highlight copy one pixel down and right, with the shadow copy
    // painted over it last. Only the offset edge of the highlight stays visible, which gives the
    // etched look.
    FillLines(dc, lines, scheme.highlight, 1, 1);
    FillLines(dc, lines, scheme.shadow, 0, 0);
}

namespace {
// The font ControlFont hands out; null means the stock GUI font. It is set only by
// ControlFontScope, and the scope's font_ owns it.
HFONT installedControlFont = nullptr;

HFONT StockGuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The tmHeight of `font` while it is selected into `dc`.
int LineHeight(HDC dc, HFONT font) {
    SelectedObject selected(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}
}  // namespace

HFONT ControlFont() {
    return installedControlFont ? installedControlFont : StockGuiFont();
}

// Keeps the outer font in previous_ for the destructor. Every early return below leaves the
// installed font unchanged.
ControlFontScope::ControlFontScope(HWND dialog) : previous_(installedControlFont) {
    HFONT dialogFont =
        dialog ? reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONTA own{}, stock{};
    if (!dialogFont || !GetObjectA(dialogFont, sizeof own, &own) ||
        !GetObjectA(StockGuiFont(), sizeof stock, &stock) || own.lfHeight == stock.lfHeight)
        return;
    WindowDC dc(dialog);
    const int lineHeight = LineHeight(dc, dialogFont);
    // The same height in another face can need a taller line: a pixel less
    // until a line fits the dialog's, so text fits what the template gives it.
    stock.lfWidth = 0;
    // The search keeps lfHeight's sign, since LOGFONT reads a negative height as character height
    // and a positive one as cell height. For example, own.lfHeight -16 with a 19-pixel line tries
    // -16, then -15, and so on, until a line is 19 pixels or less.
    for (int height = own.lfHeight < 0 ? -own.lfHeight : own.lfHeight; height > 0; --height) {
        stock.lfHeight = own.lfHeight < 0 ? -height : height;
        font_.Reset(CreateFontIndirectA(&stock));
        // If no height fits, the loop ends holding the one-pixel font, and that font is installed.
        // If creation fails, font_ is empty and nothing is installed.
        if (!font_.Get() || LineHeight(dc, font_.Get()) <= lineHeight) break;
    }
    if (font_.Get()) installedControlFont = font_.Get();
}

ControlFontScope::~ControlFontScope() {
    // Restores only when this scope's font is still the installed one; a scope that installed
    // nothing leaves the font alone.
    if (font_.Get() && installedControlFont == font_.Get()) installedControlFont = previous_;
}

void DrawCellText(HDC dc, const RECT& cell, int indent, const std::string& text, bool focused) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    // For example, a cell from 10 to 30 with text 14 pixels tall puts the text top at 13.
    const int y = cell.top + (cell.bottom - cell.top - size.cy) / 2;
    // ETO_OPAQUE fills the whole cell with the DC's background colour, and ETO_CLIPPED keeps the
    // glyphs inside the cell.
    ExtTextOutA(dc, cell.left + indent, y, ETO_OPAQUE | ETO_CLIPPED, &cell, text.c_str(),
                UINT(text.size()), nullptr);
    if (focused) DrawFocusRect(dc, &cell);
}

void FillHalftone(HDC dc, const RECT& rect, COLORREF foreground, COLORREF background) {
    // An empty or inverted rectangle draws nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // Each WORD is one scan line of the 8 x 8 monochrome bitmap, because CreateBitmap expects rows
    // padded to 16 bits.
    static const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    BitmapOwner pattern(CreateBitmap(8, 8, 1, 1, rows));
    BrushOwner brush(pattern ? CreatePatternBrush(pattern.Get()) : nullptr);
    // If the bitmap or the brush cannot be created, the rectangle gets the plain background colour
    // instead.
    if (!brush) {
        FillSolid(dc, rect, background);
        return;
    }
    // A monochrome pattern takes the DC's text and background colours.
    const COLORREF oldText = SetTextColor(dc, foreground);
    const COLORREF oldBack = SetBkColor(dc, background);
    FillRect(dc, &rect, brush.Get());
    // The DC's colours are restored so the caller's text colours are not changed.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}
