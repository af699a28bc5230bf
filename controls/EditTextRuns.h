// How an edit box paints its text: with the focus and a non-empty selection in
// three runs (before the selection, the selection, after it), otherwise in one
// run. Positions are character indices into the text.
#pragma once

#include <cstddef>
#include <vector>

struct EditTextRun {
    std::size_t start;
    std::size_t length;
    bool selected;
};

// The selection ends may come in either order and beyond the text; they are
// ordered and cut to the text first. Empty runs are left out, so empty text
// gives no run at all.
std::vector<EditTextRun> SplitEditTextRuns(std::size_t textLength, std::size_t selectionStart,
                                           std::size_t selectionEnd, bool focused);
