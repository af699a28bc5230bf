/*
 * Holds the checks every fuzz target runs after a decode. FuzzFailure reports a broken check and
 * aborts. ReadAllRows tests a buffer's header arithmetic against its rows, then sums the colour
 * table and rows into a volatile, so each byte is really read where the sanitizers can see it.
 * TouchImage adds the loaders' promises and, for small pictures, three conversions, each read back
 * with ReadAllRows. CheckReducedDecodes decodes the same bytes under two reductions and, once the
 * whole picture has loaded, hands each result to CheckSameSampling; CheckRefusal holds every
 * failed result to the same rules.
 */
#include "FuzzSupport.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SampleGrid.h"
#include "TQImage2.h"

namespace {
// Pictures larger than this have only their first and last rows read: the
// sanitizers guard the ends of an allocation, and reading megabytes per input
// would slow the fuzzer without checking anything more.
constexpr std::int64_t kReadEveryRowBytes = std::int64_t(1) << 18;
// Conversions are tried up to this many pixels (128 x 128). They do not branch
// on the size beyond that, and with coverage tracing on every comparison
// converting a megapixel three times cost more than decoding it.
constexpr std::int64_t kConvertPixels = std::int64_t(1) << 14;

// Storing each sum here keeps the compiler from dropping reads whose only purpose is the
// sanitizers' bounds check.
volatile unsigned sink;

unsigned Sum(const unsigned char* p, std::size_t n) {
    unsigned s = 0;
    for (std::size_t i = 0; i < n; ++i) s += p[i];
    return s;
}

// The only bit counts ReadAllRows accepts for a row; any other value fails the check.
bool SupportedBitCount(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}
}  // namespace

void FuzzFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    // The message is flushed before abort, so it comes ahead of the crash report.
    std::fflush(stderr);
    std::abort();
}

void ReadAllRows(const TQDIBBuffer& buffer) {
    FUZZ_CHECK(!buffer.IsEmpty() && buffer.bits != nullptr);
    const int width = buffer.Width(), rows = buffer.Rows(), bitCount = buffer.BitCount();
    FUZZ_CHECK(width > 0 && rows > 0);
    FUZZ_CHECK(SupportedBitCount(bitCount));
    FUZZ_CHECK(buffer.rowBytes == TQDIBBuffer::RowBytesFor(width, bitCount));
    FUZZ_CHECK(buffer.imageSize == std::int64_t(buffer.rowBytes) * rows);
    if (buffer.packed) {
        const auto* start = reinterpret_cast<const unsigned char*>(buffer.info);
        // A packed block keeps header, colour table and rows in one allocation, so the rows must
        // start exactly HeaderSize bytes past info.
        FUZZ_CHECK(buffer.bits == start + TQDIBBuffer::HeaderSize(buffer.info->bmiHeader));
    }
    unsigned s = Sum(reinterpret_cast<const unsigned char*>(buffer.ColourTable()),
                     std::size_t(buffer.ColourCount()) * sizeof(RGBQUAD));
    // With the limit at 2^18 bytes, a picture with 4096-byte rows is read whole up to 64 rows
    // (exactly 262,144 bytes); at 65 rows only its first and last rows are read.
    const bool everyRow = std::int64_t(buffer.rowBytes) * rows <= kReadEveryRowBytes;
    for (int y = 0; y < rows; ++y) {
        if (!everyRow && y != 0 && y != rows - 1) continue;
        const unsigned char* row = buffer.RowAddress(y);
        FUZZ_CHECK(row != nullptr);
        s += Sum(row, std::size_t(buffer.rowBytes));
    }
    // Rows outside 0 to rows - 1 must give null rather than an address.
    FUZZ_CHECK(buffer.RowAddress(-1) == nullptr && buffer.RowAddress(rows) == nullptr);
    sink = s;
}

void TouchImage(const TQImage2& image) {
    ReadAllRows(image);
    FUZZ_CHECK(image.Height() > 0);
    FUZZ_CHECK(!image.HasAlpha() || image.BitCount() == 32);
    const TQColour transparent = image.TransparentColour();
    // The low byte holds the index, which must lie inside the colour table, and only pictures of 8
    // bits or fewer may carry an index.
    if (IsPaletteIndex(transparent))
        FUZZ_CHECK(image.BitCount() <= 8 && (transparent & 0xFF) < image.ColourCount());

    const int width = image.Width(), rows = image.Rows();
    // A 128 x 128 picture (16,384 pixels) is still converted; 129 x 128 is not.
    if (std::int64_t(width) * rows > kConvertPixels) return;
    TQImage2 copy;
    FUZZ_CHECK(copy.ConvertTo(24, &image, nullptr));
    ReadAllRows(copy);
    FUZZ_CHECK(copy.ConvertTo(8, &image, nullptr));
    ReadAllRows(copy);
    // The scaled size is never below 1 x 1: a 10 x 7 picture goes to 4 x 4, a 1 x 1 one to 1 x 1.
    FUZZ_CHECK(copy.ConvertTo(width / 3 + 1, rows / 2 + 1, 32, &image, nullptr));
    ReadAllRows(copy);
}

