#include "ButtonPressModel.h"

namespace {
// The low four bits of the platform's button styles.
constexpr unsigned kAutoCheckBox = 3;
constexpr unsigned kAuto3State = 6;
constexpr unsigned kAutoRadioButton = 9;
}  // namespace

ButtonPressModel::Effect ButtonPressModel::MouseDown(bool hasFocus) {
    Effect e;
    if (source_ != Source::None) return e;
    source_ = Source::Mouse;
    e.takeFocus = !hasFocus;
    e.captureMouse = true;
    e.pushedChanged = !pushed_;
    e.showPushed = pushed_ = true;
    e.pressed = true;
    return e;
}

ButtonPressModel::Effect ButtonPressModel::MouseMove(bool inside) {
    Effect e;
    if (source_ != Source::Mouse || inside == pushed_) return e;
    e.pushedChanged = true;
    e.showPushed = pushed_ = inside;
    return e;
}

ButtonPressModel::Effect ButtonPressModel::MouseUp(bool inside) {
    // A release without a press here (it began on another window) clicks nothing.
    if (source_ != Source::Mouse) return {};
    return End(inside, true);
}

ButtonPressModel::Effect ButtonPressModel::SpaceDown() {
    Effect e;
    // A key repeat, or Space while the mouse holds the button: one press.
    if (source_ != Source::None) return e;
    source_ = Source::Space;
    e.pushedChanged = !pushed_;
    e.showPushed = pushed_ = true;
    e.pressed = true;
    return e;
}

ButtonPressModel::Effect ButtonPressModel::SpaceUp() {
    // Only a Space press on this button clicks, not one that went down
    // elsewhere before the focus came here.
    if (source_ != Source::Space) return {};
    return End(true, true);
}

ButtonPressModel::Effect ButtonPressModel::Cancel() {
    if (source_ == Source::None) return {};
    return End(false, true);
}

ButtonPressModel::Effect ButtonPressModel::Abandon() {
    if (source_ == Source::None) return {};
    return End(false, false);
}

ButtonPressModel::Effect ButtonPressModel::End(bool click, bool tellHooks) {
    Effect e;
    e.releaseMouse = source_ == Source::Mouse;
    source_ = Source::None;
    e.pushedChanged = pushed_;
    e.showPushed = pushed_ = false;
    e.click = click && tellHooks;
    e.ended = tellHooks;
    return e;
}

int CheckAfterClick(unsigned kind, int check) {
    switch (kind & 0xF) {
        case kAutoCheckBox: return check == 0 ? 1 : 0;
        case kAuto3State: return check == 0 ? 1 : check == 1 ? 2 : 0;
        case kAutoRadioButton: return 1;
        default: return check;
    }
}

std::vector<int> RadioButtonsToClear(const std::vector<RadioSibling>& siblings, int self) {
    std::vector<int> clear;
    const int n = int(siblings.size());
    if (self < 0 || self >= n) return clear;
    int first = self;
    while (first > 0 && !siblings[std::size_t(first)].startsGroup) --first;
    for (int i = first; i < n; ++i) {
        if (i != first && siblings[std::size_t(i)].startsGroup) break;
        if (i != self && siblings[std::size_t(i)].isRadio) clear.push_back(i);
    }
    return clear;
}
