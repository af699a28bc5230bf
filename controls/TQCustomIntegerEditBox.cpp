/*
 * Passes values and ranges through IntegerEditModel, which limits, steps and validates them, and
 * then writes the result into the window text once the window exists.
 */
#include "TQCustomIntegerEditBox.h"

void TQCustomIntegerEditBox::SetValue(std::int32_t v) {
    const std::int32_t shown = model_.SetValue(v);
    if (m_hWnd) SetText(IntegerEditModel::Format(shown), true);
}

void TQCustomIntegerEditBox::SetRange(std::int32_t minimum, std::int32_t maximum) {
    model_.SetRange(minimum, maximum);
    if (SpinButton()) SpinButton()->SetRange(model_.Minimum(), model_.Maximum());
    if (!m_hWnd) return;
    const std::int32_t v = GetValue();
    // GetValue reads the text, so a shown value outside the new range goes back through SetValue,
    // which moves it to the nearer bound.
    if (v < model_.Minimum() || v > model_.Maximum()) SetValue(v);
    Invalidate();
}

void TQCustomIntegerEditBox::SetRangeWithSpin(std::int32_t minimum, std::int32_t maximum,
                                              bool wrap) {
    model_.SetRangeWithSpin(minimum, maximum, wrap);
    // The spin button is attached first so that the SetRange call below finds it and gives it the
    // range.
    AttachSpinButton();
    SetRange(model_.Minimum(), model_.Maximum());
}

void TQCustomIntegerEditBox::Step(std::int32_t step) {
    ReplaceTextByUser(IntegerEditModel::Format(model_.Step(Text(), step)));
}

void TQCustomIntegerEditBox::Validate() {
    if (auto corrected = model_.Validate(Text()))
        ReplaceTextByUser(IntegerEditModel::Format(*corrected));
}
