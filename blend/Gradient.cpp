/*
 * Keeps the gradient's handles sorted by position through adding, removing, setting and mirroring,
 * and turns them into an opacity lookup table. Every method first bounds the stored count with
 * UsedHandles, so a record holding a negative or oversized count is read as 0 or 16 handles.
 * BuildOpacityTable walks the gaps before, between and after the handles in order, filling each
 * table range with a ramp between the opacities at its ends.
 */
#include "Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
double Clamp01(double v) {
    if (!(v >= 0.0)) return 0.0;  // also NaN
    return v > 1.0 ? 1.0 : v;
}

// Table byte for a profile value, NaN and infinities included.
std::uint8_t OpacityByte(double g, double gain, double offset) {
    // Example: g = 1, gain = 2, offset = 0 gives (0.5 * 2 + 0.5) * 255 = 382.5, which the next
    // test holds at 255; g = 0.5 maps to (offset + 0.5) * 255 whatever the gain.
    const double v = ((g - 0.5) * gain + offset + 0.5) * 255.0;
    if (!(v > 0.0)) return 0;  // negative, zero or NaN
    if (v >= 255.0) return 255;
    return std::uint8_t(static_cast<int>(v));
}

// Where a position lands in a table of `size` entries, for segment ends.
long long TableIndex(double position, int size) {
    const double v = size * position;
    if (!(v > 0.0)) return 0;
    // A position of 1 or more gives `size` itself, an end just past the last entry; size 256 and
    // position 0.25 give 64.
    if (v >= double(size)) return size;
    return static_cast<long long>(v);
}
}  // namespace

int Gradient::UsedHandles() const {
    return std::clamp<int>(handleCount, 0, kMaxHandles);
}

int Gradient::AddHandle() {
    const int n = UsedHandles();
    if (n == 0) {
        handleCount = 1;
        handles[0] = {0.0, 0.0};
        return 0;
    }
    if (n == kMaxHandles) return 0;
    int best = 0;
    double bestWidth = -1.0;
    double bestLeft = 0, bestRight = 0, leftOpacity = 0, rightOpacity = 0;
    // Gap k runs from handle k-1 to handle k, gap 0 starting at 0 and gap n ending at 1; with
    // handles at 0 and 1 the widths are 0, 1, 0 and gap 1 wins.
    for (int k = 0; k <= n; ++k) {
        const double left = k == 0 ? 0.0 : handles[k - 1].position;
        const double right = k == n ? 1.0 : handles[k].position;
        const double width = right - left;
        if (width > bestWidth) {  // strictly wider: the first of equal gaps wins
            best = k;
            bestWidth = width;
            bestLeft = left;
            bestRight = right;
            // An edge gap borrows the nearest handle's opacity on its open side, so a handle added
            // there repeats that opacity.
            leftOpacity = k == 0 ? handles[0].opacity : handles[k - 1].opacity;
            rightOpacity = k == n ? handles[n - 1].opacity : handles[k].opacity;
        }
    }
    // Writing handles[n] stays inside the array because n is below 16 here.
    for (int i = n; i > best; --i) handles[i] = handles[i - 1];
    // With handles {0, 1} and {1, 0} this inserts {0.5, 0.5} at index 1.
    handles[best] = {(bestLeft + bestRight) * 0.5, (leftOpacity + rightOpacity) * 0.5};
    handleCount = n + 1;
    return best;
}

void Gradient::RemoveHandle(int index) {
    const int n = UsedHandles();
    if (index < 0 || index >= n) return;
    // The freed last slot keeps its old contents; only handleCount marks it unused.
    for (int i = index; i < n - 1; ++i) handles[i] = handles[i + 1];
    handleCount = n - 1;
}

int Gradient::SetHandle(int index, GradientHandle handle) {
    const int n = UsedHandles();
    if (index < 0 || index >= n) return 0;
    handles[index] = {Clamp01(handle.position), Clamp01(handle.opacity)};
    // Only one of the two loops moves the handle, as the others stay sorted; strict comparisons
    // leave a handle with an equal position where it is.
    while (index > 0 && handles[index].position < handles[index - 1].position) {
        std::swap(handles[index], handles[index - 1]);
        --index;
    }
    while (index < n - 1 && handles[index].position > handles[index + 1].position) {
        std::swap(handles[index], handles[index + 1]);
        ++index;
    }
    return index;
}

void Gradient::Reverse() {
    const int n = UsedHandles();
    for (int i = 0; i < n; ++i) handles[i].position = 1.0 - handles[i].position;
    std::reverse(handles, handles + n);
    // Mirrored sorted positions are sorted again; the stable sort only
    // matters for stored records that were not sorted to begin with.
    std::stable_sort(handles, handles + n, [](const GradientHandle& a, const GradientHandle& b) {
        return a.position < b.position;
    });
}

void Gradient::BuildOpacityTable(std::unique_ptr<std::uint8_t[]>& table, int size, double gain,
                                 double offset) const {
    const int entries = std::max(size, 0);
    // The value-initialised table is all zero, which is what an empty gradient or a zero size
    // leaves.
    table.reset(new std::uint8_t[std::size_t(entries)]());
    const int n = UsedHandles();
    if (n == 0) return;
    long long at = 0;
    for (int k = 0; k <= n; ++k) {
        const long long end = k < n ? TableIndex(handles[k].position, entries) : entries;
        const double start = k == 0 ? handles[0].opacity : handles[k - 1].opacity;
        // Segments 0 and n hold the first or last handle's opacity unchanged; in between, the ramp
        // runs from handle k-1 to handle k.
        const double stop = k == 0   ? handles[0].opacity
                            : k == n ? handles[n - 1].opacity
                                     : handles[k].opacity;
        // An empty or backward segment (equal or unsorted positions) is skipped and `at` never
        // moves back, so writes stay inside 0..entries.
        if (end <= at) continue;
        // Example: 256 entries, handles at 0.25 (opacity 1) and 0.75 (opacity 0): entries 0..63
        // hold 1, entries 64..191 step down by 1/128 from 1, entries 192..255 hold 0.
        const double step = (stop - start) / double(end - at);
        double g = start;
        for (long long i = at; i < end; ++i) {
            table[i] = OpacityByte(g, gain, offset);
            g += step;
        }
        at = end;
    }
}

void Gradient::ResetGradient() {
    handleCount = 2;
    handles[0] = {0.0, 1.0};
    handles[1] = {1.0, 0.0};
}
