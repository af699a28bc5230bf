/*
 * Creates and releases DIB sections with their memory DCs, and draws images onto device contexts.
 * Draw resolves index-form colours through the image's own table, then picks a path. An 8-bit
 * display goes through a 24-bit copy reduced to the default palette. No transparent colour, or one
 * equal to the background, stretches straight onto the DC. Anything else goes through a 24-bit
 * copy whose transparent pixels are recoloured before it is blitted. Both copy paths first stretch
 * the source rectangle into a section of the destination's size, so their pixel edits work at
 * destination resolution.
 */
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "TQImage2.h"
#include "TQImage2Draw_win.h"

bool TQImage2::CreateSection(int width, int height, int bitCount, const TQPalette* palette,
                             bool withDC) {
    // If the image held a section, this also empties its DIB, since the rows went with the
    // section.
    ReleaseGdi();
    // Lay the header and colour table out as Create would, then let the
    // platform own the rows.
    TQDIBBuffer layout;
    if (!layout.Create(width, -height, bitCount,
                       bitCount == 8 && !palette ? &DefaultPalette() : palette))
        return false;
    const int headerBytes = HeaderSize(layout.info->bmiHeader);
    // The header is copied into its own array because layout's packed block is freed when layout
    // goes out of scope.
    auto* header = reinterpret_cast<BITMAPINFO*>(new unsigned char[std::size_t(headerBytes)]);
    std::memcpy(header, layout.info, std::size_t(headerBytes));
    void* rows = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, header, DIB_RGB_COLORS, &rows, nullptr, 0);
    if (!section || !rows) {
        if (section) DeleteObject(section);
        delete[] reinterpret_cast<unsigned char*>(header);
        return false;
    }
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    if (withDC) {
        dc = CreateCompatibleDC(nullptr);
        // A null result from SelectObject means the section was not selected, and counts as
        // failure.
        previous = dc ? SelectObject(dc, section) : nullptr;
        if (!dc || !previous) {
            if (dc) DeleteDC(dc);
            DeleteObject(section);
            delete[] reinterpret_cast<unsigned char*>(header);
            return false;
        }
    }
    // The old DIB is freed only once the new section and DC exist, so a failure above leaves a
    // non-section DIB in place.
    TQDIBBuffer::Empty();
    AttachSeparate(header, static_cast<unsigned char*>(rows));
    ownsInfo = true;  // the header block; the rows belong to the section
    dibSection = section;
    memoryDC = dc;
    previousBitmap = previous;
    return true;
}

void TQImage2::ReleaseGdi() {
    HDC dc = static_cast<HDC>(std::exchange(memoryDC, nullptr));
    HGDIOBJ previous = static_cast<HGDIOBJ>(std::exchange(previousBitmap, nullptr));
    HBITMAP section = static_cast<HBITMAP>(std::exchange(dibSection, nullptr));
    // The earlier bitmap goes back into the DC before DeleteDC, so the section is no longer
    // selected when it is deleted; GdiFlush first finishes any GDI drawing still pending on it.
    if (dc) {
        if (previous) SelectObject(dc, previous);
        DeleteDC(dc);
    }
    if (section) {
        GdiFlush();
        DeleteObject(section);
        // The rows went with the section: keep nothing that points at them.
        TQDIBBuffer::Empty();
    }
}

