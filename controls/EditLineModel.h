// EditLineModel: the text, caret and selection of a single-line edit box, and
// the editing operations its keys and mouse perform. Positions are character
// indices into the text (0 .. length); the selection runs between the anchor
// and the caret, in either order. Horizontal scrolling is in pixels, measured
// by the view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class EditLineModel {
public:
    const std::string& Text() const { return text_; }
    std::size_t Caret() const { return caret_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;

    // Replaces the whole text; the caret goes to the start with nothing
    // selected. True when the text changed.
    bool SetText(std::string_view text);
    // Both ends are cut to the text.
    void SetSelection(std::size_t anchor, std::size_t caret);
    void SelectAll() { SetSelection(0, text_.size()); }

    // Caret movement; `extend` keeps the anchor (Shift held). Without it, a
    // step left or right from a selection lands on that side of it.
    void MoveTo(std::size_t index, bool extend);
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void Home(bool extend) { MoveTo(0, extend); }
    void End(bool extend) { MoveTo(text_.size(), extend); }

    // Editing: each replaces the selection when there is one. True when the
    // text changed.
    bool Insert(std::string_view s);
    bool Backspace();
    bool Delete();

private:
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

// The new horizontal scroll offset (pixels of text hidden on the left) that
// keeps the caret visible: `caretX` and `textWidth` are measured from the
// text's start, `visibleWidth` is the width the text is drawn in. The offset
// never shows empty space after the text while text is hidden on the left.
int EditScrollOffset(int offset, int caretX, int textWidth, int visibleWidth);
