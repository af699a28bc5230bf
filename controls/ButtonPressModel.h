// ButtonPressModel: how the toolkit's buttons are pressed, without a window.
//
// A press comes from the mouse (the left button goes down on the button; the
// button shows pushed while the pointer is over it; coming up over it clicks)
// or from Space (down while the button has the focus, up clicks). A press
// that ends any other way clicks nothing: the capture or the focus lost, the
// button disabled, Escape, the window going. One press at a time: Space while
// the mouse holds the button, or a second mouse press, changes nothing.
//
// Each event returns what the window does, in this order: take the focus,
// capture or release the mouse, show pushed or not, tell the derived button
// it was pressed, click, tell it the press is over (and whether it ended by a
// click). The check value a click leaves and the radio group a click clears
// are here too.
#pragma once

#include <vector>

class ButtonPressModel {
public:
    enum class Source { None, Mouse, Space };

    struct Effect {
        bool takeFocus = false;
        bool captureMouse = false;
        bool releaseMouse = false;
        bool showPushed = false;  // with `pushedChanged`
        bool pushedChanged = false;
        bool pressed = false;  // the press began (a derived button's hook)
        bool click = false;
        bool ended = false;  // the press is over (the hook), clicked or not
    };

    Effect MouseDown(bool hasFocus);
    Effect MouseMove(bool inside);
    Effect MouseUp(bool inside);
    Effect SpaceDown();
    Effect SpaceUp();
    // The capture, the focus lost; the button disabled; Escape; told to
    // cancel its mode.
    Effect Cancel();
    // The window is going: no hook is told, only the capture is given back.
    Effect Abandon();

    bool Pressing() const { return source_ != Source::None; }
    Source PressedBy() const { return source_; }
    bool Pushed() const { return pushed_; }

private:
    Effect End(bool click, bool tellHooks);

    Source source_ = Source::None;
    bool pushed_ = false;
};

// The check value a click leaves: an automatic check box turns 0 → 1 → 0 (an
// indeterminate one goes to 0), an automatic three-state box 0 → 1 → 2 → 0,
// an automatic radio button becomes 1; other kinds keep their value.
// `kind` is the low four bits of the button style.
int CheckAfterClick(unsigned kind, int check);

// One window of the parent, in the parent's order, as the radio walk sees it.
struct RadioSibling {
    bool startsGroup;  // WS_GROUP
    bool isRadio;      // answers its dialog code as a radio button
};
// The radio buttons whose check a click on `self` clears: the others of its
// group, which runs from the last window at or before it that starts a group
// (the first window when none does) to the window before the next one that
// starts a group.
std::vector<int> RadioButtonsToClear(const std::vector<RadioSibling>& siblings, int self);