namespace {
TQColour ResolveIndex(const TQImage2& image, TQColour colour) {
    if (!IsPaletteIndex(colour)) return colour;
    const int index = colour & 0xFF;
    if (index >= image.ColourCount()) return kNoColour;
    const RGBQUAD& q = image.ColourTable()[index];
    return MakeColour(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// StretchDIBits takes the source rectangle's y from the bottom of the DIB.
// That is documented for bottom-up DIBs, and GDI does the same with top-down
// ones (seen under Wine: a top-down source at y 1 of 2 rows drew row 0).
void Stretch(const TQDIBBuffer& image, HDC hdc, const TQRect& d, const TQRect& s) {
    SetStretchBltMode(hdc, COLORONCOLOR);
    // With 10 rows, a source rectangle whose bottom is 5 gives ySrc 5.
    const int ySrc = image.Rows() - s.bottom;
    StretchDIBits(hdc, d.left, d.top, d.Width(), d.Height(), s.left, ySrc, s.Width(), s.Height(),
                  image.bits, image.info, DIB_RGB_COLORS, SRCCOPY);
}

// The source rectangle drawn into a new 24-bit image the destination's size.
bool DrawTo24(const TQImage2& image, const TQRect& d, const TQRect& s, TQImage2& out) {
    if (d.IsEmpty() || !out.CreateSection(d.Width(), d.Height(), 24, nullptr, true)) return false;
    Stretch(image, static_cast<HDC>(out.memoryDC), TQRect{0, 0, d.Width(), d.Height()}, s);
    // Finishes the stretch before callers read or edit the section's rows directly.
    GdiFlush();
    return true;
}

bool SameRgb(const unsigned char* p, TQColour c) {
    return p[0] == BlueOf(c) && p[1] == GreenOf(c) && p[2] == RedOf(c);
}
}  // namespace

namespace image_draw {
void DrawDirect(const TQImage2& image, HDC hdc, const TQRect& d, const TQRect& s) {
    Stretch(image, hdc, d, s);
}

void DrawPalettized(const TQImage2& image, HDC hdc, const TQRect& d, const TQRect& s,
                    TQColour transparent, TQColour background) {
    TQPalette& palette = DefaultPalette();
    HPALETTE old = SelectPalette(hdc, static_cast<HPALETTE>(palette.Handle()), FALSE);
    RealizePalette(hdc);
    TQImage2 wide;
    if (DrawTo24(image, d, s, wide)) {
        TQDIBBuffer mask;
        // The mask marks copy pixels equal to the transparent colour before palette reduction can
        // merge them with others; bits fill each byte from the high end, so x = 9 sets 0x40 in
        // byte 1.
        const bool masked =
            transparent != kNoColour && mask.Create(d.Width(), -d.Height(), 1, nullptr);
        if (masked) {
            for (int y = 0; y < wide.Rows(); ++y) {
                const unsigned char* p = wide.RowAddress(y);
                unsigned char* m = mask.RowAddress(y);
                for (int x = 0; x < wide.Width(); ++x, p += 3)
                    if (SameRgb(p, transparent)) m[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        TQImage2 narrow;
        if (narrow.ConvertTo(8, &wide, &palette)) {
            if (background != kNoColour) {
                const int backIndex = palette.Nearest(background);
                // Keep pixels that already show the background's entry visible.
                const int moved =
                    palette.NearestExcluding(kPaletteIndexFlag | backIndex, backIndex);
                narrow.ReplaceColour(kPaletteIndexFlag | backIndex, kPaletteIndexFlag | moved);
                // Masked pixels then take the background's entry, which after the move only they
                // use.
                if (masked) narrow.ReplaceByMask(mask, true, kPaletteIndexFlag | backIndex);
            }
            Stretch(narrow, hdc, d, TQRect{0, 0, d.Width(), d.Height()});
        }
    }
    // The DC's earlier palette is restored even when nothing was drawn.
    if (old) SelectPalette(hdc, old, FALSE);
}

void DrawKeyed(const TQImage2& image, HDC hdc, const TQRect& d, const TQRect& s,
               TQColour transparent, TQColour background, int tolerance) {
    TQImage2 wide;
    if (!DrawTo24(image, d, s, wide)) return;
    if (background != kNoColour) {
        // Pixels that already have the background colour move one step of
        // blue, so they stay visible where the transparent ones take it.
        for (int y = 0; y < wide.Rows(); ++y) {
            unsigned char* p = wide.RowAddress(y);
            for (int x = 0; x < wide.Width(); ++x, p += 3)
                if (SameRgb(p, background)) p[0] = std::uint8_t(p[0] > 0 ? p[0] - 1 : p[0] + 1);
        }
    }
    // The tolerance applies only in ReplaceNearColour, before the exact swap to the background;
    // with no background, only that step runs before the blit.
    wide.ReplaceNearColour(transparent, tolerance);
    if (background != kNoColour) wide.ReplaceColour(transparent, background);
    BitBlt(hdc, d.left, d.top, d.Width(), d.Height(), static_cast<HDC>(wide.memoryDC), 0, 0,
           SRCCOPY);
}
}  // namespace image_draw

void TQImage2::Draw(void* hdcHandle, const TQRect& destination, const TQRect& source,
                    TQColour transparent, TQColour background, int tolerance) const {
    if (IsEmpty() || !hdcHandle) return;
    HDC hdc = static_cast<HDC>(hdcHandle);
    // An index past the image's table becomes no colour, so such a transparent colour draws as if
    // there were none on non-palette displays.
    transparent = ResolveIndex(*this, transparent);
    background = ResolveIndex(*this, background);
    // Bits per pixel times planes; only a result of exactly 8 takes the palette path.
    const int displayBits = GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES);
    if (displayBits == 8)
        image_draw::DrawPalettized(*this, hdc, destination, source, transparent, background);
    else if (transparent == kNoColour || transparent == background)
        image_draw::DrawDirect(*this, hdc, destination, source);
    else
        image_draw::DrawKeyed(*this, hdc, destination, source, transparent, background, tolerance);
}
