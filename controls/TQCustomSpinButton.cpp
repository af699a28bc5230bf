#include "TQCustomSpinButton.h"

#include "ControlDrawing.h"
#include "WindowDpi.h"

TQCustomSpinButton::TQCustomSpinButton(SpinBuddy* buddy) : buddy_(buddy), timerId_(NextId()) {
    // The dialog's Tab order passes over it: the buddy takes the keys.
    SetDialogCode(0);
}

TQCustomSpinButton::~TQCustomSpinButton() {
    // The last messages (capture lost) still reach this object's handlers.
    repeat_.End();
    DestroyWindow();
}

void TQCustomSpinButton::SetRange(std::int32_t minimum, std::int32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

int TQCustomSpinButton::HalfAt(POINT p) const {
    const RECT r = ClientRect();
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return 0;
    return p.y < (r.top + r.bottom) / 2 ? 1 : -1;
}

void TQCustomSpinButton::Draw(HDC dc) {
    const RECT r = ClientRect();
    const int middle = (r.top + r.bottom) / 2;
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    const RECT halves[2] = {{r.left, r.top, r.right, middle}, {r.left, middle, r.right, r.bottom}};
    for (int i = 0; i < 2; ++i) {
        const int half = i == 0 ? 1 : -1;
        const bool sunken = repeat_.Part() == half && repeat_.Pressed();
        FillSolid(dc, halves[i], Scheme().face);
        DrawBorder(dc, sunken ? kBorderSunken : kBorderRaised, halves[i], Scheme());
        // The arrow moves with the face when pressed, as a button's caption does.
        POINT centre{(halves[i].left + halves[i].right) / 2,
                     (halves[i].top + halves[i].bottom) / 2};
        if (sunken) ++centre.x, ++centre.y;
        DrawArrow(dc, i == 0 ? 2 : 3, centre, ScaleOfWindow(m_hWnd).Px(3), Scheme(), enabled);
    }
}

void TQCustomSpinButton::OnLeftButtonDown(POINT p, UINT) {
    const int half = HalfAt(p);
    if (!IsWindowEnabled(m_hWnd) || half == 0 || repeat_.Held()) return;
    repeat_.Press(m_hWnd, timerId_, half,
                  RepeatTiming{kFirstDelay, kRepeatInterval, /*pauseOffPart=*/true});
    Invalidate();
    UpdateWindow(m_hWnd);
    if (buddy_) buddy_->SpinStep(half);
}

void TQCustomSpinButton::OnMouseHover(POINT p, UINT) {
    // Held but moved off the half: the repeat pauses until the pointer returns.
    if (repeat_.PointerOn(HalfAt(p))) Invalidate();
}

bool TQCustomSpinButton::OnTimer(UINT_PTR id) {
    bool step = false;
    if (!repeat_.OnTimer(id, step)) return TQControlBase::OnTimer(id);
    if (step && buddy_) buddy_->SpinStep(repeat_.Part());
    return true;
}

void TQCustomSpinButton::OnLeftPressEnd(POINT, UINT, bool) {
    if (!repeat_.Held()) return;
    repeat_.End();
    Invalidate();
}
