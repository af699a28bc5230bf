// SampleGrid: the columns and rows of a picture that a reduced copy keeps,
// and the copying of those pixels in the picture's own format (palette
// indexes stay indexes, bit fields stay bit fields), so that a reduced picture
// converts exactly as the same pixels of the whole one would.
//
// Column i of the reduced picture is source column columns[i], row j is source
// row rows[j] (0 = top); both lists are non-decreasing. An empty grid keeps
// the picture whole.
#pragma once

#include <cstdint>
#include <vector>

class TQDIBBuffer;
class TQImage2;

struct SampleGrid {
    std::vector<std::int32_t> columns;
    std::vector<std::int32_t> rows;

    bool Whole() const { return columns.empty() || rows.empty(); }
    int Width() const { return int(columns.size()); }
    int Rows() const { return int(rows.size()); }

    // Every k-th column and row from the first: ceil(width / k) x ceil(height / k)
    // pixels. Whole for k <= 1.
    static SampleGrid Every(int k, int width, int height);
    // The pixels a nearest-neighbour stretch to targetWidth x targetHeight
    // reads (ConvertTo's rule: target i takes source i * size / target size).
    // An axis the target is not smaller on keeps all its pixels; whole when
    // neither axis shrinks.
    static SampleGrid ForStretch(int width, int height, int targetWidth, int targetHeight);
};

// Copies in[columns[i]] to out[i] for every i, pixels of `bitCount` bits
// (1, 2, 4, 8, 16, 24 or 32); sub-byte pixels are packed from the high bits.
void PickPixels(const unsigned char* in, int bitCount, const std::vector<std::int32_t>& columns,
                unsigned char* out);

// A new, zeroed, top-down picture of the grid's size with `like`'s header,
// colour table or masks. False when out of memory or out of the image limits.
bool CreateSampledLike(const TQDIBBuffer& like, const SampleGrid& grid, TQDIBBuffer& out);

// `out` becomes the grid's pixels of `source` (which the grid must fit), with
// its transparent colour and alpha flag. A whole grid copies everything.
bool SampleImage(const TQImage2& source, const SampleGrid& grid, TQImage2& out);
