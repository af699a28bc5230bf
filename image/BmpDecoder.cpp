// BMP files: a 14-byte file header, an info header (BmpInfo.h), a colour table
// and rows, optionally run-length coded (8 or 4 bits). Every field is checked
// against the file's real size and the request's limits before it is used.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "BmpInfo.h"
#include "ImageDecoders.h"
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

// The DIB built in memory: the 40-byte header and the largest colour table
// (or the three masks), laid out as a BITMAPINFO.
struct DibHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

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

bool DecodeBmpPicture(const EncodedPicture& in, TQImage2& image, DecodeFailure& failure) {
    auto fail = [&failure](ImageError kind, const char* why) {
        failure.Set(kind, why);
        return false;
    };
    const unsigned char* data = in.data;
    const std::size_t size = in.size;
    image.Empty();
    image.SetHasAlpha(false);
    image.SetTransparentColour(kNoColour);
    if (!data || size < kFileHeaderBytes + 4)
        return fail(ImageError::kTruncated, "shorter than its headers");
    if (data[0] != 'B' || data[1] != 'M') return fail(ImageError::kBadSignature, "no BM signature");
    const std::uint32_t offBits = Le32(data + 10);
    const unsigned char* h = data + kFileHeaderBytes;
    BmpInfo bi;
    const char* why = nullptr;
    const ImageError infoError = ReadBmpInfo(h, size - kFileHeaderBytes, bi, &why);
    if (infoError != ImageError::kNone) return fail(infoError, why);

    const std::int32_t width = bi.width;
    const std::int32_t height = bi.height;
    const int bitCount = bi.bitCount;
    const std::uint32_t compression = bi.compression;
    const std::int64_t rows = std::abs(std::int64_t(height));

    if (width <= 0 || height == 0) return fail(ImageError::kUnsupported, "zero or negative size");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return fail(ImageError::kUnsupported, "unsupported bit count");
    PictureSize fileRows;
    if (CheckPictureSize(width, rows, bitCount, in.limits, &fileRows) != ImageError::kNone)
        return fail(ImageError::kOverLimit, "larger than the image limits");
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression == BI_RLE8 && bitCount != 8)
        return fail(ImageError::kUnsupported, "RLE8 needs 8 bits");
    if (compression == BI_RLE4 && bitCount != 4)
        return fail(ImageError::kUnsupported, "RLE4 needs 4 bits");
    if (rle && height < 0)
        return fail(ImageError::kUnsupported, "run-length rows must be bottom-up");
    if (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32)
        return fail(ImageError::kUnsupported, "bit fields need 16 or 32 bits");
    if (compression != BI_RGB && compression != BI_BITFIELDS && !rle)
        return fail(ImageError::kUnsupported, "unsupported compression");
    const bool bitFields = compression == BI_BITFIELDS;
    // Only an alpha mask that comes with bit fields is read; with BI_RGB the
    // fourth byte stays what it is for a 40-byte header.
    const bool alphaFields = bitFields && bi.masks[3] != 0;

    // Colour table (or, for bit fields behind a 40-byte header, the three
    // masks) behind the info header.
    const std::int64_t tableEntries = bitCount <= 8 ? std::int64_t(1) << bitCount : 0;
    std::int64_t fileEntries = bitCount <= 8 ? (bi.clrUsed ? bi.clrUsed : tableEntries) : 0;
    if (fileEntries > tableEntries)
        return fail(ImageError::kUnsupported, "more colours than the bit count allows");
    const std::int64_t tableAt = std::int64_t(kFileHeaderBytes) + bi.headerBytes;
    // A core header gives no colour count: writers that keep the table
    // shorter than the bit count allows say so only by where the rows begin.
    if (bi.entryBytes == 3 && offBits >= tableAt)
        fileEntries = std::min<std::int64_t>(fileEntries, (offBits - tableAt) / 3);
    const bool masksBehind = bitFields && !bi.masksInHeader;
    const std::int64_t tableInFile = masksBehind ? 12 : fileEntries * bi.entryBytes;
    if (tableAt + tableInFile > std::int64_t(size))
        return fail(ImageError::kTruncated, "colour table runs past the end");

    const std::int64_t rowBytes = fileRows.rowBytes;
    const std::int64_t pixelBytes = fileRows.bytes;
    if (offBits < tableAt) return fail(ImageError::kUnsupported, "pixel offset inside the headers");
    if (offBits > size) return fail(ImageError::kTruncated, "pixel offset past the end");
    const std::int64_t available = std::int64_t(size) - offBits;
    std::int64_t encodedBytes = pixelBytes;
    if (rle) {
        encodedBytes = bi.sizeImage ? bi.sizeImage : available;
        if (encodedBytes > available)
            return fail(ImageError::kTruncated, "run-length data runs past the end");
    } else if (pixelBytes > available) {
        return fail(ImageError::kTruncated, "pixel rows run past the end");
    }

    // Uncompressed rows can be picked from the file; run-length coded ones
    // only exist once expanded, so those are thinned after a whole decode.
    const SampleGrid grid = in.reduction.GridFor(width, int(rows));
    if (!grid.Whole() && rle) {
        const ImageReduction whole;
        TQImage2 picture;
        if (!DecodeBmpPicture({data, size, whole, in.limits}, picture, failure)) return false;
        if (!SampleImage(picture, grid, image))
            return fail(ImageError::kOutOfMemory, "out of memory");
        return true;
    }
    const bool sampled = !grid.Whole();
    const std::int32_t outWidth = sampled ? grid.Width() : width;
    const std::int64_t outRows = sampled ? grid.Rows() : rows;

    // The DIB in memory: 40-byte header, full colour table (or masks), rows.
    // Bit fields with alpha become plain 32-bit rows.
    const int dibBits = alphaFields ? 32 : bitCount;
    PictureSize dibRows;
    if (CheckPictureSize(outWidth, outRows, dibBits, in.limits, &dibRows) != ImageError::kNone)
        return fail(ImageError::kOverLimit, "larger than the image limits");
    const bool dibMasks = bitFields && !alphaFields;
    DibHeader header{};
    BITMAPINFOHEADER& dib = header.header;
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
    if (rle || alphaFields) dib.biCompression = BI_RGB;
    dib.biBitCount = WORD(dibBits);
    dib.biClrUsed = 0;
    dib.biClrImportant = 0;
    dib.biSizeImage = DWORD(dibRows.bytes);
    auto* table = reinterpret_cast<unsigned char*>(header.colours);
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
    // The image owns its rows from here on: a failure below leaves it to be
    // emptied, nothing to give back by hand.
    try {
        image.CreateFromHeader(reinterpret_cast<const BITMAPINFO*>(&header));
    } catch (const std::bad_alloc&) {
        return fail(ImageError::kOutOfMemory, "out of memory");
    }
    unsigned char* pixels = image.bits;
    const unsigned char* encoded = data + offBits;
    bool hasAlpha = false;
    if (rle) {
        ExpandRle(encoded, encoded + encodedBytes, bitCount, width, int(rows), rowBytes, pixels);
    } else if (sampled) {
        if (!PickRows(encoded, rowBytes, rows, height < 0, bitCount,
                      alphaFields ? bi.masks : nullptr, width, grid, dibRows.rowBytes, pixels,
                      hasAlpha)) {
            image.Empty();
            return fail(ImageError::kOutOfMemory, "out of memory");
        }
    } else if (alphaFields) {
        hasAlpha = UnpackAlphaBitFields(encoded, rowBytes, bitCount, bi.masks, width, rows,
                                        dibRows.rowBytes, pixels);
    } else {
        std::memcpy(pixels, encoded, std::size_t(pixelBytes));
    }
    image.SetHasAlpha(hasAlpha);
    if (!image.IsTopDown()) image.FlipOrientation();
    return true;
}
