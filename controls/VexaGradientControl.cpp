#include "VexaGradientControl.h"

#include <vector>

#include "ControlDrawing.h"
#include "GdiOwners.h"
#include "WindowDpi.h"

namespace {
constexpr COLORREF kLineColour = RGB(82, 193, 229);
constexpr COLORREF kHandleFill = RGB(33, 110, 137);
constexpr COLORREF kSelectedFill = RGB(255, 255, 255);
constexpr int kDiamond = 4;

GradientPoint ToPoint(POINT p) {
    return {p.x, p.y};
}
}  // namespace

VexaGradientControl::VexaGradientControl() {
    // Handles are dragged: the press gives the strip the focus, so Escape
    // reaches the drag.
    SetTakesFocusOnPress(true);
}

VexaGradientControl::~VexaGradientControl() {
    // The last messages (capture lost) still find the model.
    DestroyWindow();
}

void VexaGradientControl::SyncSize() {
    const RECT r = ClientRect();
    const DisplayScale scale = ScaleOfWindow(m_hWnd);
    if (r.right != model_.ClientWidth() || r.bottom != model_.ClientHeight() || scale != scale_) {
        scale_ = scale;
        model_.SetScale(scale);
        model_.SetClientSize(r.right, r.bottom);
        strip_.Empty();
    }
}

void VexaGradientControl::BuildStrip() {
    SyncSize();
    model_.BuildStrip(strip_);
}

void VexaGradientControl::Changed() {
    if (!m_hWnd) return;
    BuildStrip();
    Invalidate();
}

void VexaGradientControl::SetGradient(const Gradient& gradient) {
    model_.SetGradient(gradient);
    Changed();
}

void VexaGradientControl::SetSelectedHandle(int index) {
    model_.SetSelectedHandle(index);
    if (m_hWnd) Invalidate();
}

void VexaGradientControl::ReverseGradient() {
    model_.ReverseGradient();
    Changed();
}

void VexaGradientControl::OnLeftButtonDown(POINT p, UINT) {
    SyncSize();
    const int picked = model_.HandleAt(ToPoint(p));
    if (picked < 0) return;
    SetSelectedHandle(picked);
    NotifyParent(kHandlePicked);
}

void VexaGradientControl::OnLeftDragStart(POINT press, UINT) {
    SyncSize();
    if (model_.BeginDrag(ToPoint(press))) NotifyParent(kDragBegun);
}

void VexaGradientControl::OnLeftDrag(POINT p, UINT) {
    if (!model_.DragTo(ToPoint(p))) return;
    BuildStrip();
    Invalidate();
    UpdateWindow(m_hWnd);
    NotifyParent(kHandleDragged);
}

void VexaGradientControl::OnLeftDragEnd(POINT, UINT) {
    // Reported for every drag, also one that began away from the handles and
    // moved nothing: the parent only stores the gradient again.
    model_.EndDrag();
    NotifyParent(kDragEnded);
}

void VexaGradientControl::OnLeftDragCancel(POINT, UINT) {
    // Escape or a lost capture: the handle stays where the last move put it
    // (the parent has already stored that) and nothing is reported.
    model_.EndDrag();
}

void VexaGradientControl::ShowCursor(HCURSOR cursor) {
    shown_ = cursor;
    SetCursor(cursor);
}

void VexaGradientControl::OnMouseHover(POINT p, UINT) {
    if (Dragging()) return;
    SyncSize();
    ShowCursor(LoadCursorA(nullptr, model_.ShowsMoveCursor(ToPoint(p)) ? IDC_SIZEALL : IDC_ARROW));
}

bool VexaGradientControl::OnSetCursor(HWND over, int hitTest) {
    // The class cursor would replace the move arrow before every move.
    if (over != m_hWnd || hitTest != HTCLIENT || !shown_) return false;
    SetCursor(shown_);
    return true;
}

void VexaGradientControl::Draw(HDC dc) {
    SyncSize();
    if (strip_.IsEmpty()) model_.BuildStrip(strip_);
    const RECT client = ClientRect();
    if (strip_.IsEmpty()) {
        FillSolid(dc, client, Scheme().face);
        return;
    }
    strip_.Draw(dc, ToTQRect(client), TQRect{0, 0, strip_.Width(), strip_.Rows()});

    const std::vector<GradientPoint> line = model_.Polyline();
    if (line.empty()) return;
    PenOwner pen(CreatePen(PS_SOLID, scale_.Line(1), kLineColour));
    BrushOwner handleBrush(CreateSolidBrush(kHandleFill));
    BrushOwner selectedBrush(CreateSolidBrush(kSelectedFill));
    SelectedObject penSelection(dc, pen.Get());
    std::vector<POINT> points;
    points.reserve(line.size());
    for (const GradientPoint& p : line) points.push_back(POINT{p.x, p.y});
    Polyline(dc, points.data(), int(points.size()));

    const Gradient& g = model_.GetGradient();
    for (int i = 0; i < model_.HandleCount(); ++i) {
        const GradientPoint c = model_.HandleToPoint(g.handles[i]);
        const int d = scale_.Px(kDiamond);
        const POINT diamond[4] = {{c.x - d, c.y}, {c.x, c.y - d}, {c.x + d, c.y}, {c.x, c.y + d}};
        SelectedObject brush(
            dc, i == model_.SelectedHandle() ? selectedBrush.Get() : handleBrush.Get());
        Polygon(dc, diamond, 4);
    }
}
