// TQCustomSliderEditBox: the integer box a slider can carry (Windows only).
//
// It is a sibling of its slider (a child of the same parent) with control id
// 1234. The slider sets its range and has it show the position; when the user
// ends an edit (Enter, or leaving the box after changing its text) the box
// sends the slider WM_COMMAND with its id and kEditEnded, and the slider reads
// the text back. The box does not own the slider.
#pragma once

#include <windows.h>

#include <string>

#include "TQCustomIntegerEditBox.h"

class TQCustomSliderEditBox : public TQCustomIntegerEditBox {
public:
    // The command code of an ended edit.
    static constexpr int kEditEnded = 0x7001;

    explicit TQCustomSliderEditBox(HWND slider) : slider_(slider) {}

    // A box with a sunken edge and tab stop over `rect` (parent's client
    // coordinates), in the slider's visible and enabled states.
    bool Create(HWND parent, const RECT& rect, int id, bool visible, bool enabled);
    // Empties the box, then shows `value` as set by the program (outside the
    // range too: the box shows where the slider is).
    void ShowValue(int value);

protected:
    bool OnKeyDownMessage(UINT vk, int repeat, UINT flags) override;
    bool OnKillFocus(HWND next) override;
    bool OnGetDlgCode(const MSG* msg, UINT& code) override;

private:
    void EndEdit();

    HWND slider_;
    std::string shown_;  // the text the slider last put in
};
