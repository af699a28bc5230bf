/*
 * Maps gradient handles to client pixels inside an area inset by the margin: position runs left to
 * right and opacity bottom to top. On that mapping sit hit testing, the selected handle, dragging,
 * the polyline and the alpha strip. A drag keeps dragIndex_, anchor_ and press_ from BeginDrag
 * until the drag ends, and DragTo moves the handle by the pointer's travel since the press.
 * SetScale gives the pixel sizes for the margin, pick square and checker.
 */
#include "GradientControlModel.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "TQImage2.h"

namespace {
// A pixel offset of `extent` x `fraction`, rounded half up. A stored record
// is used as found, so a fraction may be anything: NaN counts as 0 and the
// result stays inside a range that cannot overflow.
int Offset(int extent, double fraction) {
    if (std::isnan(fraction)) return 0;
    // For example, extent 100 and fraction 0.255 give 25.5 + 0.5 = 26.
    const double v = double(extent) * fraction + 0.5;
    if (v < -1e6) return -1000000;
    if (v > 1e6) return 1000000;
    return static_cast<int>(std::trunc(v));
}

// A collapsed area gives 0 instead of a division by zero.
double Ratio(int numerator, int denominator) {
    return denominator != 0 ? double(numerator) / double(denominator) : 0.0;
}

constexpr TQColour kCheckerLight = 0x00FFFFFF;
constexpr TQColour kCheckerDark = 0x00C0C0C0;
}  // namespace

GradientControlModel::GradientControlModel() {
    // A gradient starts with one handle at each end: opacity 0 at position 0 and opacity 1 at
    // position 1.
    gradient_.handleCount = 2;
    gradient_.handles[0] = {0.0, 0.0};
    gradient_.handles[1] = {1.0, 1.0};
}

void GradientControlModel::SetScale(const DisplayScale& scale) {
    margin_ = scale.Px(kMargin);
    pickHalf_ = scale.Px(kPickHalf);
    checkerSquare_ = scale.Px(kCheckerSquare);
}

void GradientControlModel::SetClientSize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
}

TQRect GradientControlModel::HandleArea() const {
    return TQRect{margin_, margin_, width_ - margin_, height_ - margin_};
}

GradientPoint GradientControlModel::HandleToPoint(const GradientHandle& handle) const {
    const TQRect a = HandleArea();
    // y counts up from the area's bottom. For example, margin 4 and height 104 give an area from 4
    // to 100; opacity 0.5 lands at 100 - 48 = 52.
    return {a.left + Offset(a.Width(), handle.position),
            a.bottom - Offset(a.Height(), handle.opacity)};
}

GradientHandle GradientControlModel::PointToHandle(GradientPoint p) const {
    const TQRect a = HandleArea();
    return {Ratio(p.x - a.left, a.Width()), Ratio(a.bottom - p.y, a.Height())};
}

int GradientControlModel::HandleAt(GradientPoint p) const {
    const int n = HandleCount();
    for (int i = 0; i < n; ++i) {
        const GradientPoint h = HandleToPoint(gradient_.handles[i]);
        // Each handle is hit within a square of pickHalf_ on each side, inclusive on the left and
        // top only. Where handles overlap, the lower index wins.
        if (p.x >= h.x - pickHalf_ && p.x < h.x + pickHalf_ && p.y >= h.y - pickHalf_ &&
            p.y < h.y + pickHalf_)
            return i;
    }
    return -1;
}

void GradientControlModel::SetGradient(const Gradient& gradient) {
    gradient_ = gradient;
    const int n = HandleCount();
    // Fewer handles pull the selection back to the last one, or to -1 when there are none.
    if (selected_ >= n) selected_ = n - 1;
}

void GradientControlModel::SetSelectedHandle(int index) {
    if (index < 0) index = 0;
    // With no handles the selection becomes -1.
    if (index >= HandleCount()) index = HandleCount() - 1;
    selected_ = index;
}

void GradientControlModel::ReverseGradient() {
    gradient_.Reverse();
    const int n = HandleCount();
    // Reversing mirrors the handle order, so the selection follows its handle to the mirrored
    // index.
    if (selected_ >= 0 && selected_ < n) selected_ = n - 1 - selected_;
}

int GradientControlModel::Press(GradientPoint p) {
    const int i = HandleAt(p);
    if (i >= 0) SetSelectedHandle(i);
    return i;
}

bool GradientControlModel::BeginDrag(GradientPoint press) {
    dragIndex_ = HandleAt(press);
    if (dragIndex_ < 0) return false;
    // The handle's own point at the press. The drag adds the pointer's travel to it, so a handle
    // grabbed off-centre does not jump.
    anchor_ = HandleToPoint(gradient_.handles[dragIndex_]);
    press_ = press;
    return true;
}

bool GradientControlModel::DragTo(GradientPoint current) {
    if (dragIndex_ < 0) return false;
    const GradientPoint target{anchor_.x + (current.x - press_.x),
                               anchor_.y + (current.y - press_.y)};
    // The handle may change its place in the order; the index SetHandle returns becomes the
    // dragged one.
    dragIndex_ = gradient_.SetHandle(dragIndex_, PointToHandle(target));
    return true;
}

bool GradientControlModel::ShowsMoveCursor(GradientPoint p) const {
    return !Dragging() && HandleAt(p) >= 0;
}

std::vector<GradientPoint> GradientControlModel::Polyline() const {
    std::vector<GradientPoint> points;
    const int n = HandleCount();
    if (n == 0) return points;
    // The line runs flat from the left edge at the first handle's opacity and on to the right edge
    // at the last handle's opacity.
    points.push_back(HandleToPoint({0.0, gradient_.handles[0].opacity}));
    for (int i = 0; i < n; ++i) points.push_back(HandleToPoint(gradient_.handles[i]));
    points.push_back(HandleToPoint({1.0, gradient_.handles[n - 1].opacity}));
    return points;
}

bool GradientControlModel::BuildStrip(TQImage2& strip) const {
    if (width_ <= 0 || height_ <= 0) {
        strip.Empty();
        return false;
    }
    // The existing image is reused only when it is 32-bit, top-down and the client size; otherwise
    // it is recreated.
    if (strip.IsEmpty() || strip.BitCount() != 32 || strip.Width() != width_ ||
        strip.Rows() != height_ || !strip.IsTopDown()) {
        strip.Empty();
        if (!strip.Create(width_, height_, 32, nullptr)) return false;
    }
    std::unique_ptr<std::uint8_t[]> table;
    gradient_.BuildOpacityTable(table, width_, 1.0, 0.0);
    for (int y = 0; y < height_; ++y) {
        unsigned char* row = strip.RowAddress(y);
        std::memset(row, 0, std::size_t(width_) * 4);
        // Colour bytes stay zero and byte 3 of each pixel holds that column's alpha.
        for (int x = 0; x < width_; ++x) row[x * 4 + 3] = table[x];  // black, alpha from the table
    }
    strip.SetHasAlpha(true);
    // Composes the strip over a light and grey checkerboard of checkerSquare_ squares; on failure
    // the strip is emptied.
    if (!strip.ComposeOverChecker(32, checkerSquare_, kCheckerLight, kCheckerDark, strip,
                                  nullptr)) {
        strip.Empty();
        return false;
    }
    return true;
}
