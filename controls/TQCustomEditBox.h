// TQCustomEditBox: the toolkit's single-line edit box (Windows only).
//
// It is the system's edit control (CEdit). The system keeps the text, caret
// and selection and does all the editing: typing, Shift and Ctrl moves,
// mouse selection, the clipboard, undo (Ctrl+Z), the right-click menu, input
// methods and the EM_ messages. The box paints the text itself, through an
// off-screen buffer, in the colour scheme: with the focus and a selection in
// three runs (before the selection, the selection in `selectedText` on
// `selection`, after it), otherwise in one, each run where the system places
// its first character. While the system handles a message that may change
// what shows (mouse, keys, focus, text and selection messages), the box's
// redrawing is switched off, so the system never paints its own look; when
// the text, the selection, the scroll or the focus changed, the box repaints
// at once with the caret hidden.
//
// On top of the system's editing: typed and pasted characters pass a filter;
// text the program sets can be deferred and compared, which marks the box
// modified until the user changes it; leaving the box validates it and
// selects the whole text; an attached spin button follows the box.
//
// The parent hears the system's notifications: EN_CHANGE after every change
// of the text (SettingText() tells a change made by the program from one made
// by the user), EN_SETFOCUS and EN_KILLFOCUS. The spin button is owned by the
// box and lives beside it as a sibling. Text is the ANSI code page; positions
// are character indices, points client pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "Edit.h"
#include "EditCharacterFilter.h"
#include "EditTextUpdates.h"
#include "OffscreenBuffer.h"
#include "TQCustomSpinButton.h"

class TQCustomEditBox : public CEdit, public SpinBuddy {
public:
    // Pixels between the inside of the border and the text.
    static constexpr int kTextMargin = 2;

    TQCustomEditBox();
    ~TQCustomEditBox() override;

    // A child edit box (see ControlArgs) with the sunken client edge; the
    // text is the box's kept text. Add WS_TABSTOP and ES_RIGHT as needed.
    bool Create(const ControlArgs& args);

    // Pixels between the border and the text on each side, at 96 DPI: the
    // box scales them for its display.
    void SetTextMargin(int margin);

    // Clears the table of allowed characters and allows the classes given
    // (EditCharacterClass flags).
    void SetAllowedCharacters(unsigned classes);

    // With `asValue` the text is the box's value: shown (or kept while updates
    // are deferred) and the modified mark cleared. Without it the box only
    // compares: a difference from the shown text marks it modified.
    void SetText(const std::string& text, bool asValue);
    // The shown text; before the window exists and after it has gone, the
    // text it is made with or had last.
    std::string Text() const;
    bool Modified() const { return updates_.Modified(); }
    // True while the program is changing the text (during its EN_CHANGE).
    bool SettingText() const { return busy_ > 0; }

    // Nested; the last resume shows the last text set as value meanwhile.
    void DeferUpdates() { updates_.Defer(); }
    void ResumeUpdates();

    // Adopts the scheme (null: the default), for the spin button too.
    void SetColorScheme(const ColorScheme* scheme);
    const ColorScheme& Scheme() const { return *scheme_; }

    // Creates the spin button beside the box, range 0 to 100. False when the
    // box has no window or the button could not be created.
    bool AttachSpinButton();
    TQCustomSpinButton* SpinButton() const { return spin_.get(); }

    // Selects from `anchor` to `caret` (std::string::npos: the end) and
    // scrolls the caret into view.
    void SetSelection(std::size_t anchor, std::size_t caret);
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    // The end of the selection where the caret is; without the focus, the
    // selection's end.
    std::size_t Caret() const;
    // Pixels of text scrolled out on the left.
    int ScrollOffset() const;
    // Where the character at `index` starts (the text's end for the length),
    // in client pixels.
    int CharacterX(std::size_t index) const;

    // A value outside what the box accepts is corrected and shown; the plain
    // box accepts anything. Runs when the box loses the focus.
    virtual void Validate() {}

protected:
    virtual const EditCharacterFilter& CharacterFilter() const { return filter_; }
    // Up and Down arrows: +1 and -1. True when the box stepped; the plain box
    // leaves the keys to the system.
    virtual bool OnStepKey(int /*step*/) { return false; }
    void SpinStep(int /*step*/) override {}  // the plain box has no number to step
    // The user changed the text (typing, pasting, undo, a spin step, ...).
    virtual void OnUserEdit() {}

    // Replaces the whole text as the user would, caret at the end, undoable:
    // the modified mark is cleared and the parent hears EN_CHANGE.
    void ReplaceTextByUser(const std::string& text);
    // The character boundary nearest to client x in the shown text; points
    // left or right of the text area give its first or last visible boundary.
    std::size_t IndexAt(int x) const;

    // Runs `steps` (messages the system handles) with the box's redrawing
    // switched off; then, unless this runs inside another such call, the
    // modified mark and OnUserEdit follow a change made by the user, and the
    // box repaints at once when what it shows changed (always after a focus
    // change).
    void Quietly(bool focusChange, const std::function<void()>& steps);
    // The system's handling of the message being handled now, quietly.
    LRESULT PlatformHandling();

    void AfterCreate() override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnNcPaint() override;
    bool OnMouseDown(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseUp(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseMove(UINT keys, POINT p) override;
    bool OnKeyDownMessage(UINT vk, int repeat, UINT flags) override;
    bool OnKeyUpMessage(UINT vk, int repeat, UINT flags) override;
    bool OnCharMessage(UINT ch, int repeat, UINT flags) override;
    bool OnGetDlgCode(const MSG* msg, UINT& code) override;
    bool OnSetFocus(HWND previous) override;
    bool OnKillFocus(HWND next) override;
    // Ends a hold of the spin button (Escape, the focus lost); false when none ran.
    bool EndSpinHold();
    bool OnSize(UINT type, int width, int height) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnEnable(bool on) override;

private:
    // What the box shows, compared before and after the system handles a message.
    struct Shown {
        std::string text;
        DWORD start = 0, end = 0;
        int origin = 0;  // where the first character starts
        bool focused = false;
        POINT caret{-1, -1};  // while focused
        bool operator!=(const Shown& o) const {
            return text != o.text || start != o.start || end != o.end || origin != o.origin ||
                   focused != o.focused || caret.x != o.caret.x || caret.y != o.caret.y;
        }
    };
    Shown Capture() const;
    // Where each character of `text` starts and, last, where the text ends.
    std::vector<int> CharacterPositions(const std::string& text) const;
    void SetRedraw(bool on);
    void Draw(HDC dc);
    int TextTop() const;
    // The program shows `text`: the busy count marks its EN_CHANGE.
    void ShowProgramText(const std::string& text);
    void PasteFiltered();
    // The caret on the line the box paints, where the system put it across.
    void PlaceCaret();
    void PlaceMargins();
    void FollowWithSpin();
    void PaintSpinFrame();

    const ColorScheme* scheme_;
    EditTextUpdates updates_;
    EditCharacterFilter filter_;
    std::unique_ptr<TQCustomSpinButton> spin_;
    OffscreenBuffer buffer_;
    std::string keptText_;  // the text while there is no window
    std::int32_t busy_ = 0;
    int margin_ = kTextMargin;
    int lineHeight_ = 0;
    int quietDepth_ = 0;
    bool redrawOff_ = false;
    bool repaintAfterMenu_ = false;  // a menu ran while redrawing was off
    MSG current_{};                  // the message being handled
};
