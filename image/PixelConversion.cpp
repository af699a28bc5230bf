/*
 * Converts DIB pixels row by row between formats. UnpackRow turns one row of a 1-, 2-, 4-, 8-,
 * 16-, 24- or 32-bit buffer into 0xAABBGGRR values, and PackWith writes such values into a 24-,
 * 32- or 8-bit target, the last by error diffusion. ConvertRows pairs rows one to one, while
 * ConvertRowsScaled picks source rows and columns by nearest neighbour. Both build one
 * ConversionContext and one value buffer per call and reuse them for every row.
 */
#include "PixelConversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TQDIBBuffer.h"
#include "TQPalette.h"

namespace {
std::uint32_t QuadValue(const TQDIBBuffer& b, int index) {
    // A pixel whose index lies past the colour table reads as black.
    if (index >= b.ColourCount()) return 0;
    // Red lands in the low byte and blue in bits 16 to 23, the layout the 24-bit unpack builds,
    // and alpha stays 0.
    const RGBQUAD& q = b.info->bmiColors[index];
    return std::uint32_t(q.rgbRed) | std::uint32_t(q.rgbGreen) << 8 |
           std::uint32_t(q.rgbBlue) << 16;
}

int Clamp255(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// Packs values[pick(i)] for every target pixel i.
template <typename Pick>
void PackWith(TQDIBBuffer& buffer, int row, const std::uint32_t* values,
              const ConversionContext& context, bool withAlpha, Pick pick) {
    unsigned char* out = buffer.RowAddress(row);
    if (!out) return;
    const int width = buffer.Width();
    switch (buffer.BitCount()) {
        case 24:
            for (int i = 0; i < width; ++i, out += 3) {
                const std::uint32_t v = values[pick(i)];
                out[0] = std::uint8_t(v >> 16);
                out[1] = std::uint8_t(v >> 8);
                out[2] = std::uint8_t(v);
            }
            break;
        case 32:
            for (int i = 0; i < width; ++i, out += 4) {
                const std::uint32_t v = values[pick(i)];
                out[0] = std::uint8_t(v >> 16);
                out[1] = std::uint8_t(v >> 8);
                out[2] = std::uint8_t(v);
                out[3] = withAlpha ? std::uint8_t(v >> 24) : 0;
            }
            break;
        case 8: {
            // An 8-bit target cannot be written without a palette, so the row is left unchanged.
            if (!context.palette) return;
            const std::uint8_t* table = context.palette->NearestTable();
            const RGBQUAD* entries = context.palette->Quads();
            const int count = context.palette->Count();
            int er = 0, eg = 0, eb = 0;  // error carried along the row
            for (int i = 0; i < width; ++i) {
                const std::uint32_t v = values[pick(i)];
                // A pixel matching the transparent key takes the magenta entry exactly, and the
                // carried error is dropped so the key neither spreads colour nor takes it from its
                // neighbours; with no magenta entry it is dithered like any other pixel.
                if (context.transparentColour >= 0 &&
                    (v & 0xFFFFFF) == std::uint32_t(context.transparentColour) &&
                    context.magentaIndex >= 0) {
                    out[i] = std::uint8_t(context.magentaIndex);
                    er = eg = eb = 0;
                    continue;
                }
                er = Clamp255(er + int(v & 0xFF));
                eg = Clamp255(eg + int((v >> 8) & 0xFF));
                eb = Clamp255(eb + int((v >> 16) & 0xFF));
                // The top five bits of blue, green and red form a 15-bit index; for red 200, green
                // 100, blue 50 it is 48<<7 | 96<<2 | 25 = 6553.
                const int index = table[(eb & 0xF8) << 7 | (eg & 0xF8) << 2 | er >> 3];
                out[i] = std::uint8_t(index);
                // The chosen entry's colour is taken off and the remainder, positive or negative,
                // carries to the next pixel: red 200 mapped to an entry with red 192 passes 8 on.
                // An index past the palette's count carries the whole value.
                if (index < count) {
                    er -= entries[index].rgbRed;
                    eg -= entries[index].rgbGreen;
                    eb -= entries[index].rgbBlue;
                }
            }
            break;
        }
        default: break;  // other targets are not written
    }
}
}  // namespace

// The mask is shifted down to its lowest set bit, the field taken from the pixel and scaled by 255
// over the field's maximum: for mask 0x7C00 the shift is 10, and a field of 16 gives 16 * 255 / 31
// = 131.
std::uint32_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1)) mask >>= 1, ++shift;
    const std::uint32_t value = (pixel >> shift) & mask;
    return std::uint32_t(std::uint64_t(value) * 255 / mask);
}

namespace {

// 16-bit (5-5-5 by default) and 32-bit bit-field pixels, by the header's masks.
void UnpackBitFields(const TQDIBBuffer& buffer, const unsigned char* in, std::uint32_t* values) {
    const bool sixteen = buffer.BitCount() == 16;
    // Masks default to 5-5-5 for 16 bits and 8-8-8 for 32; with BI_BITFIELDS the three masks are
    // read from just after the 40-byte header.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // red, green, blue
    if (!sixteen) masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    if (buffer.info->bmiHeader.biCompression == BI_BITFIELDS)
        std::memcpy(masks, reinterpret_cast<const unsigned char*>(buffer.info) + 40, sizeof masks);
    for (int x = 0; x < buffer.Width(); ++x, in += sixteen ? 2 : 4) {
        const std::uint32_t p =
            sixteen ? std::uint32_t(in[0] | in[1] << 8)
                    : std::uint32_t(in[0] | in[1] << 8 | in[2] << 16 | std::uint32_t(in[3]) << 24);
        // Only three masks are read, so the alpha byte of these values is always 0.
        values[x] = MaskedChannel(p, masks[0]) | MaskedChannel(p, masks[1]) << 8 |
                    MaskedChannel(p, masks[2]) << 16;
    }
}
}  // namespace

