/*
 * Manages a device-independent bitmap: a BITMAPINFO header with its colour table or masks, plus
 * pixel rows either packed in one block after the header or held apart. Create, CreateFromHeader
 * and the Attach calls set info and bits, mark ownership, then call Recompute to derive rowBytes
 * and imageSize from the header. Empty frees only a block it owns. RowAddress and PixelAddress map
 * top-counted coordinates to memory for either row order. ReadPixel and WritePixel move raw
 * values, and PixelColour and PixelValueOf convert between those values and colours for the
 * Replace methods.
 */
#include "TQDIBBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ImageLimits.h"
#include "TQPalette.h"

namespace {
bool SupportedBitCount(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// Blocks come from NewBlock as unsigned char arrays, so they must be freed with the same delete[]
// type.
void FreeBlock(BITMAPINFO* block) {
    delete[] reinterpret_cast<unsigned char*>(block);
}

// The block is zeroed, so colour entries and pixels that are not set afterwards read as zero.
BITMAPINFO* NewBlock(std::size_t bytes) {
    auto* p = new unsigned char[bytes];
    std::memset(p, 0, bytes);
    return reinterpret_cast<BITMAPINFO*>(p);
}
}  // namespace

TQDIBBuffer::~TQDIBBuffer() {
    Empty();
}

// Forgets the picture without freeing anything; Empty frees an owned block first.
void TQDIBBuffer::Clear() {
    info = nullptr;
    bits = nullptr;
    imageSize = 0;
    rowBytes = 0;
    ownsInfo = false;
    packed = false;
}

void TQDIBBuffer::Empty() {
    if (ownsInfo && info) FreeBlock(info);
    Clear();
}

// A nonzero biClrUsed wins, capped at 65536. Otherwise palette formats get 2^bits entries and
// formats above 8 bits get none: 4 bits with biClrUsed 0 gives 16.
int TQDIBBuffer::ColourCount(const BITMAPINFOHEADER& h) {
    if (h.biClrUsed != 0) return int(std::min<DWORD>(h.biClrUsed, 1u << 16));
    if (h.biBitCount <= 8) return 1 << h.biBitCount;
    return 0;
}

// A 40-byte header plus 4 bytes per colour entry, or 52 bytes (three 4-byte masks) for a bit-field
// format with no table. A full 8-bit table gives 40 + 1024 = 1064.
int TQDIBBuffer::HeaderSize(const BITMAPINFOHEADER& h) {
    const int colours = ColourCount(h);
    if (colours == 0 && h.biCompression == BI_BITFIELDS) return 52;
    return 40 + 4 * colours;
}

// Bits are rounded up to whole bytes, then up to a multiple of 4. Width 5 at 4 bits gives 2 bytes,
// plus 1 for the odd pixel, padded to 4. Width 3 at 24 bits gives 9, padded to 12.
std::int64_t TQDIBBuffer::RowBytesFor(std::int64_t width, int bitCount) {
    std::int64_t bytes = bitCount * width / 8;
    if (bitCount < 8 && width % (8 / bitCount) != 0) ++bytes;
    return (bytes + 3) / 4 * 4;
}

void TQDIBBuffer::Recompute() {
    if (!info) {
        rowBytes = imageSize = 0;
        return;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    rowBytes = std::int32_t(RowBytesFor(h.biWidth, h.biBitCount));
    // Absolute height, since a negative height only marks the rows as stored top-down.
    imageSize = rowBytes * std::abs(h.biHeight);
}

// Limits are checked before allocating. A negative height gives a top-down picture. The old
// picture is released only after the new block exists, so an exception from the allocation leaves
// it in place.
bool TQDIBBuffer::Create(int width, int height, int bitCount, const TQPalette* palette) {
    const std::int64_t rows = std::abs(std::int64_t(height));
    if (width <= 0 || rows == 0 || width > kMaxImageDimension || rows > kMaxImageDimension ||
        !SupportedBitCount(bitCount) || RowBytesFor(width, bitCount) * rows > kMaxImageBytes)
        return false;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bitCount);
    h.biCompression = BI_RGB;
    const int header = HeaderSize(h);
    const std::int64_t rowBytesNew = RowBytesFor(width, bitCount);
    BITMAPINFO* block = NewBlock(std::size_t(header + rowBytesNew * rows));
    block->bmiHeader = h;
    block->bmiHeader.biSizeImage = DWORD(rowBytesNew * rows);
    RGBQUAD* table = block->bmiColors;
    if (bitCount == 1) {
        // Entry 0 is already black from the zeroed block; only the white entry needs setting.
        table[1] = RGBQUAD{255, 255, 255, 0};
    } else if (bitCount <= 8 && palette) {
        // The copy is bounded by the palette's size, by 2^bits and by kMaxEntries.
        const int n = std::min({palette->Count(), 1 << bitCount, TQPalette::kMaxEntries});
        std::memcpy(table, palette->Quads(), std::size_t(n) * sizeof(RGBQUAD));
    }
    Empty();
    info = block;
    bits = reinterpret_cast<unsigned char*>(block) + header;
    ownsInfo = true;
    packed = true;
    Recompute();
    return true;
}

// Borrows the block without owning it, so the caller must keep it alive until this buffer is
// emptied or reattached.
void TQDIBBuffer::AttachPacked(BITMAPINFO* block) {
    Empty();
    if (!block) return;
    info = block;
    bits = reinterpret_cast<unsigned char*>(block) + HeaderSize(block->bmiHeader);
    packed = true;
    Recompute();
}

// Takes ownership: the block will be freed by FreeBlock, so it must have been allocated as an
// unsigned char array.
void TQDIBBuffer::AttachPackedOwned(BITMAPINFO* block) {
    AttachPacked(block);
    ownsInfo = block != nullptr;
}

// Copies the header, the table and the pixel bytes the header implies, so `block` must really hold
// that many bytes.
void TQDIBBuffer::AttachPackedCopy(const BITMAPINFO* block) {
    if (!block) {
        Empty();
        return;
    }
    const int header = HeaderSize(block->bmiHeader);
    const std::int64_t size =
        header + RowBytesFor(block->bmiHeader.biWidth, block->bmiHeader.biBitCount) *
                     std::abs(std::int64_t(block->bmiHeader.biHeight));
    BITMAPINFO* copy = NewBlock(std::size_t(size));
    std::memcpy(copy, block, std::size_t(size));
    AttachPackedOwned(copy);
}

// Neither owned nor packed. The rows pointer is ignored when there is no header, so bits stays
// null.
void TQDIBBuffer::AttachSeparate(BITMAPINFO* header, unsigned char* rows) {
    Empty();
    info = header;
    bits = header ? rows : nullptr;
    Recompute();
}

// Copies only the header and table; the new pixels start zeroed from NewBlock.
void TQDIBBuffer::CreateFromHeader(const BITMAPINFO* header) {
    if (!header) {
        Empty();
        return;
    }
    const int size = HeaderSize(header->bmiHeader);
    const std::int64_t rows = RowBytesFor(header->bmiHeader.biWidth, header->bmiHeader.biBitCount) *
                              std::abs(std::int64_t(header->bmiHeader.biHeight));
    BITMAPINFO* block = NewBlock(std::size_t(size + rows));
    std::memcpy(block, header, std::size_t(size));
    AttachPackedOwned(block);
}

// These accessors give -1 for an empty buffer, except Rows and ColourCount, which give 0.
int TQDIBBuffer::Width() const {
    return info ? info->bmiHeader.biWidth : -1;
}
int TQDIBBuffer::Height() const {
    return info ? info->bmiHeader.biHeight : -1;
}
int TQDIBBuffer::BitCount() const {
    return info ? info->bmiHeader.biBitCount : -1;
}
int TQDIBBuffer::Rows() const {
    return info ? std::abs(info->bmiHeader.biHeight) : 0;
}
int TQDIBBuffer::ColourCount() const {
    return info ? ColourCount(info->bmiHeader) : 0;
}

// y counts from the top. When IsTopDown() is false, rows are stored bottom first, so with 10 rows,
// y 0 is memory row 9. Out-of-range rows give null.
unsigned char* TQDIBBuffer::RowAddress(int y) const {
    if (!info || !bits || y < 0 || y >= Rows()) return nullptr;
    const int memoryRow = IsTopDown() ? y : Rows() - 1 - y;
    return bits + std::size_t(memoryRow) * std::size_t(rowBytes);
}

// The byte offset is x * bitCount / 8, and *shift places sub-byte pixels with the leftmost in the
// high bits. For example, 2-bit x 5 is byte 1 at shift (3 - 1) * 2 = 4.
unsigned char* TQDIBBuffer::PixelAddress(int x, int y, int* shift) const {
    if (x < 0 || x >= Width()) return nullptr;
    unsigned char* row = RowAddress(y);
    if (!row) return nullptr;
    const int bitCount = BitCount();
    if (shift) {
        switch (bitCount) {
            case 1: *shift = 7 - x % 8; break;
            case 2: *shift = (3 - x % 4) * 2; break;
            case 4: *shift = (1 - x % 2) * 4; break;
            default: *shift = 0; break;
        }
    }
    return row + std::size_t(std::int64_t(x) * bitCount / 8);
}

// Bytes are read little-endian, so 24-bit B, G, R give 0xRRGGBB. An out-of-range pixel reads as 0,
// the same as a real zero value.
std::uint32_t TQDIBBuffer::ReadPixel(int x, int y) const {
    int shift = 0;
    const unsigned char* p = PixelAddress(x, y, &shift);
    if (!p) return 0;
    switch (BitCount()) {
        case 1: return (*p >> shift) & 1;
        case 2: return (*p >> shift) & 3;
        case 4: return (*p >> shift) & 15;
        case 8: return *p;
        case 16: return std::uint32_t(p[0] | p[1] << 8);
        case 24: return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16);
        case 32: return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16);  // alpha byte not compared
        default: return 0;
    }
}

