/*
 * Builds the lists of source columns and rows that a reduced picture keeps, and copies those
 * pixels into a new picture of the same format. Every and ForStretch fill a SampleGrid.
 * SampleImage then checks that the grid fits the source, has CreateSampledLike allocate a zeroed
 * top-down picture with the source's header and colour table, and calls PickPixels once per kept
 * row to gather the kept columns. A grid with an empty list makes SampleImage copy the picture
 * whole instead.
 */
#include "SampleGrid.h"

#include <cstring>
#include <new>

#include "ImageLimits.h"
#include "TQImage2.h"

namespace {
std::vector<std::int32_t> Identity(int count) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) v[std::size_t(i)] = i;
    return v;
}

// Target index i takes source index i * size / target, multiplied in 64 bits so that the product
// cannot overflow int. For example, size 10 and target 4 give 0, 2, 5, 7. A target that is not
// smaller keeps every index.
std::vector<std::int32_t> Stretched(int size, int target) {
    if (target >= size) return Identity(size);
    std::vector<std::int32_t> v(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i)
        v[std::size_t(i)] = std::int32_t(std::int64_t(i) * size / target);
    return v;
}
}  // namespace

// The division rounds up, so the last partial step still gets a sample: width 10 with k 3 keeps
// columns 0, 3, 6, 9. k <= 1 or an empty picture returns empty lists, which Whole() reads as
// keeping everything.
SampleGrid SampleGrid::Every(int k, int width, int height) {
    SampleGrid grid;
    if (k <= 1 || width <= 0 || height <= 0) return grid;
    grid.columns.resize(std::size_t((width + k - 1) / k));
    grid.rows.resize(std::size_t((height + k - 1) / k));
    for (std::size_t i = 0; i < grid.columns.size(); ++i) grid.columns[i] = std::int32_t(i * k);
    for (std::size_t j = 0; j < grid.rows.size(); ++j) grid.rows[j] = std::int32_t(j * k);
    return grid;
}

SampleGrid SampleGrid::ForStretch(int width, int height, int targetWidth, int targetHeight) {
    SampleGrid grid;
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return grid;
    // When only one axis shrinks, the other still gets a full identity list, because one empty
    // list alone would make the whole grid Whole().
    if (targetWidth >= width && targetHeight >= height) return grid;
    grid.columns = Stretched(width, targetWidth);
    grid.rows = Stretched(height, targetHeight);
    return grid;
}

// Sub-byte pixel x lives in byte x / perByte, shifted right by 8 - bitCount * (x % perByte + 1),
// so the leftmost pixel is in the high bits. For example, 4-bit pixel 3 is byte 1 at shift 0. Any
// bit count not listed leaves `out` untouched.
void PickPixels(const unsigned char* in, int bitCount, const std::vector<std::int32_t>& columns,
                unsigned char* out) {
    const std::size_t n = columns.size();
    switch (bitCount) {
        case 8:
            for (std::size_t i = 0; i < n; ++i) out[i] = in[columns[i]];
            break;
        case 16:
        case 24:
        case 32: {
            const std::size_t bytes = std::size_t(bitCount / 8);
            for (std::size_t i = 0; i < n; ++i)
                std::memcpy(out + i * bytes, in + std::size_t(columns[i]) * bytes, bytes);
            break;
        }
        case 1:
        case 2:
        case 4: {
            const int perByte = 8 / bitCount;
            const unsigned mask = (1u << bitCount) - 1;
            // The ceil(n / perByte) output bytes must start at zero because each value is ORed
            // into place rather than stored.
            std::memset(out, 0, (n + std::size_t(perByte) - 1) / std::size_t(perByte));
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t x = std::size_t(columns[i]);
                const int from = 8 - bitCount * int(x % std::size_t(perByte) + 1);
                const int to = 8 - bitCount * int(i % std::size_t(perByte) + 1);
                const unsigned value = (in[x / std::size_t(perByte)] >> from) & mask;
                out[i / std::size_t(perByte)] |= std::uint8_t(value << to);
            }
            break;
        }
        default: break;
    }
}

// The size is checked against kMaxImageBytes before anything is allocated. The copied header
// carries the colour table or masks, and a negative height marks the result top-down. Allocation
// happens inside the try block, both for the header vector and inside CreateFromHeader, so running
// out of memory returns false with `out` emptied.
bool CreateSampledLike(const TQDIBBuffer& like, const SampleGrid& grid, TQDIBBuffer& out) {
    if (like.IsEmpty() || grid.Whole()) return false;
    const int bitCount = like.BitCount();
    if (TQDIBBuffer::RowBytesFor(grid.Width(), bitCount) * grid.Rows() > kMaxImageBytes)
        return false;
    const int headerBytes = TQDIBBuffer::HeaderSize(like.info->bmiHeader);
    try {
        std::vector<unsigned char> header(static_cast<std::size_t>(headerBytes));
        std::memcpy(header.data(), like.info, header.size());
        auto* h = reinterpret_cast<BITMAPINFO*>(header.data());
        h->bmiHeader.biWidth = grid.Width();
        h->bmiHeader.biHeight = -grid.Rows();
        h->bmiHeader.biSizeImage =
            DWORD(TQDIBBuffer::RowBytesFor(grid.Width(), bitCount) * grid.Rows());
        out.CreateFromHeader(h);
    } catch (const std::bad_alloc&) {
        out.Empty();
        return false;
    }
    return !out.IsEmpty();
}

bool SampleImage(const TQImage2& source, const SampleGrid& grid, TQImage2& out) {
    out.Empty();
    if (source.IsEmpty()) return false;
    // Whole means an exact copy: the same header, and imageSize bytes of pixels.
    if (grid.Whole()) {
        out.CreateFromHeader(source.info);
        if (out.IsEmpty()) return false;
        std::memcpy(out.bits, source.bits, std::size_t(source.imageSize));
    } else {
        // Both lists are non-decreasing, so checking their last entries bounds every entry.
        if (grid.columns.back() >= source.Width() || grid.rows.back() >= source.Rows())
            return false;
        if (!CreateSampledLike(source, grid, out)) return false;
        for (int j = 0; j < grid.Rows(); ++j)
            PickPixels(source.RowAddress(grid.rows[std::size_t(j)]), source.BitCount(),
                       grid.columns, out.RowAddress(j));
    }
    out.SetTransparentColour(source.TransparentColour());
    out.SetHasAlpha(source.HasAlpha());
    return true;
}
