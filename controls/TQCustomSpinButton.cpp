#include "TQCustomSpinButton.h"

#include "ControlDrawing.h"

TQCustomSpinButton::TQCustomSpinButton(SpinBuddy* buddy) : buddy_(buddy), timerId_(NextId()) {
    // The dialog's Tab order passes over it: the buddy takes the keys.
    SetDialogCode(0);
}

TQCustomSpinButton::~TQCustomSpinButton() {
    // The last messages (capture lost) still reach this object's handlers.
    timer_.Stop();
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
        const bool sunken = pressed_ == half && over_;
        FillSolid(dc, halves[i], Scheme().face);
        DrawBorder(dc, sunken ? kBorderSunken : kBorderRaised, halves[i], Scheme());
        // The arrow moves with the face when pressed, as a button's caption does.
        POINT centre{(halves[i].left + halves[i].right) / 2,
                     (halves[i].top + halves[i].bottom) / 2};
        if (sunken) ++centre.x, ++centre.y;
        DrawArrow(dc, i == 0 ? 2 : 3, centre, 3, Scheme(), enabled);
    }
}

void TQCustomSpinButton::OnLeftButtonDown(POINT p, UINT) {
    if (!IsWindowEnabled(m_hWnd)) return;
    pressed_ = HalfAt(p);
    over_ = pressed_ != 0;
    if (!pressed_) return;
    Invalidate();
    UpdateWindow(m_hWnd);
    firstDelay_ = true;
    timer_.Start(m_hWnd, timerId_, kFirstDelay);
    if (buddy_) buddy_->SpinStep(pressed_);
}

void TQCustomSpinButton::OnMouseHover(POINT p, UINT) {
    if (!pressed_) return;
    const bool over = HalfAt(p) == pressed_;
    if (over == over_) return;
    over_ = over;
    Invalidate();
}

bool TQCustomSpinButton::OnTimer(UINT_PTR id) {
    if (id != timerId_) return TQControlBase::OnTimer(id);
    if (!pressed_) {
        timer_.Stop();
        return true;
    }
    if (firstDelay_) {
        firstDelay_ = false;
        timer_.Start(m_hWnd, timerId_, kRepeatInterval);
    }
    // Held but moved off the half: the repeat pauses until the pointer returns.
    if (over_ && buddy_) buddy_->SpinStep(pressed_);
    return true;
}

void TQCustomSpinButton::EndPress() {
    timer_.Stop();
    if (!pressed_) return;
    pressed_ = 0;
    over_ = false;
    Invalidate();
}

bool TQCustomSpinButton::OnCaptureChanged(HWND newCapture) {
    const bool result = TQControlBase::OnCaptureChanged(newCapture);
    if (newCapture != m_hWnd) EndPress();
    return result;
}

bool TQCustomSpinButton::OnEnable(bool on) {
    if (!on) EndPress();
    Invalidate();
    return false;
}
