// DialogTooltips: the tooltips of a dialog's controls, one tooltip window for
// all of them. Each tool asks its text when it shows (TTN_GETDISPINFO); the
// dialog hands those requests to Answer(), which names the string resource
// for the control's id from the table it was given. Controls not in the table
// get no tool.
#pragma once

#include <windows.h>

#include "TooltipOwner.h"

struct TooltipEntry {
    int controlId;
    int stringId;
};

class DialogTooltips {
public:
    DialogTooltips() = default;
    DialogTooltips(const DialogTooltips&) = delete;
    DialogTooltips& operator=(const DialogTooltips&) = delete;
    ~DialogTooltips() = default;

    // `table` ends with a control id of 0 and outlives this object; the
    // strings are loaded from `module`. False when the tooltip window could
    // not be made (the dialog then simply has no tooltips).
    bool Enable(HWND dialog, const TooltipEntry* table, HINSTANCE module);
    // True when `header` was a text request of ours, now answered.
    bool Answer(NMHDR* header) const;
    HWND Window() const { return tooltip_.Window(); }

private:
    TooltipOwner tooltip_;
    const TooltipEntry* table_ = nullptr;
    HINSTANCE module_ = nullptr;
};