std::vector<std::uint8_t> WithPngChecksumsRepaired(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    static const std::uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    // Input that is not a PNG is returned as an unchanged copy.
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data)) return bytes;
    // Chunks follow the signature: length, type, data, checksum of type and data.
    std::size_t at = 8;
    // Checking at <= size first keeps size - at from wrapping; each chunk needs at least 12 bytes
    // for length, type and checksum.
    while (at <= size && size - at >= 12) {
        const std::size_t length = be32(at);
        // A chunk whose data would overrun the input ends the loop, and the bytes after it keep
        // their checksums: with 25 bytes left, a length of 13 fits and 14 does not.
        if (length > size - at - 12) break;
        // The checksum covers the type and the data, length + 4 bytes from at + 4, and is written
        // big-endian right after the data.
        const uLong crc = crc32(crc32(0, nullptr, 0), bytes.data() + at + 4, uInt(length + 4));
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

void CheckSameSampling(const TQImage2& whole, const ImageReduction& reduction,
                       const TQImage2& reduced) {
    TQImage2 expected;
    FUZZ_CHECK(SampleImage(whole, reduction.GridFor(whole.Width(), whole.Rows()), expected));
    FUZZ_CHECK(reduced.Width() == expected.Width() && reduced.Rows() == expected.Rows());
    FUZZ_CHECK(reduced.BitCount() == expected.BitCount());
    FUZZ_CHECK(reduced.TransparentColour() == expected.TransparentColour());
    FUZZ_CHECK(reduced.ColourCount() == expected.ColourCount());
    // Entries are compared on red, green and blue only; rgbReserved may differ.
    FUZZ_CHECK(std::equal(reduced.ColourTable(), reduced.ColourTable() + reduced.ColourCount(),
                          expected.ColourTable(), [](const RGBQUAD& a, const RGBQUAD& b) {
                              return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen &&
                                     a.rgbBlue == b.rgbBlue;
                          }));
    // Only the bytes a row's pixels fill are compared, so padding is skipped; for 13 pixels of 1
    // bit this gives 1 byte, leaving the last 5 pixels uncompared.
    const std::size_t used = std::size_t(expected.Width()) * std::size_t(expected.BitCount()) / 8;
    for (int y = 0; y < expected.Rows(); ++y)
        FUZZ_CHECK(std::equal(expected.RowAddress(y), expected.RowAddress(y) + used,
                              reduced.RowAddress(y)));
}

void CheckReducedDecodes(const std::uint8_t* data, std::size_t size, ImageFormat format,
                         const TQImage2& whole, bool wholeLoaded) {
    // A stretch to a thumbnail, and a fit that keeps every k-th pixel.
    const ImageReduction reductions[] = {ImageReduction::ToStretch(7, 5),
                                         ImageReduction::ToFit(3, 3)};
    const ImageRequest request = ImageRequest::FromMemory(data, size, format);
    for (const ImageReduction& reduction : reductions) {
        TQImage2 reduced;
        const ImageResult result = DecodeImage(request.Reduced(reduction), reduced);
        // A reduced decode may fail only when the whole decode failed as well.
        FUZZ_CHECK(result.Ok() || !wholeLoaded);
        if (!result.Ok()) {
            FUZZ_CHECK(reduced.IsEmpty());
            CheckRefusal(result);
            continue;
        }
        TouchImage(reduced);
        if (wholeLoaded) CheckSameSampling(whole, reduction, reduced);
    }
}

void CheckRefusal(const ImageResult& result) {
    FUZZ_CHECK(!result.Ok());
    FUZZ_CHECK(!result.message.empty());
    FUZZ_CHECK(LastImageError() == result.message);
    // When a library supplied words, they must appear inside the message.
    FUZZ_CHECK(result.libraryMessage.empty() ||
               result.message.find(result.libraryMessage) != std::string::npos);
    // A BMP refusal must never carry a library message.
    FUZZ_CHECK(result.format != ImageFormat::kBmp || result.libraryMessage.empty());
}
