// TQCustomSliderEditBox: the integer box a slider can carry (Windows only).
//
// It is a sibling of its slider (a child of the same parent) with control id
// 1234. The slider sets its range and has it show the position; when the user
// ends an edit (Enter, or leaving a box whose text was changed) the box sends
// the slider WM_COMMAND with its id and kEditEnded, and the slider reads the
// text back. The box does not own the slider.
#pragma once

#include <windows.h>

#include <string>

#include "Wnd.h"

class TQCustomSliderEditBox : public CWnd {
public:
    // The command code of an ended edit.
    static constexpr int kEditEnded = 0x7001;

    explicit TQCustomSliderEditBox(HWND slider) : slider_(slider) {}
    ~TQCustomSliderEditBox() override;

    // A right-aligned box with a sunken edge, tab stop, the default GUI font
    // and 3-pixel margins, over `rect` (parent's client coordinates).
    bool Create(HWND parent, const RECT& rect, int id, bool visible, bool enabled);
    void SetRange(int minimum, int maximum);
    // Empties the box, then shows `value` as set by the program.
    void ShowValue(int value);
    std::string Text() const;

protected:
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void EndEdit();

    HWND slider_;
    int minimum_ = 0;
    int maximum_ = 100;
};
