#include "TQPSPreviewControl.h"

#include <cstddef>

#include "CheckerboardComposite.h"
#include "ControlDrawing.h"
#include "TQImage2.h"
#include "FilterPreviews.h"
#include "WindowDpi.h"

namespace {
// A 24-bit copy of a 32-bit image with its transparency shown over the
// checkerboard; false (nothing made) when memory is short.
bool ComposeOverCheckerboard(const TQImage2& image, const CheckerMeasures& measures,
                             TQImage2& out) {
    const int w = image.Width(), h = image.Rows();
    if (!out.Create(w, h, 24, nullptr)) return false;
    // Strides from the row addresses, so the checkerboard keeps the image's
    // own top-down coordinates whatever order the rows are stored in.
    const std::ptrdiff_t srcStride = h > 1 ? image.RowAddress(1) - image.RowAddress(0) : 0;
    const std::ptrdiff_t dstStride = h > 1 ? out.RowAddress(1) - out.RowAddress(0) : 0;
    checkerboard::Compose(image.RowAddress(0), srcStride, out.RowAddress(0), dstStride, w, h,
                          measures);
    return true;
}
}  // namespace

TQPSPreviewControl::TQPSPreviewControl(FilterPreviews* previews, int kind)
    : previews_(previews), kind_(kind) {
    // Panes are dragged: the press gives them the focus, for the wheel,
    // the keys and Escape.
    SetTakesFocusOnPress(true);
}

TQPSPreviewControl::~TQPSPreviewControl() {
    DestroyWindow();
}

const TQImage2* TQPSPreviewControl::PaneImage() const {
    if (!previews_) return nullptr;
    const TQImage2* image = nullptr;
    switch (kind_) {
        case kInputPane: image = previews_->GetInputPreview(); break;
        case kComparisonPane: image = previews_->GetComparisonPreview(); break;
        case kProcessedPane: image = previews_->GetProcessedPreview(); break;
        default: break;
    }
    return image && !image->IsEmpty() ? image : nullptr;
}

TQRect TQPSPreviewControl::PlacementRect() const {
    const TQImage2* image = PaneImage();
    if (!image || !m_hWnd) return TQRect{};
    return previews_->Viewport().Placement(ToTQRect(ClientRect()), image->Width(), image->Rows());
}

void TQPSPreviewControl::DrawPreview(HDC dc) {
    const RECT client = ClientRect();
    const TQImage2* image = PaneImage();
    const TQRect placement = PlacementRect();
    if (!image || placement.IsEmpty()) {
        FillSolid(dc, client, Scheme().face);
        return;
    }
    const TQImage2* shown = image;
    TQImage2 composed;
    // The preview is made at the pane's size, so its pixels are display pixels.
    if (image->BitCount() == 32 &&
        ComposeOverCheckerboard(*image, CheckerMeasures::At(ScaleOfWindow(m_hWnd)), composed))
        shown = &composed;
    shown->Draw(dc, placement, TQRect{0, 0, image->Width(), image->Rows()});
    TQRect bands[4];
    PreviewViewport::FaceBands(ToTQRect(client), placement, bands);
    for (const TQRect& band : bands)
        if (!band.IsEmpty()) FillSolid(dc, ToRECT(band), Scheme().face);
}

bool TQPSPreviewControl::OnPaint() {
    PaintDC paint(m_hWnd);
    if (paint.Get()) DrawPreview(paint);
    return true;
}

void TQPSPreviewControl::ShowArrow() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void TQPSPreviewControl::PanPressed() {
    NotifyParent(kButtonPressed);
    if (previews_) SetCursor(static_cast<HCURSOR>(previews_->GetDragCursor()));
}

void TQPSPreviewControl::PanClicked() {
    ClickParent();
    ShowArrow();
}

void TQPSPreviewControl::PanStarted(POINT anchor) {
    NotifyParent(kDragStarted);
    anchor_ = anchor;
    if (previews_) dragView_ = previews_->GetViewRect();
}

void TQPSPreviewControl::PanMoved(POINT p) {
    if (!previews_) return;
    std::int32_t dx = 0, dy = 0;
    previews_->Viewport().DragDelta(dragView_, anchor_.x, anchor_.y, p.x, p.y, &dx, &dy);
    previews_->ScrollView(dx, dy);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
    NotifyParent(kViewDragged);
}

void TQPSPreviewControl::PanEnded() {
    ShowArrow();
    NotifyParent(kDragEnded);
}
