/*
 * Turns a text length and a selection into the runs the edit box paints, one unselected run or up
 * to three around the selection.
 */
#include "EditTextRuns.h"

#include <algorithm>

std::vector<EditTextRun> SplitEditTextRuns(std::size_t textLength, std::size_t selectionStart,
                                           std::size_t selectionEnd, bool focused) {
    std::size_t a = std::min(std::min(selectionStart, selectionEnd), textLength);
    std::size_t b = std::min(std::max(selectionStart, selectionEnd), textLength);
    std::vector<EditTextRun> runs;
    // For example, length 10, selection 7 to 3, focused: runs 0..3, 3..7 selected, and 7..10.
    if (!focused || a == b) {
        if (textLength > 0) runs.push_back({0, textLength, false});
        return runs;
    }
    if (a > 0) runs.push_back({0, a, false});
    runs.push_back({a, b - a, true});
    if (b < textLength) runs.push_back({b, textLength - b, false});
    return runs;
}
