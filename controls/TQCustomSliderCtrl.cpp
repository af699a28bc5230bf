#include "TQCustomSliderCtrl.h"

#include "ControlDrawing.h"
#include "ReplaceDialogItem.h"
#include "SliderEditPlacement.h"
#include "TQCustomSliderEditBox.h"
#include "WindowDpi.h"

namespace {

const char kWindowName[] = "TQCustomSliderCtrl";

// A one-pixel line from (x0, y0) to (x1, y1), the end excluded.
void Line(HDC dc, COLORREF colour, int x0, int y0, int x1, int y1) {
    PenOwner pen(CreatePen(PS_SOLID, 1, colour));
    SelectedObject selected(dc, pen.Get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

}  // namespace

TQCustomSliderCtrl::TQCustomSliderCtrl(int options, int styleFlags)
    : options_(options), styleFlags_(styleFlags) {
    SetDialogCode(DLGC_WANTARROWS);
}

TQCustomSliderCtrl::~TQCustomSliderCtrl() {
    // The last messages (capture and focus lost, WM_DESTROY) still use the
    // slider's members, so the window goes before they do.
    DestroyWindow();
    StopRepeat();
    editBox_.reset();
}

bool TQCustomSliderCtrl::Create(const ControlArgs& args) {
    if (!CreateEx(args.exStyle, ControlWindowClass(), kWindowName,
                  args.style | WS_CHILD | WS_CLIPCHILDREN, args.rect, args.parent, UINT(args.id)))
        return false;
    Initialise();
    return true;
}

bool TQCustomSliderCtrl::ReplaceDialogItem(HWND parent, int id, bool destroyTemplate) {
    if (!::ReplaceDialogItem(*this, parent, id, destroyTemplate, ControlWindowClass(), kWindowName))
        return false;
    Initialise();
    return true;
}

void TQCustomSliderCtrl::Initialise() {
    if (initialised_ || !m_hWnd) return;
    model_.SetScale(ScaleOfWindow(m_hWnd));
    if (options_ & kWithEditBox) {
        HWND parent = GetParent();
        // The box's size in the parent dialog's units; a parent that is no
        // dialog answers with the system's dialog base units.
        RECT units{0, 0, kEditBoxWidthDlu, kEditBoxHeightDlu};
        if (!MapDialogRect(parent, &units)) {
            LONG base = GetDialogBaseUnits();
            // Away from 96 DPI the system font's units grow otherwise than the
            // text: the units of the font the box writes in instead.
            if (!model_.Scale().Unscaled()) {
                ClientDC dc(m_hWnd);
                SelectedObject font(dc, ControlFont());
                TEXTMETRICA metrics{};
                if (GetTextMetricsA(dc, &metrics))
                    base = MAKELONG(metrics.tmAveCharWidth, metrics.tmHeight);
            }
            units.right = DialogUnitsToPixelsX(kEditBoxWidthDlu, LOWORD(base));
            units.bottom = DialogUnitsToPixelsY(kEditBoxHeightDlu, HIWORD(base));
        }
        RECT own{};
        GetWindowRect(m_hWnd, &own);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
        const SliderEditLayout placed =
            PlaceSliderEditBox(ToTQRect(own), units.right, units.bottom, styleFlags_,
                               ScaleOfWindow(m_hWnd).Px(kSliderEditGap));
        const LONG style = GetWindowLongA(m_hWnd, GWL_STYLE);
        auto box = std::make_unique<TQCustomSliderEditBox>(m_hWnd);
        // The value box: right-aligned, in the slider's visible and enabled states.
        if (box->Create({.parent = parent,
                         .rect = ToRECT(placed.box),
                         .id = kEditBoxId,
                         .style = WS_CHILD | WS_TABSTOP | ES_RIGHT |
                                  (DWORD(style) & (WS_VISIBLE | WS_DISABLED))})) {
            editBox_ = std::move(box);
            editBox_->SetColorScheme(&Scheme());
            SetEditBoxRange();
            // Right after the slider in the tab order.
            SetWindowPos(editBox_->GetSafeHwnd(), m_hWnd, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            MoveWindow(m_hWnd, placed.slider.left, placed.slider.top, placed.slider.Width(),
                       placed.slider.Height(), TRUE);
        }
    }
    initialised_ = true;
    if (options_ & kAutomaticTicks) model_.AddAutomaticTicks(styleFlags_ & 3);
    Layout();
}

HWND TQCustomSliderCtrl::EditBoxWindow() const {
    return editBox_ ? editBox_->GetSafeHwnd() : nullptr;
}

// Range and position.

void TQCustomSliderCtrl::SetRangeMin(int minimum, bool redraw) {
    model_.SetRangeMin(minimum);
    RangeChanged();
    if (redraw && m_hWnd) Invalidate();
}

void TQCustomSliderCtrl::SetRangeMax(int maximum, bool redraw) {
    model_.SetRangeMax(maximum);
    RangeChanged();
    if (redraw && m_hWnd) Invalidate();
}

void TQCustomSliderCtrl::RangeChanged() {
    // Ticks at every value follow the range here, not when painting: painting
    // leaves the model as it is.
    if (options_ & kAutomaticTicks) model_.AddAutomaticTicks(styleFlags_ & 3);
    SetEditBoxRange();
}

void TQCustomSliderCtrl::SetRange(int minimum, int maximum, bool redraw) {
    SetRangeMin(minimum, false);
    SetRangeMax(maximum, false);
    if (redraw && m_hWnd) Invalidate();
}

void TQCustomSliderCtrl::SetPos(int pos, bool redraw) {
    model_.SetPos(pos);
    UpdateEditBox();
    if (redraw && m_hWnd) Invalidate();
}

bool TQCustomSliderCtrl::AddTick(int value, int flags, int length, const std::string& label) {
    if (!model_.AddTick(value, flags, length, label)) return false;
    if (m_hWnd) Invalidate();
    return true;
}

void TQCustomSliderCtrl::SetEditBoxRange() {
    if (!editBox_) return;
    editBox_->SetRange(model_.Minimum(), model_.Maximum());
    // The box moves a value outside its new range to a bound; it shows where
    // the slider is instead.
    UpdateEditBox();
}

void TQCustomSliderCtrl::UpdateEditBox() {
    if (editBox_) editBox_->ShowValue(model_.Pos());
}

void TQCustomSliderCtrl::Report(int code) {
    if (code < 0 || !m_hWnd) return;
    const WORD offset = WORD(model_.Offset());
    SendMessageA(GetParent(), WM_HSCROLL, MAKEWPARAM(WORD(code), offset),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

// Geometry.

void TQCustomSliderCtrl::Layout() {
    model_.SetScale(ScaleOfWindow(m_hWnd));
    model_.Layout(ToTQRect(ClientRect()));
}
bool TQCustomSliderCtrl::ThumbHitTest(POINT p) {
    return model_.ThumbHitTest(p.x, p.y);
}
int TQCustomSliderCtrl::PixelToValue(int x) {
    return int(model_.PixelToValue(x));
}
int TQCustomSliderCtrl::ValueToPixel(int offset) {
    return model_.ValueToPixel(offset);
}

bool TQCustomSliderCtrl::InsideTrack(POINT p) const {
    const TQRect& t = model_.Track();
    return p.x >= t.left && p.x < t.right && p.y >= t.top && p.y < t.bottom;
}

// Drawing.

void TQCustomSliderCtrl::Draw(HDC dc) {
    const RECT client = ClientRect();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillSolid(dc, client, Scheme().face);
    DrawChannel(dc);
    DrawTicks(dc);
    DrawThumb(dc);
    if (focused_) {
        SetTextColor(dc, Scheme().text);
        SetBkColor(dc, Scheme().face);
        DrawFocusRect(dc, &client);
    }
    RestoreDC(dc, saved);
}

void TQCustomSliderCtrl::DrawChannel(HDC dc) {
    const TQRect& t = model_.Track();
    const int a = t.top + (t.bottom - t.top) / 2;
    const ColorScheme& s = Scheme();
    Line(dc, s.shadow, t.left - 1, a - 2, t.right + 1, a - 2);
    Line(dc, s.shadow, t.left - 1, a - 2, t.left - 1, a + 2);
    Line(dc, s.darkShadow, t.left, a - 1, t.right, a - 1);
    Line(dc, s.highlight, t.left - 1, a + 1, t.right + 1, a + 1);
    Line(dc, s.highlight, t.right + 1, a + 1, t.right + 1, a - 3);
}

void TQCustomSliderCtrl::DrawTicks(HDC dc) {
    if (model_.Ticks().empty()) return;
    const ColorScheme& s = Scheme();
    PenOwner pen(CreatePen(PS_SOLID, model_.Scale().Line(1), s.text));
    SelectedObject selectedPen(dc, pen.Get());
    SelectedObject selectedFont(dc, ControlFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(m_hWnd) ? s.text : s.disabledText);
    for (const SliderTick& tick : model_.Ticks()) {
        for (const SliderTickLine& line : model_.TickLines(tick)) {
            MoveToEx(dc, line.x, line.from, nullptr);
            LineTo(dc, line.x, line.to);
        }
        if (tick.label.empty() || !(tick.flags & (kTickLabelAbove | kTickLabelBelow))) continue;
        SIZE size{};
        GetTextExtentPoint32A(dc, tick.label.c_str(), int(tick.label.size()), &size);
        for (bool below : {false, true}) {
            if (!(tick.flags & (below ? kTickLabelBelow : kTickLabelAbove))) continue;
            const TQRect box = model_.TickLabelBox(tick, size.cx, size.cy, below);
            TextOutA(dc, box.left, box.top, tick.label.c_str(), int(tick.label.size()));
        }
    }
}

void TQCustomSliderCtrl::DrawThumb(HDC dc) {
    const ColorScheme& s = Scheme();
    RECT r = ToRECT(model_.Thumb());
    if (r.right - r.left >= 4 && r.bottom - r.top >= 4) {
        DrawBorder(dc, 2, r, s);
        InflateRect(&r, -2, -2);
    }
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (model_.ThumbHeld() || !IsWindowEnabled(m_hWnd))
        FillHalftone(dc, r, s.light, s.highlight);
    else
        FillSolid(dc, r, s.face);
}

// The mouse.

void TQCustomSliderCtrl::Press(POINT p, bool doubleClick) {
    pressPoint_ = p;
    if (!doubleClick) SetFocus(m_hWnd);
    const SliderPressResult pressed = model_.Press(p.x, p.y, doubleClick);
    if (pressed.startRepeatTimer) {
        if (repeatTimerId_ == 0) repeatTimerId_ = UINT_PTR(NextId());
        // It pages on wherever the pointer goes, until the thumb reaches the
        // press point or the button comes up.
        paging_.Press(m_hWnd, repeatTimerId_, 1,
                      RepeatTiming{std::uint32_t(SliderModel::kRepeatIntervalMs),
                                   std::uint32_t(SliderModel::kRepeatIntervalMs),
                                   /*pauseOffPart=*/false});
    }
    if (pressed.kind == SliderPressKind::Outside || pressed.kind == SliderPressKind::TrackOnThumb)
        return;
    if (pressed.kind != SliderPressKind::Thumb) UpdateEditBox();
    Invalidate();
    for (int code : pressed.notifications) Report(code);
}

void TQCustomSliderCtrl::OnLeftButtonDown(POINT p, UINT) {
    Press(p, false);
}

void TQCustomSliderCtrl::OnLeftDoubleClick(POINT p, UINT) {
    Press(p, true);
}

void TQCustomSliderCtrl::OnLeftPressEnd(POINT p, UINT, bool) {
    // A cancel (Escape or a lost capture) leaves the thumb where the drag
    // left it, and the parent hears the end as after a release.
    StopRepeat();
    const std::vector<int> codes = model_.Release(InsideTrack(p));
    Invalidate();
    for (int code : codes) Report(code);
}

void TQCustomSliderCtrl::StopRepeat() {
    paging_.End();
}

bool TQCustomSliderCtrl::OnMouseUp(MouseButton b, UINT keys, POINT p) {
    const bool handled = TQControlBase::OnMouseUp(b, keys, p);
    // The release after a double-click: the base routes no press for it, so
    // it reaches no click operation.
    if (b == MouseButton::Left && model_.HeldByDoubleClick() && ActiveButton() == MouseButton::None)
        OnLeftPressEnd(p, keys, false);
    return handled;
}

void TQCustomSliderCtrl::OnLeftDragStart(POINT, UINT) {
    Report(model_.BeginDrag());
}

void TQCustomSliderCtrl::OnLeftDrag(POINT p, UINT) {
    if (!model_.Dragging()) return;
    const int code = model_.DragTo(pressPoint_.x, p.x);
    UpdateEditBox();
    Invalidate();
    UpdateWindow(m_hWnd);
    Report(code);
}

bool TQCustomSliderCtrl::OnMouseWheel(UINT keys, int delta, POINT) {
    const int code = model_.Wheel(delta, (keys & MK_CONTROL) != 0);
    UpdateEditBox();
    Invalidate();
    Report(code);
    return true;
}

bool TQCustomSliderCtrl::OnTimer(UINT_PTR id) {
    bool step = false;
    if (!paging_.OnTimer(id, step)) return TQControlBase::OnTimer(id);
    if (!step) return true;
    const int code = model_.RepeatTick(pressPoint_.x);
    if (code < 0) {
        StopRepeat();
        return true;
    }
    // The step that reaches the press point is the last: the timer stops now
    // rather than one idle tick later.
    if (model_.PagingReached(pressPoint_.x)) StopRepeat();
    UpdateEditBox();
    Invalidate();
    Report(code);
    return true;
}

// Keys, focus and state.

void TQCustomSliderCtrl::OnKeyDown(UINT key, UINT previousState, UINT system) {
    const int code = system ? -1 : model_.KeyDown(int(key));
    if (code < 0) {
        TQControlBase::OnKeyDown(key, previousState, system);
        return;
    }
    UpdateEditBox();
    Invalidate();
    Report(code);
}

void TQCustomSliderCtrl::OnKeyUp(UINT key, UINT, UINT system) {
    if (!system) Report(model_.KeyUp(int(key)));
}

bool TQCustomSliderCtrl::OnSetFocus(HWND) {
    focused_ = true;
    return false;
}

bool TQCustomSliderCtrl::OnKillFocus(HWND) {
    focused_ = false;
    return false;
}

bool TQCustomSliderCtrl::OnSize(UINT, int, int) {
    Layout();
    Invalidate();
    return false;
}

bool TQCustomSliderCtrl::OnEnable(bool on) {
    if (editBox_) editBox_->EnableWindow(on);
    return false;
}

bool TQCustomSliderCtrl::OnCommand(int id, int code, HWND) {
    if ((id != kEditBoxId && id != kEditBoxAlternateId) || !editBox_ || !initialised_) return false;
    const int taken = model_.TakeTypedText(editBox_->Text());
    // The box shows the slider's position again, so a value the slider
    // refused (outside the range) does not stay on show beside it.
    UpdateEditBox();
    if (taken >= 0) {
        Invalidate();
        Report(taken);
    }
    if (code == TQCustomSliderEditBox::kEditEnded) Report(kSliderEndScroll);
    return true;
}

bool TQCustomSliderCtrl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_SHOWWINDOW:
            if (editBox_) editBox_->ShowWindow(wp ? SW_SHOW : SW_HIDE);
            break;
        case WM_DESTROY:
            // The box is a sibling: it goes with the slider, and so does the timer.
            initialised_ = false;
            StopRepeat();
            editBox_.reset();
            break;
        default: break;
    }
    return TQControlBase::HandleMessage(msg, wp, lp, result);
}