void UnpackRow(const TQDIBBuffer& buffer, int row, std::uint32_t* values, bool withAlpha) {
    const unsigned char* in = buffer.RowAddress(row);
    if (!in) return;
    const int width = buffer.Width();
    switch (buffer.BitCount()) {
        case 1:
            for (int x = 0; x < width; ++x)
                values[x] = QuadValue(buffer, (in[x / 8] >> (7 - x % 8)) & 1);
            break;
        case 2:
            for (int x = 0; x < width; ++x)
                values[x] = QuadValue(buffer, (in[x / 4] >> (6 - 2 * (x % 4))) & 3);
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                values[x] = QuadValue(buffer, x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 15);
            break;
        case 8:
            for (int x = 0; x < width; ++x) values[x] = QuadValue(buffer, in[x]);
            break;
        case 24:
            for (int x = 0; x < width; ++x, in += 3)
                values[x] =
                    std::uint32_t(in[2]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[0]) << 16;
            break;
        case 32:
            // Bit-field 32-bit rows go through their masks and lose alpha; plain ones are stored
            // blue, green, red, alpha, with alpha kept only when asked for.
            if (buffer.info->bmiHeader.biCompression == BI_BITFIELDS) {
                UnpackBitFields(buffer, in, values);
                break;
            }
            for (int x = 0; x < width; ++x, in += 4)
                values[x] = std::uint32_t(in[2]) | std::uint32_t(in[1]) << 8 |
                            std::uint32_t(in[0]) << 16 |
                            (withAlpha ? std::uint32_t(in[3]) << 24 : 0);
            break;
        case 16:
            // Files carry 16-bit pictures too; without the case they would read
            // as black. 5-5-5 unless bit fields say otherwise.
            UnpackBitFields(buffer, in, values);
            break;
        default: break;  // other formats leave the values alone
    }
}

void PackRow(TQDIBBuffer& buffer, int row, const std::uint32_t* values,
             const ConversionContext& context, bool withAlpha) {
    PackWith(buffer, row, values, context, withAlpha, [](int i) { return i; });
}

void PackRowScaled(TQDIBBuffer& buffer, int row, const std::uint32_t* values, int sourceWidth,
                   const ConversionContext& context, bool withAlpha) {
    const std::int64_t targetWidth = buffer.Width();
    // The 64-bit product keeps wide rows from overflowing; for 10 source pixels into 4, the target
    // pixels take 0, 2, 5 and 7.
    PackWith(buffer, row, values, context, withAlpha,
             [&](int i) { return std::size_t(std::int64_t(i) * sourceWidth / targetWidth); });
}

namespace {
ConversionContext MakeContext(TQColour transparentColour, TQPalette* palette) {
    ConversionContext c;
    c.palette = palette;
    // Only the colour's low 24 bits are kept, to match unpacked values, which the 8-bit pack
    // compares with alpha masked off; kNoColour becomes -1, which turns that comparison off.
    c.transparentColour = transparentColour == kNoColour ? -1 : (transparentColour & 0xFFFFFF);
    c.magentaIndex = palette ? palette->FindColour(MakeColour(255, 0, 255)) : -1;
    return c;
}
}  // namespace

void ConvertRows(const TQDIBBuffer& source, TQDIBBuffer& target, TQColour transparentColour,
                 TQPalette* palette, bool withAlpha) {
    const int width = std::max(source.Width(), 0);
    // Widths must match exactly or nothing is written, and only the rows both buffers have are
    // converted.
    if (width == 0 || target.Width() != width) return;
    const ConversionContext context = MakeContext(transparentColour, palette);
    std::vector<std::uint32_t> values(std::size_t(width), 0);
    const int rows = std::min(source.Rows(), target.Rows());
    for (int y = 0; y < rows; ++y) {
        UnpackRow(source, y, values.data(), withAlpha);
        PackRow(target, y, values.data(), context, withAlpha);
    }
}

void ConvertRowsScaled(const TQDIBBuffer& source, TQDIBBuffer& target, TQColour transparentColour,
                       TQPalette* palette, bool withAlpha) {
    const int sourceWidth = source.Width(), sourceRows = source.Rows(), targetRows = target.Rows();
    if (sourceWidth <= 0 || sourceRows <= 0 || target.Width() <= 0 || targetRows <= 0) return;
    const ConversionContext context = MakeContext(transparentColour, palette);
    std::vector<std::uint32_t> values(std::size_t(sourceWidth), 0);
    // Consecutive target rows that map to the same source row reuse its unpacked values: with 3
    // source rows and 6 target rows the rows map 0, 0, 1, 1, 2, 2, and each is unpacked once.
    int unpacked = -1;
    for (int j = 0; j < targetRows; ++j) {
        const int from = int(std::int64_t(j) * sourceRows / targetRows);
        if (from != unpacked) {
            UnpackRow(source, from, values.data(), withAlpha);
            unpacked = from;
        }
        PackRowScaled(target, j, values.data(), sourceWidth, context, withAlpha);
    }
}
