// BMP files: a 14-byte file header, an info header (BmpInfo.h), a colour table
// and rows, optionally run-length coded (8 or 4 bits). Every field is checked
// against the file's real size and the image limits before it is used.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "BmpInfo.h"
#include "ImageError.h"
#include "ImageLimits.h"
#include "ImageLoader.h"
#include "PixelConversion.h"
#include "SampleGrid.h"
#include "TQImage2.h"

namespace {
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;

std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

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

// Bit-field pixels whose header names an alpha mask, written as blue, green,
// red, alpha: the DIB keeps only three masks, so the alpha would otherwise be
// lost. Rows keep the file's order. Answers whether any pixel has alpha other
// than 0: tools write the mask for opaque pixels with a zero fourth byte too,
// and such a picture is meant to be seen, not to vanish.
bool UnpackAlphaBitFields(const unsigned char* in, std::int64_t inRowBytes, int bitCount,
                          const std::uint32_t masks[4], int width, std::int64_t rows,
                          std::int64_t outRowBytes, unsigned char* out) {
    bool anyAlpha = false;
    for (std::int64_t y = 0; y < rows; ++y) {
        const unsigned char* p = in + y * inRowBytes;
        unsigned char* q = out + y * outRowBytes;
        for (int x = 0; x < width; ++x, q += 4) {
            const std::uint32_t v =
                bitCount == 16 ? std::uint32_t(p[2 * x] | p[2 * x + 1] << 8) : Le32(p + 4 * x);
            q[0] = std::uint8_t(MaskedChannel(v, masks[2]));
            q[1] = std::uint8_t(MaskedChannel(v, masks[1]));
            q[2] = std::uint8_t(MaskedChannel(v, masks[0]));
            q[3] = std::uint8_t(MaskedChannel(v, masks[3]));
            anyAlpha = anyAlpha || q[3] != 0;
        }
    }
    return anyAlpha;
}

// The grid's pixels of uncompressed file rows (`pictureRows` of them, stored
// bottom-up unless `topDown`), written top row first. Bit fields with alpha
// (`alphaMasks`) are unpacked a kept row at a time; `anyAlpha` then answers
// for the kept rows, which is all the reduced picture shows.
bool PickRows(const unsigned char* in, std::int64_t inRowBytes, std::int64_t pictureRows,
              bool topDown, int bitCount, const std::uint32_t* alphaMasks, int width,
              const SampleGrid& grid, std::int64_t outRowBytes, unsigned char* out,
              bool& anyAlpha) {
    std::vector<unsigned char> unpacked;
    try {
        if (alphaMasks) unpacked.resize(std::size_t(width) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int j = 0; j < grid.Rows(); ++j) {
        const std::int64_t y = grid.rows[std::size_t(j)];
        const std::int64_t fileRow = topDown ? y : pictureRows - 1 - y;
        const unsigned char* row = in + fileRow * inRowBytes;
        unsigned char* target = out + j * outRowBytes;
        if (alphaMasks) {
            if (UnpackAlphaBitFields(row, inRowBytes, bitCount, alphaMasks, width, 1, 0,
                                     unpacked.data()))
                anyAlpha = true;
            PickPixels(unpacked.data(), 32, grid.columns, target);
        } else {
            PickPixels(row, bitCount, grid.columns, target);
        }
    }
    return true;
}
}  // namespace

bool DecodeBmp(const unsigned char* data, std::size_t size, TQImage2& image) {
    return DecodeBmpReduced(data, size, image, ImageReduction::Whole());
}

bool DecodeBmpReduced(const unsigned char* data, std::size_t size, TQImage2& image,
                      const ImageReduction& reduction) {
    ClearImageError();
    image.Empty();
    image.SetHasAlpha(false);
    image.SetTransparentColour(kNoColour);
    if (!data || size < kFileHeaderBytes + 4) return Fail("shorter than its headers");
    if (data[0] != 'B' || data[1] != 'M') return Fail("no BM signature");
    const std::uint32_t offBits = Le32(data + 10);
    const unsigned char* h = data + kFileHeaderBytes;
    BmpInfo bi;
    const char* why = nullptr;
    if (!ReadBmpInfo(h, size - kFileHeaderBytes, bi, &why)) return Fail(why);

    const std::int32_t width = bi.width;
    const std::int32_t height = bi.height;
    const int bitCount = bi.bitCount;
    const std::uint32_t compression = bi.compression;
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
    const bool bitFields = compression == BI_BITFIELDS;
    // Only an alpha mask that comes with bit fields is read; with BI_RGB the
    // fourth byte stays what it is for a 40-byte header.
    const bool alphaFields = bitFields && bi.masks[3] != 0;

    // Colour table (or, for bit fields behind a 40-byte header, the three
    // masks) behind the info header.
    const std::int64_t tableEntries = bitCount <= 8 ? std::int64_t(1) << bitCount : 0;
    std::int64_t fileEntries = bitCount <= 8 ? (bi.clrUsed ? bi.clrUsed : tableEntries) : 0;
    if (fileEntries > tableEntries) return Fail("more colours than the bit count allows");
    const std::int64_t tableAt = std::int64_t(kFileHeaderBytes) + bi.headerBytes;
    // A core header gives no colour count: writers that keep the table
    // shorter than the bit count allows say so only by where the rows begin.
    if (bi.entryBytes == 3 && offBits >= tableAt)
        fileEntries = std::min<std::int64_t>(fileEntries, (offBits - tableAt) / 3);
    const bool masksBehind = bitFields && !bi.masksInHeader;
    const std::int64_t tableInFile = masksBehind ? 12 : fileEntries * bi.entryBytes;
    if (tableAt + tableInFile > std::int64_t(size)) return Fail("colour table runs past the end");

    const std::int64_t rowBytes = TQDIBBuffer::RowBytesFor(width, bitCount);
    const std::int64_t pixelBytes = rowBytes * rows;
    if (pixelBytes > kMaxImageBytes) return Fail("larger than the image limits");
    if (offBits < tableAt || offBits > size) return Fail("pixel offset outside the file");
    const std::int64_t available = std::int64_t(size) - offBits;
    std::int64_t encodedBytes = pixelBytes;
    if (rle) {
        encodedBytes = bi.sizeImage ? bi.sizeImage : available;
        if (encodedBytes > available) return Fail("run-length data runs past the end");
    } else if (pixelBytes > available) {
        return Fail("pixel rows run past the end");
    }

    // Uncompressed rows can be picked from the file; run-length coded ones
    // only exist once expanded, so those are thinned after a whole decode.
    const SampleGrid grid = reduction.GridFor(width, int(rows));
    if (!grid.Whole() && rle) {
        TQImage2 whole;
        if (!DecodeBmpReduced(data, size, whole, ImageReduction::Whole())) return false;
        if (!SampleImage(whole, grid, image)) return Fail("out of memory");
        return true;
    }
    const bool sampled = !grid.Whole();
    const std::int32_t outWidth = sampled ? grid.Width() : width;
    const std::int64_t outRows = sampled ? grid.Rows() : rows;

    // The DIB in memory: 40-byte header, full colour table (or masks), rows.
    // Bit fields with alpha become plain 32-bit rows.
    const int dibBits = alphaFields ? 32 : bitCount;
    const std::int64_t dibRowBytes = TQDIBBuffer::RowBytesFor(outWidth, dibBits);
    const std::int64_t dibPixelBytes = dibRowBytes * outRows;
    if (dibPixelBytes > kMaxImageBytes) return Fail("larger than the image limits");
    const bool dibMasks = bitFields && !alphaFields;
    const std::int64_t headerBytes = kInfoHeaderBytes + (dibMasks ? 12 : tableEntries * 4);
    unsigned char* block = nullptr;
    try {
        block = new unsigned char[std::size_t(headerBytes + dibPixelBytes)];
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    }
    std::memset(block, 0, std::size_t(headerBytes + dibPixelBytes));
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    BITMAPINFOHEADER& dib = info->bmiHeader;
    if (bi.headerBytes >= kInfoHeaderBytes) {
        std::memcpy(&dib, h, kInfoHeaderBytes);
    } else {
        dib.biWidth = width;
        dib.biHeight = height;
        dib.biPlanes = 1;
        dib.biBitCount = WORD(bitCount);
    }
    dib.biSize = kInfoHeaderBytes;
    if (sampled) {
        dib.biWidth = outWidth;
        dib.biHeight = -std::int32_t(outRows);  // picked top row first
    }
    dib.biClrUsed = 0;
    dib.biClrImportant = 0;
    dib.biSizeImage = DWORD(dibPixelBytes);
    unsigned char* table = block + kInfoHeaderBytes;
    if (masksBehind) {
        std::memcpy(table, data + tableAt, 12);
    } else if (dibMasks) {
        for (int i = 0; i < 3; ++i)
            for (int b = 0; b < 4; ++b) table[4 * i + b] = std::uint8_t(bi.masks[i] >> (8 * b));
    } else if (bi.entryBytes == 4) {
        std::memcpy(table, data + tableAt, std::size_t(tableInFile));
    } else {
        for (std::int64_t i = 0; i < fileEntries; ++i)
            std::memcpy(table + 4 * i, data + tableAt + 3 * i, 3);
    }
    unsigned char* pixels = block + headerBytes;
    const unsigned char* encoded = data + offBits;
    bool hasAlpha = false;
    if (rle) {
        dib.biCompression = BI_RGB;
        ExpandRle(encoded, encoded + encodedBytes, bitCount, width, int(rows), rowBytes, pixels);
    } else if (sampled) {
        if (alphaFields) {
            dib.biCompression = BI_RGB;
            dib.biBitCount = 32;
        }
        if (!PickRows(encoded, rowBytes, rows, height < 0, bitCount,
                      alphaFields ? bi.masks : nullptr, width, grid, dibRowBytes, pixels,
                      hasAlpha)) {
            delete[] block;
            return Fail("out of memory");
        }
    } else if (alphaFields) {
        dib.biCompression = BI_RGB;
        dib.biBitCount = 32;
        hasAlpha = UnpackAlphaBitFields(encoded, rowBytes, bitCount, bi.masks, width, rows,
                                        dibRowBytes, pixels);
    } else {
        std::memcpy(pixels, encoded, std::size_t(pixelBytes));
    }
    image.AttachInfo(info);
    image.SetHasAlpha(hasAlpha);
    if (!image.IsTopDown()) image.FlipOrientation();
    return true;
}
