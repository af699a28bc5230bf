/*
 * Builds top-down DIBs, flips row order, moves the DIB block in and out, and converts between
 * formats. Conversion fills a separate target image from the source, then moves the target's block
 * into this image through DetachInfo and AttachInfo, so a source that is this image is fully read
 * before it is replaced. Checker composition blends the source over a two-colour checkerboard into
 * a 32-bit image, then converts that.
 */
#include "TQImage2.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "PixelConversion.h"

TQImage2::TQImage2() = default;

TQImage2::~TQImage2() {
    Empty();
}

bool TQImage2::Create(int width, int height, int bitCount, const TQPalette* palette) {
    ReleaseGdi();
    // Negating the height makes the stored biHeight negative, so rows run top-down: Create(4, 3,
    // ...) stores -3.
    return TQDIBBuffer::Create(width, -height, bitCount, palette);
}

void TQImage2::Empty() {
    ReleaseGdi();
    TQDIBBuffer::Empty();
}

int TQImage2::Height() const {
    return info ? -info->bmiHeader.biHeight : -1;
}

void TQImage2::FlipOrientation() {
    if (!info || !bits) return;
    const int rows = Rows();
    std::vector<unsigned char> swap(static_cast<std::size_t>(rowBytes));
    // With 5 rows, rows 0 and 4 swap and rows 1 and 3 swap; the middle row stays.
    for (int y = 0; y < rows / 2; ++y) {
        unsigned char* a = bits + std::size_t(y) * rowBytes;
        unsigned char* b = bits + std::size_t(rows - 1 - y) * rowBytes;
        std::memcpy(swap.data(), a, swap.size());
        std::memcpy(a, b, swap.size());
        std::memcpy(b, swap.data(), swap.size());
    }
    info->bmiHeader.biHeight = -info->bmiHeader.biHeight;
}

BITMAPINFO* TQImage2::DetachInfo() {
    if (!info) return nullptr;
    // Only a single packed block that this image owns can be handed out as it is.
    if (!packed || !ownsInfo || dibSection) {
        // Rows elsewhere or not ours: hand out a packed copy instead.
        TQDIBBuffer copy;
        copy.CreateFromHeader(info);
        std::memcpy(copy.bits, bits, std::size_t(imageSize));
        BITMAPINFO* block = copy.info;
        // Clear makes the local buffer forget the block, so its destructor does not free the block
        // being returned.
        copy.Clear();
        ReleaseGdi();
        Empty();
        return block;
    }
    BITMAPINFO* block = info;
    Clear();
    return block;
}

void TQImage2::AttachInfo(BITMAPINFO* block) {
    ReleaseGdi();
    AttachPackedOwned(block);
}

bool TQImage2::ConvertTo(int bitCount, const TQImage2* source, const TQPalette* palette) {
    const TQImage2& src = source ? *source : *this;
    return Convert(src.Width(), src.Rows(), bitCount, &src, palette, false);
}

bool TQImage2::ConvertTo(int width, int height, int bitCount, const TQImage2* source,
                         const TQPalette* palette) {
    return Convert(width, height, bitCount, source ? source : this, palette, true);
}

bool TQImage2::Convert(int width, int height, int bitCount, const TQImage2* src,
                       const TQPalette* palette, bool scaled) {
    if (src->IsEmpty()) return false;
    TQPalette targetPalette;
    TQPalette* paletteUsed = nullptr;
    // For 8 bits or fewer the palette is chosen in this order: the caller's palette; for a scaled
    // paletted source, its own table cut to its colour count, 2^bits and 256; otherwise the
    // default palette.
    if (bitCount <= 8) {
        if (palette)
            targetPalette = *palette;
        else if (scaled && src->BitCount() <= 8)
            targetPalette.SetEntries(src->ColourTable(),
                                     std::min({src->ColourCount(), 1 << src->BitCount(), 256}));
        else
            targetPalette = DefaultPalette();
        paletteUsed = &targetPalette;
    }
    TQImage2 target;
    if (!target.Create(width, height, bitCount, paletteUsed)) return false;

    TQColour transparent = src->transparentColour;
    // An index-form transparent colour is resolved through the source's table; an index past the
    // table gives no colour.
    if (IsPaletteIndex(transparent)) {
        const int index = transparent & 0xFF;
        transparent = index < src->ColourCount() ? MakeColour(src->ColourTable()[index].rgbRed,
                                                              src->ColourTable()[index].rgbGreen,
                                                              src->ColourTable()[index].rgbBlue)
                                                 : kNoColour;
    }
    // Both flags are read before AttachInfo, since the source may be this image.
    const bool withAlpha = src->hasAlpha;
    const bool hadTransparent = src->HasTransparentColour();
    if (scaled)
        ConvertRowsScaled(*src, target, transparent, paletteUsed, withAlpha);
    else
        ConvertRows(*src, target, transparent, paletteUsed, withAlpha);

    AttachInfo(target.DetachInfo());
    // Any source transparent colour becomes magenta in the result, and alpha is kept only for a
    // 32-bit target.
    transparentColour = hadTransparent ? MakeColour(255, 0, 255) : kNoColour;
    hasAlpha = withAlpha && bitCount == 32;
    return true;
}

void TQImage2::TransparentColourToAlpha(TQColour colour) {
    // Every pixel's alpha is rewritten: 0 where its blue, green and red bytes match the colour,
    // 255 elsewhere.
    if (BitCount() != 32 || !hasAlpha || colour == kNoColour) return;
    const std::uint8_t r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
    for (int y = 0; y < Rows(); ++y) {
        unsigned char* p = RowAddress(y);
        for (int x = 0; x < Width(); ++x, p += 4)
            p[3] = (p[0] == b && p[1] == g && p[2] == r) ? 0 : 255;
    }
}

bool TQImage2::ComposeOverChecker(int bitCount, int squareSize, TQColour colourA, TQColour colourB,
                                  const TQImage2& source, const TQPalette* palette) {
    if (source.IsEmpty()) return false;
    const int width = source.Width(), rows = source.Rows();
    TQImage2 composite;
    if (!composite.Create(width, rows, 32, nullptr)) return false;
    const bool alpha = source.hasAlpha && source.BitCount() == 32;
    // Squares alternate by the parity of x / square + y / square: with square 8, pixel (9, 3)
    // gives 1, so colourB.
    const int square = std::max(squareSize, 1);
    std::vector<std::uint32_t> values(static_cast<std::size_t>(width));
    for (int y = 0; y < rows; ++y) {
        UnpackRow(source, y, values.data(), alpha);
        unsigned char* out = composite.RowAddress(y);
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint32_t s = values[x];
            const TQColour c = ((x / square + y / square) % 2 == 0) ? colourA : colourB;
            const int a = alpha ? int(s >> 24) : 255;
            auto mix = [a](int bg, int fg) {
                // Integer blend: a = 128 over bg 255 with fg 0 gives (127 * 255) / 255 = 127.
                return std::uint8_t(((255 - a) * bg + a * fg) / 255);
            };
            out[0] = mix(BlueOf(c), BlueOf(s));
            out[1] = mix(GreenOf(c), GreenOf(s));
            out[2] = mix(RedOf(c), RedOf(s));
            out[3] = 0;
        }
    }
    return ConvertTo(bitCount, &composite, palette);
}
