// BMP files: a 14-byte file header, a 40-byte info header, a colour table and
// rows, optionally run-length coded (8 or 4 bits). Every field is checked
// against the file's real size and the image limits before it is used.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ImageError.h"
#include "ImageLimits.h"
#include "ImageLoader.h"
#include "TQImage2.h"

namespace {
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;

std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool Fail(const char* why) {
    SetImageError(std::string("BMP: ") + why);
    return false;
}

// Expands run-length coded rows into `out` (rows bottom-up, `rowBytes` each).
// Writes that would leave the image are dropped; reads never pass `end`.
void ExpandRle(const unsigned char* in, const unsigned char* end, int bitCount, int width, int rows,
               std::int64_t rowBytes, unsigned char* out) {
    auto put = [&](std::int64_t x, std::int64_t y, int value) {
        if (x < 0 || x >= width || y < 0 || y >= rows) return;
        unsigned char* row = out + y * rowBytes;
        if (bitCount == 8) {
            row[x] = std::uint8_t(value);
        } else {
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = std::uint8_t((row[x / 2] & ~(15 << shift)) | ((value & 15) << shift));
        }
    };
    std::int64_t x = 0, y = 0;  // y = 0 is the bottom row
    while (end - in >= 2) {
        const int count = in[0], value = in[1];
        in += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i, ++x)
                put(x, y, bitCount == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 15));
            continue;
        }
        if (value == 0) {  // end of row
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return;
        } else if (value == 2) {  // delta
            if (end - in < 2) return;
            x += in[0];
            y += in[1];
            in += 2;
        } else {  // literal run of `value` pixels, padded to an even byte count
            const std::int64_t bytes = bitCount == 8 ? value : (value + 1) / 2;
            const std::int64_t padded = bytes + (bytes & 1);
            if (end - in < bytes) return;
            for (int i = 0; i < value; ++i, ++x)
                put(x, y, bitCount == 8 ? in[i] : (i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 15));
            in += std::min<std::int64_t>(padded, end - in);
        }
        if (y >= rows) return;  // nothing more can land in the picture
    }
}
}  // namespace

bool DecodeBmp(const unsigned char* data, std::size_t size, TQImage2& image) {
    ClearImageError();
    image.Empty();
    image.SetHasAlpha(false);
    image.SetTransparentColour(kNoColour);
    if (!data || size < kFileHeaderBytes + 4) return Fail("shorter than its headers");
    if (data[0] != 'B' || data[1] != 'M') return Fail("no BM signature");
    const std::uint32_t offBits = Le32(data + 10);
    const unsigned char* h = data + kFileHeaderBytes;
    if (Le32(h) != kInfoHeaderBytes) return Fail("only the 40-byte info header is read");
    if (size < kFileHeaderBytes + kInfoHeaderBytes) return Fail("info header cut short");

    const std::int32_t width = std::int32_t(Le32(h + 4));
    const std::int32_t height = std::int32_t(Le32(h + 8));
    const int bitCount = Le16(h + 14);
    const std::uint32_t compression = Le32(h + 16);
    const std::uint32_t sizeImage = Le32(h + 20);
    const std::uint32_t clrUsed = Le32(h + 32);
    const std::int64_t rows = std::abs(std::int64_t(height));

    if (width <= 0 || height == 0) return Fail("zero or negative size");
    if (width > kMaxImageDimension || rows > kMaxImageDimension ||
        std::int64_t(width) * rows > kMaxImagePixels)
        return Fail("larger than the image limits");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return Fail("unsupported bit count");
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression == BI_RLE8 && bitCount != 8) return Fail("RLE8 needs 8 bits");
    if (compression == BI_RLE4 && bitCount != 4) return Fail("RLE4 needs 4 bits");
    if (rle && height < 0) return Fail("run-length rows must be bottom-up");
    if (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32)
        return Fail("bit fields need 16 or 32 bits");
    if (compression != BI_RGB && compression != BI_BITFIELDS && !rle)
        return Fail("unsupported compression");

    // Colour table (or, for bit fields, the three masks) behind the header.
    const std::int64_t tableEntries = bitCount <= 8 ? std::int64_t(1) << bitCount : 0;
    std::int64_t fileEntries = bitCount <= 8 ? (clrUsed ? clrUsed : tableEntries) : 0;
    if (fileEntries > tableEntries) return Fail("more colours than the bit count allows");
    const std::int64_t tableInFile = compression == BI_BITFIELDS ? 12 : fileEntries * 4;
    const std::int64_t tableAt = kFileHeaderBytes + kInfoHeaderBytes;
    if (tableAt + tableInFile > std::int64_t(size)) return Fail("colour table runs past the end");

    const std::int64_t rowBytes = TQDIBBuffer::RowBytesFor(width, bitCount);
    const std::int64_t pixelBytes = rowBytes * rows;
    if (pixelBytes > kMaxImageBytes) return Fail("larger than the image limits");
    if (offBits < tableAt || offBits > size) return Fail("pixel offset outside the file");
    const std::int64_t available = std::int64_t(size) - offBits;
    std::int64_t encodedBytes = pixelBytes;
    if (rle) {
        encodedBytes = sizeImage ? sizeImage : available;
        if (encodedBytes > available) return Fail("run-length data runs past the end");
    } else if (pixelBytes > available) {
        return Fail("pixel rows run past the end");
    }

    // The DIB in memory: 40-byte header, full colour table (or masks), rows.
    const std::int64_t headerBytes =
        kInfoHeaderBytes + (compression == BI_BITFIELDS ? 12 : tableEntries * 4);
    unsigned char* block = nullptr;
    try {
        block = new unsigned char[std::size_t(headerBytes + pixelBytes)];
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    }
    std::memset(block, 0, std::size_t(headerBytes + pixelBytes));
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    std::memcpy(&info->bmiHeader, h, kInfoHeaderBytes);
    info->bmiHeader.biClrUsed = 0;
    info->bmiHeader.biClrImportant = 0;
    info->bmiHeader.biSizeImage = DWORD(pixelBytes);
    std::memcpy(block + kInfoHeaderBytes, data + tableAt, std::size_t(tableInFile));
    unsigned char* pixels = block + headerBytes;
    const unsigned char* encoded = data + offBits;
    if (rle) {
        info->bmiHeader.biCompression = BI_RGB;
        ExpandRle(encoded, encoded + encodedBytes, bitCount, width, int(rows), rowBytes, pixels);
    } else {
        std::memcpy(pixels, encoded, std::size_t(pixelBytes));
    }
    image.AttachInfo(info);
    if (image.Height() < 0) image.FlipOrientation();
    return true;
}
