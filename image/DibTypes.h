// The Windows bitmap structures the pixel code works with: BITMAPINFOHEADER,
// RGBQUAD, BITMAPINFO, BITMAPFILEHEADER, PALETTEENTRY and LOGPALETTE, with
// their Windows layout. On Windows they come from <windows.h>; elsewhere this
// header declares the same layout so the portable code and its tests build
// natively. GDI handles appear as opaque pointers in portable headers.
#pragma once

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
#endif

static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER has the Windows layout");
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER has the Windows layout");
static_assert(sizeof(RGBQUAD) == 4, "RGBQUAD has the Windows layout");

// A colour: 0x00BBGGRR, red in the low byte. Bit 24 set names a palette entry
// whose index is in the low byte.
using TQColour = std::int32_t;
constexpr TQColour kPaletteIndexFlag = 0x01000000;
constexpr TQColour kNoColour = -1;

constexpr TQColour MakeColour(int r, int g, int b) {
    return TQColour(r | (g << 8) | (b << 16));
}
constexpr int RedOf(std::uint32_t c) {
    return int(c & 0xFF);
}
constexpr int GreenOf(std::uint32_t c) {
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(std::uint32_t c) {
    return int((c >> 16) & 0xFF);
}
constexpr int AlphaOf(std::uint32_t c) {
    return int((c >> 24) & 0xFF);
}
constexpr bool IsPaletteIndex(TQColour c) {
    return c != kNoColour && (c & kPaletteIndexFlag) != 0;
}
