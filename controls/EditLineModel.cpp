/*
 * Keeps the text with caret and anchor as indices that every setter clamps to 0 .. length. Edits
 * replace the selected range and leave the caret after the change with nothing selected.
 * EditScrollOffset works apart from the model, in the view's pixels.
 */
#include "EditLineModel.h"

#include <algorithm>

std::string EditLineModel::SelectedText() const {
    // With no selection both ends are equal, so the result is empty.
    return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

bool EditLineModel::SetText(std::string_view text) {
    const bool changed = text_ != text;
    text_.assign(text);
    caret_ = anchor_ = 0;
    return changed;
}

void EditLineModel::SetSelection(std::size_t anchor, std::size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

void EditLineModel::MoveTo(std::size_t index, bool extend) {
    caret_ = std::min(index, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditLineModel::MoveLeft(bool extend) {
    // Without extend, a selection collapses onto its left end and the caret does not move a
    // further step.
    if (!extend && HasSelection()) return MoveTo(SelectionStart(), false);
    MoveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void EditLineModel::MoveRight(bool extend) {
    if (!extend && HasSelection()) return MoveTo(SelectionEnd(), false);
    // MoveTo clamps, so at the end of the text the caret stays at the length.
    MoveTo(caret_ + 1, extend);
}

bool EditLineModel::Insert(std::string_view s) {
    if (s.empty() && !HasSelection()) return false;
    const std::size_t start = SelectionStart();
    text_.replace(start, SelectionEnd() - start, s);
    caret_ = anchor_ = start + s.size();
    return true;
}

bool EditLineModel::Backspace() {
    // Inserting nothing removes the selected text.
    if (HasSelection()) return Insert({});
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    // The anchor follows the caret, so nothing is left selected.
    anchor_ = --caret_;
    return true;
}

bool EditLineModel::Delete() {
    if (HasSelection()) return Insert({});
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

int EditScrollOffset(int offset, int caretX, int textWidth, int visibleWidth) {
    if (visibleWidth < 1) visibleWidth = 1;
    // The caret is one pixel wide: at x it needs column x to be visible.
    if (caretX < offset) offset = caretX;
    // For example, offset 0, visible width 100 and caret at 150 give offset 51, which makes column
    // 150 the last visible one.
    if (caretX >= offset + visibleWidth) offset = caretX - visibleWidth + 1;
    // Text shortened or the box widened: pull hidden text back into view.
    offset = std::min(offset, std::max(0, textWidth + 1 - visibleWidth));
    return std::max(offset, 0);
}