// Sub-byte formats clear only the pixel's own bits before ORing in the masked value, so
// neighbouring pixels stay intact. Out-of-range writes are ignored.
void TQDIBBuffer::WritePixel(int x, int y, std::uint32_t value) {
    int shift = 0;
    unsigned char* p = PixelAddress(x, y, &shift);
    if (!p) return;
    switch (BitCount()) {
        case 1: *p = std::uint8_t((*p & ~(1 << shift)) | ((value & 1) << shift)); break;
        case 2: *p = std::uint8_t((*p & ~(3 << shift)) | ((value & 3) << shift)); break;
        case 4: *p = std::uint8_t((*p & ~(15 << shift)) | ((value & 15) << shift)); break;
        case 8: *p = std::uint8_t(value); break;
        case 16:
            p[0] = std::uint8_t(value);
            p[1] = std::uint8_t(value >> 8);
            break;
        case 24:
        case 32:  // colour bytes only; alpha stays
            p[0] = std::uint8_t(value);
            p[1] = std::uint8_t(value >> 8);
            p[2] = std::uint8_t(value >> 16);
            break;
        default: break;
    }
}

// Colour of a pixel value: palette formats look the entry up (an index past
// the table reads as black), 16 bits are 5-5-5, 24 and 32 bits are BGR.
TQColour TQDIBBuffer::PixelColour(std::uint32_t value) const {
    const int bitCount = BitCount();
    if (bitCount <= 8) {
        if (int(value) >= ColourCount()) return 0;
        const RGBQUAD& q = info->bmiColors[value];
        return MakeColour(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    if (bitCount == 16) {
        // Each 5-bit channel is shifted left by 3, so a full 31 becomes 248, not 255.
        const int r = (value >> 10) & 31, g = (value >> 5) & 31, b = value & 31;
        return MakeColour(r << 3, g << 3, b << 3);
    }
    return MakeColour(int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
}

// -1 means the colour has no pixel value here. Palette-index colours are accepted only within both
// the table and 2^bits. Other colours in palette formats take whatever FindColour returns for an
// exact match. Direct formats refuse index colours, and 16 bits drops each channel's low 3 bits.
std::int64_t TQDIBBuffer::PixelValueOf(TQColour colour) const {
    if (colour == kNoColour || !info) return -1;
    const int bitCount = BitCount();
    if (bitCount <= 8) {
        if (IsPaletteIndex(colour)) {
            const int index = colour & 0xFF;
            return index < ColourCount() && index < (1 << bitCount) ? index : -1;
        }
        const TQPalette table(info->bmiColors, std::min(ColourCount(), 1 << bitCount));
        return table.FindColour(colour);
    }
    if (IsPaletteIndex(colour)) return -1;
    const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
    if (bitCount == 16) return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    return std::int64_t(b) | std::int64_t(g) << 8 | std::int64_t(r) << 16;
}

// Only 4, 8, 16 and 24 bits are handled. The `from` colour must map to a value exactly, while `to`
// falls back to the nearest table entry in palette formats. Pixels are compared by raw value, one
// ReadPixel and WritePixel each.
void TQDIBBuffer::ReplaceColour(TQColour from, TQColour to) {
    const int bitCount = BitCount();
    if (bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24) return;
    const std::int64_t a = PixelValueOf(from);
    std::int64_t b = PixelValueOf(to);
    if (b < 0 && bitCount <= 8 && !IsPaletteIndex(to)) {
        const TQPalette table(info->bmiColors, std::min(ColourCount(), 1 << bitCount));
        b = table.Nearest(to);
    }
    if (a < 0 || b < 0) return;
    for (int y = 0; y < Rows(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (ReadPixel(x, y) == std::uint32_t(a)) WritePixel(x, y, std::uint32_t(b));
}

// Only a 1-bit mask is used, and only over the area both pictures cover. Each pixel whose mask
// bit, read as set or clear, equals `value` is written with the colour's value or its nearest
// table entry.
void TQDIBBuffer::ReplaceByMask(const TQDIBBuffer& mask, bool value, TQColour colour) {
    if (!info || mask.BitCount() != 1) return;
    std::int64_t v = PixelValueOf(colour);
    if (v < 0 && BitCount() <= 8 && !IsPaletteIndex(colour)) {
        const TQPalette table(info->bmiColors, std::min(ColourCount(), 1 << BitCount()));
        v = table.Nearest(colour);
    }
    if (v < 0) return;
    const int w = std::min(Width(), mask.Width()), h = std::min(Rows(), mask.Rows());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((mask.ReadPixel(x, y) != 0) == value) WritePixel(x, y, std::uint32_t(v));
}

// In palette formats the colour is snapped to its nearest entry first, so the tolerance box
// centres on a colour that can actually be written. At 32 bits, ReadPixel ignores alpha and
// WritePixel keeps it.
void TQDIBBuffer::ReplaceNearColour(TQColour colour, int tolerance) {
    const int bitCount = BitCount();
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return;
    std::uint32_t target = 0;
    if (bitCount <= 8) {
        const TQPalette table(info->bmiColors, std::min(ColourCount(), 1 << bitCount));
        const int index = table.Nearest(colour);
        if (index < 0) return;
        target = std::uint32_t(index);
        colour = table.EntryColour(index);
    } else {
        if (IsPaletteIndex(colour) || colour == kNoColour) return;
        target = std::uint32_t(PixelValueOf(colour));
    }
    // Each channel range is clamped to 0..255: red 200 with tolerance 60 gives 140..255. A
    // negative tolerance makes every range empty, so nothing is written.
    auto range = [&](int c) {
        return std::pair<int, int>(std::max(0, c - tolerance), std::min(255, c + tolerance));
    };
    const auto [r0, r1] = range(RedOf(colour));
    const auto [g0, g1] = range(GreenOf(colour));
    const auto [b0, b1] = range(BlueOf(colour));
    for (int y = 0; y < Rows(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const TQColour c = PixelColour(ReadPixel(x, y));
            if (RedOf(c) >= r0 && RedOf(c) <= r1 && GreenOf(c) >= g0 && GreenOf(c) <= g1 &&
                BlueOf(c) >= b0 && BlueOf(c) <= b1)
                WritePixel(x, y, target);
        }
    }
}
