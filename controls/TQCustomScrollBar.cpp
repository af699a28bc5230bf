#include "TQCustomScrollBar.h"

#include "ControlDrawing.h"
#include "WindowDpi.h"

TQCustomScrollBar::~TQCustomScrollBar() {
    DestroyWindow();
}

bool TQCustomScrollBar::Create(const ControlArgs& args, std::uint32_t flags) {
    model_.flags = flags;
    if (!CreateEx(args.exStyle, ControlWindowClass(), "TQCustomScrollBar",
                  args.style | WS_CHILD | WS_VISIBLE, args.rect, args.parent, UINT(args.id)))
        return false;
    timerId_ = UINT_PTR(NextId());
    return true;
}

void TQCustomScrollBar::SetFlags(std::uint32_t flags) {
    model_.flags = flags;
    Repaint();
}

void TQCustomScrollBar::SetScrollInfo(ScrollInfo& info) {
    model_.SetScrollInfo(info);
    Repaint();
}

int TQCustomScrollBar::SetPos(int position) {
    const int limited = model_.SetPos(position);
    Repaint();
    return limited;
}

int TQCustomScrollBar::Length() const {
    const RECT r = ClientRect();
    return model_.Vertical() ? r.bottom : r.right;
}

int TQCustomScrollBar::Thickness() const {
    const RECT r = ClientRect();
    return model_.Vertical() ? r.right : r.bottom;
}

int TQCustomScrollBar::PartAt(POINT p) const {
    const RECT r = ClientRect();
    return model_.PartAt(PtInRect(&r, p) != FALSE, Along(p), Length(), Thickness());
}

void TQCustomScrollBar::Repaint() {
    if (!m_hWnd) return;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
}

void TQCustomScrollBar::Send(int code, int position) {
    SendMessageA(GetParent(), model_.Vertical() ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(m_hWnd));
}

void TQCustomScrollBar::DoStep() {
    const ScrollStep s = model_.Step(hot_);
    if (!s.send) return;
    if (s.moved) {
        NotifyParent(kMovedItself);
        Repaint();
    }
    Send(s.code, model_.info.position);
}

void TQCustomScrollBar::OnLeftButtonDown(POINT p, UINT) {
    // A bar inside a list that takes the focus gives it to the list, as the
    // platform's lists do: Escape then reaches the bar's drag through it.
    HWND parent = GetParent();
    if (parent && (GetWindowLongPtrA(parent, GWL_STYLE) & WS_TABSTOP) && ::GetFocus() != parent)
        ::SetFocus(parent);
    lastPoint_ = pressPoint_ = p;
    hot_ = PartAt(p);
    thumbDragging_ = false;
    DoStep();
    // Arrows and pages repeat while held; the thumb is dragged instead.
    if (hot_ != kPartThumb && hot_ != kPartNone)
        repeat_.Press(m_hWnd, timerId_, hot_, SystemKeyboardRepeatTiming());
    Repaint();
}

bool TQCustomScrollBar::OnTimer(UINT_PTR id) {
    bool step = false;
    if (!repeat_.OnTimer(id, step)) return TQControlBase::OnTimer(id);
    // The thumb moves under a held page, so the part under the pointer is
    // looked at again: a page step stops once the thumb reaches the pointer.
    repeat_.PointerOn(PartAt(lastPoint_));
    if (step) {
        hot_ = repeat_.Part();
        DoStep();
    }
    return true;
}

void TQCustomScrollBar::OnMouseHover(POINT p, UINT) {
    lastPoint_ = p;
    // A press on the thumb stays on it until the drag starts or the button
    // is released; only held steps follow the pointer.
    if (!repeat_.Held()) return;
    if (repeat_.PointerOn(PartAt(p))) Repaint();
}

void TQCustomScrollBar::OnLeftDragStart(POINT, UINT) {
    if (hot_ == kPartThumb) {
        thumbDragging_ = true;
        positionAtDragStart_ = model_.info.position;
    }
    NotifyParent(kDragStarted);
}

