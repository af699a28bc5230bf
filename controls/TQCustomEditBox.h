// TQCustomEditBox: the toolkit's single-line edit box (Windows only).
//
// It edits one line itself (caret, selection by mouse and keys, Backspace and
// Delete, the clipboard) and paints it through the control base's off-screen
// buffer in the colour scheme: with the focus and a selection in three runs
// (before the selection, the selection in `selectedText` on `selection`,
// after it), otherwise in one. Typed characters pass a filter; the text the
// program sets can be deferred and compared, which marks the box modified.
//
// The parent hears of it as of a platform edit control: WM_COMMAND with
// EN_CHANGE after every change of the text (SettingText() tells a change made
// by the program from one made by the user), EN_SETFOCUS and EN_KILLFOCUS.
// WM_SETTEXT and WM_GETTEXT reach the text, so GetWindowText works.
//
// An attached spin button is owned by the box, lives beside it as a sibling
// and follows it when the box is shown, hidden, enabled or moved. Text is the
// ANSI code page; positions are character indices, points client pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "EditCharacterFilter.h"
#include "EditLineModel.h"
#include "EditTextUpdates.h"
#include "TQControlBase.h"
#include "TQCustomSpinButton.h"

class TQCustomEditBox : public TQControlBase, public SpinBuddy {
public:
    // Pixels between the inside of the border and the text.
    static constexpr int kTextMargin = 2;

    TQCustomEditBox();
    ~TQCustomEditBox() override;

    // A child edit box over `rect` (parent's client coordinates) with the
    // sunken client edge; add WS_TABSTOP and WS_VISIBLE as needed.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

    // Pixels between the border and the text on each side, and the text's
    // alignment (left unless `alignRight`).
    void SetTextLayout(int margin, bool alignRight);

    // Clears the table of allowed characters and allows the classes given
    // (EditCharacterClass flags).
    void SetAllowedCharacters(unsigned classes);

    // With `asValue` the text is the box's value: shown (or kept while updates
    // are deferred) and the modified mark cleared. Without it the box only
    // compares: a difference from the shown text marks it modified.
    void SetText(const std::string& text, bool asValue);
    const std::string& Text() const { return line_.Text(); }
    bool Modified() const { return updates_.Modified(); }
    // True while the program is changing the text (during its EN_CHANGE).
    bool SettingText() const { return busy_ > 0; }

    // Nested; the last resume shows the last text set as value meanwhile.
    void DeferUpdates() { updates_.Defer(); }
    void ResumeUpdates();

    // Adopts the scheme (null: the default), for the spin button too.
    void SetColorScheme(const ColorScheme* scheme);

    // Creates the spin button beside the box, range 0 to 100. False when the
    // box has no window or the button could not be created.
    bool AttachSpinButton();
    TQCustomSpinButton* SpinButton() const { return spin_.get(); }

    void SetSelection(std::size_t anchor, std::size_t caret);
    std::size_t SelectionStart() const { return line_.SelectionStart(); }
    std::size_t SelectionEnd() const { return line_.SelectionEnd(); }
    std::size_t Caret() const { return line_.Caret(); }
    // The end of the selection that stays put while the caret moves.
    std::size_t SelectionAnchor() const { return line_.Anchor(); }
    // Pixels of text scrolled out on the left.
    int ScrollOffset() const { return scroll_; }
    // Where the character at `index` starts, in client pixels.
    int CharacterX(std::size_t index) const;

    // A value outside what the box accepts is corrected and shown; the plain
    // box accepts anything. Runs when the box loses the focus.
    virtual void Validate() {}

protected:
    virtual const EditCharacterFilter& CharacterFilter() const { return filter_; }
    // Up and Down arrows: +1 and -1; the plain box ignores them.
    virtual void OnStepKey(int /*step*/) {}
    void SpinStep(int /*step*/) override {}  // the plain box has no number to step

    // Replaces the whole text as the user would, caret at the end: the
    // modified mark is cleared and the parent hears EN_CHANGE.
    void ReplaceTextByUser(const std::string& text);
    // The character boundary nearest to client x in the shown text.
    std::size_t IndexAt(int x) const;

    void Draw(HDC dc) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDoubleClick(POINT p, UINT keys) override;
    void OnLeftDragStart(POINT anchor, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    void OnKeyDown(UINT key, UINT previousState, UINT system) override;
    void OnChar(UINT ch, UINT previousState, UINT system) override;
    bool OnSetFocus(HWND previous) override;
    bool OnKillFocus(HWND next) override;
    bool OnEnable(bool on) override;
    bool OnNcPaint() override;
    bool OnSetCursor(HWND over, int hitTest) override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    // Where the text's first character starts, client pixels.
    int TextOrigin(HDC dc) const;
    // The program shows `text`: the busy count marks its EN_CHANGE.
    void ShowProgramText(const std::string& text);
    // After an edit or a caret move: caret and scroll follow, the box
    // repaints at once, and a changed text is reported.
    void AfterEdit(bool textChanged, bool byUser);
    void UpdateCaretAndScroll();
    void Copy() const;
    void Paste();
    void FollowWithSpin();
    void PaintSpinFrame();

    EditLineModel line_;
    EditTextUpdates updates_;
    EditCharacterFilter filter_;
    std::unique_ptr<TQCustomSpinButton> spin_;
    std::int32_t busy_ = 0;
    int scroll_ = 0;
    int margin_ = kTextMargin;
    bool alignRight_ = false;
    bool caretCreated_ = false;
};
