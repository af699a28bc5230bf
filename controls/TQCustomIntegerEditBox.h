// TQCustomIntegerEditBox: an edit box that holds an integer within a range
// (Windows only). Only digits can be typed (and a minus sign when a spin range
// with a negative bound is set); the Up and Down keys and the spin button step
// the value, coming round at the ends when wrap is on. A value typed outside
// the range is moved to the nearer bound when the box loses the focus.
// IntegerEditModel holds the arithmetic.
#pragma once

#include <cstdint>

#include "IntegerEditModel.h"
#include "TQCustomEditBox.h"

class TQCustomIntegerEditBox : public TQCustomEditBox {
public:
    // No destructor of its own: the focus lost while the window goes reaches
    // the plain box, so destruction validates nothing and tells no one.

    // Limited to the range and stored; shown (as the value) once the window exists.
    void SetValue(std::int32_t v);
    // The number the text reads, or the stored value when it reads none.
    std::int32_t GetValue() const { return model_.GetValue(Text()); }
    // A minimum above the maximum is swapped. A shown value outside the new
    // range moves to the nearer bound.
    void SetRange(std::int32_t minimum, std::int32_t maximum);
    // Also the wrap flag, the minus sign for a negative bound, and the spin button.
    void SetRangeWithSpin(std::int32_t minimum, std::int32_t maximum, bool wrap);
    std::int32_t Minimum() const { return model_.Minimum(); }
    std::int32_t Maximum() const { return model_.Maximum(); }
    bool Wraps() const { return model_.Wraps(); }

    // One step up (+1) or down (-1) from the value the text reads, as the
    // user's change.
    void Step(std::int32_t step);
    void Validate() override;

protected:
    const EditCharacterFilter& CharacterFilter() const override { return model_.Filter(); }
    bool OnStepKey(int step) override {
        Step(step);
        return true;
    }
    void SpinStep(int step) override { Step(step); }

private:
    IntegerEditModel model_;
};