void TQCustomScrollBar::OnLeftDrag(POINT p, UINT) {
    if (!thumbDragging_) return;
    const int track = ScrollBarModel::TrackLength(Length(), Thickness());
    const int position =
        model_.DragPosition(positionAtDragStart_, Along(p) - Along(pressPoint_), track);
    model_.info.position = model_.info.trackPosition = position;
    if (model_.Live()) {
        NotifyParent(kMovedItself);
        Repaint();
    }
    Send(kThumbTrack, position);
    NotifyParent(kDragged);
}

void TQCustomScrollBar::OnLeftPressEnd(POINT, UINT, bool cancelled) {
    if (thumbDragging_) {
        // A cancelled drag puts the thumb back where it started.
        thumbDragging_ = false;
        if (cancelled) model_.info.position = model_.info.trackPosition = positionAtDragStart_;
        Send(kThumbTrack, model_.info.position);
        Send(kEndScroll, model_.info.position);
        NotifyParent(cancelled ? kDragCancelled : kDragEnded);
    } else {
        repeat_.End();
    }
    hot_ = kPartNone;
    Repaint();
}

bool TQCustomScrollBar::OnMouseWheel(UINT, int delta, POINT) {
    // Forward (a positive distance) moves towards the start, as the
    // platform's own bars do.
    const int saved = hot_;
    const int notches = (delta < 0 ? -delta : delta) / WHEEL_DELTA;
    hot_ = delta > 0 ? kPartFirstArrow : kPartSecondArrow;
    for (int i = 0; i < notches; ++i) DoStep();
    hot_ = saved;
    return true;
}

void TQCustomScrollBar::DrawTrackPart(HDC dc, const RECT& r, bool pressed) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const ColorScheme& s = Scheme();
    FillHalftone(dc, r, pressed ? s.shadow : s.light, pressed ? s.darkShadow : s.highlight);
}

void TQCustomScrollBar::Draw(HDC dc) {
    const ColorScheme& s = Scheme();
    const RECT client = ClientRect();
    FillSolid(dc, client, s.face);
    const bool vertical = model_.Vertical();
    const int length = Length(), b = std::min(Thickness(), length / 2);
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    // An arrow or a page shows pressed while held with the pointer on it.
    const bool held = repeat_.Pressed();
    auto span = [&](int from, int to) {
        return vertical ? RECT{0, from, client.right, to} : RECT{from, 0, to, client.bottom};
    };
    const RECT arrows[2] = {span(0, b), span(length - b, length)};
    const int directions[2] = {vertical ? kArrowUp : kArrowLeft,
                               vertical ? kArrowDown : kArrowRight};
    for (int i = 0; i < 2; ++i) {
        const bool pressed = held && hot_ == (i == 0 ? kPartFirstArrow : kPartSecondArrow);
        FillSolid(dc, arrows[i], s.face);
        DrawBorder(dc, pressed ? kBorderSunken : kBorderRaised, arrows[i], s);
        const POINT centre{(arrows[i].left + arrows[i].right) / 2 + (pressed ? 1 : 0),
                           (arrows[i].top + arrows[i].bottom) / 2 + (pressed ? 1 : 0)};
        DrawArrow(dc, directions[i], centre, ScaleOfWindow(m_hWnd).Px(4), s, enabled);
    }
    const int track = ScrollBarModel::TrackLength(length, b);
    const ThumbGeometry g = model_.Geometry(track);
    const int start = b;
    DrawTrackPart(dc, span(start, start + g.before), held && hot_ == kPartBefore);
    if (g.hasThumb && g.thumb > 0) {
        const RECT thumb = span(start + g.before, start + g.before + g.thumb);
        FillSolid(dc, thumb, s.face);
        DrawBorder(dc, kBorderRaised, thumb, s);
    }
    DrawTrackPart(dc, span(start + g.before + g.thumb, start + track), held && hot_ == kPartAfter);
}
