// GradientControlModel: the state and arithmetic of the gradient strip
// control, without a window. It holds its own copy of a Gradient (the record
// is written by the page that owns the control), the selected handle, and the
// handle being dragged.
//
// Coordinates are client pixels of the control, right and bottom exclusive.
// The handles live in the handle area, the client rectangle less an 8-pixel
// margin on every side: position 0 at its left edge, 1 at its right edge,
// opacity 1 at its top and 0 at its bottom. The strip image covers the whole
// client rectangle, so it reaches an opacity a few pixels away from the
// handle drawn for it.
#pragma once

#include <vector>

#include "DisplayScale.h"
#include "Gradient.h"
#include "TQRect.h"

class TQImage2;

struct GradientPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GradientPoint& o) const { return x == o.x && y == o.y; }
};

class GradientControlModel {
public:
    // Measures at 96 DPI; SetScale gives the display's. A handle is picked
    // inside the square from (x - pick, y - pick) inclusive to (x + pick,
    // y + pick) exclusive around its point.
    static constexpr int kMargin = 8;
    static constexpr int kPickHalf = 4;
    static constexpr int kCheckerSquare = 10;

    // Two handles: (position 0, opacity 0) and (position 1, opacity 1).
    GradientControlModel();

    void SetScale(const DisplayScale& scale);
    int Margin() const { return margin_; }
    int PickHalf() const { return pickHalf_; }
    void SetClientSize(int width, int height);
    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    TQRect HandleArea() const;

    GradientPoint HandleToPoint(const GradientHandle& handle) const;
    // Not clamped; an area without width or height maps to 0 on that axis.
    GradientHandle PointToHandle(GradientPoint p) const;
    // The first handle, in index order, whose pick square holds `p`; -1 for none.
    int HandleAt(GradientPoint p) const;

    // Copies the whole gradient; the selection is pulled back to the last handle.
    void SetGradient(const Gradient& gradient);
    const Gradient& GetGradient() const { return gradient_; }
    int HandleCount() const { return gradient_.UsedHandles(); }

    int SelectedHandle() const { return selected_; }
    // Brought into 0 .. count - 1.
    void SetSelectedHandle(int index);
    // Mirrors the gradient; the selection follows its handle.
    void ReverseGradient();

    // The left button went down at `p`: selects the handle there. Returns its
    // index, or -1 (nothing changed) when there is none.
    int Press(GradientPoint p);
    // A drag began from `press`: the handle there is dragged from its own
    // point. Returns whether there is one.
    bool BeginDrag(GradientPoint press);
    // The pointer is at `current` during the drag: the dragged handle goes to
    // its start point moved by (current - press), clamped and re-sorted, and
    // keeps being dragged under its new index. False when no handle is dragged.
    bool DragTo(GradientPoint current);
    void EndDrag() { dragIndex_ = -1; }
    int DragIndex() const { return dragIndex_; }
    bool Dragging() const { return dragIndex_ >= 0; }

    // Whether the pointer at `p` shows the move cursor: over a handle while
    // no drag runs.
    bool ShowsMoveCursor(GradientPoint p) const;

    // The polyline through the handles: from position 0 at the first
    // handle's opacity, through every handle, to position 1 at the last one's.
    // Empty without handles.
    std::vector<GradientPoint> Polyline() const;

    // Fills `strip` (32 bits, client size) with the gradient as black of the
    // gradient's opacity over the 10-pixel white and light grey checkerboard.
    // False, with `strip` emptied, for an empty client area.
    bool BuildStrip(TQImage2& strip) const;

private:
    int margin_ = kMargin;
    int pickHalf_ = kPickHalf;
    int checkerSquare_ = kCheckerSquare;
    Gradient gradient_{};
    int width_ = 0;
    int height_ = 0;
    int selected_ = 0;
    int dragIndex_ = -1;
    GradientPoint anchor_;
    GradientPoint press_;
};
