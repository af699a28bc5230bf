#include "TQCustomEditBox.h"

#include <algorithm>
#include <vector>

#include "ControlDrawing.h"
#include "EditTextRuns.h"
#include "LiveCounts.h"

namespace {
HFONT EditFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// A client DC with the edit font selected, for measuring outside painting.
class MeasureDC {
public:
    explicit MeasureDC(HWND hwnd) : dc_(hwnd), font_(dc_, EditFont()) {}
    operator HDC() const { return dc_; }

private:
    ClientDC dc_;
    SelectedObject font_;
};

int PrefixWidth(HDC dc, const std::string& text, std::size_t count) {
    SIZE size{};
    if (count == 0 || !GetTextExtentPoint32A(dc, text.data(), int(count), &size)) return 0;
    return size.cx;
}

int FontHeight(HDC dc) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

// The text of a box whose value the program changed but the box does not
// show yet: a colour of its own, apart from the scheme's, so it never reads
// as disabled or selected text.
constexpr COLORREF kModifiedText = RGB(0, 0, 160);

bool ShiftHeld() {
    return GetKeyState(VK_SHIFT) < 0;
}
bool ControlHeld() {
    return GetKeyState(VK_CONTROL) < 0;
}
}  // namespace

TQCustomEditBox::TQCustomEditBox() {
    filter_.SetAllowedClasses(kEditEveryCode);
    SetDialogCode(DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TQCustomEditBox::~TQCustomEditBox() {
    // The button goes first: it calls back into this box while it runs.
    spin_.reset();
    DestroyWindow();
}

bool TQCustomEditBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    return TQControlBase::Create(style, rect, parent, id, WS_EX_CLIENTEDGE);
}

void TQCustomEditBox::SetAllowedCharacters(unsigned classes) {
    filter_.SetAllowedClasses(classes);
}

void TQCustomEditBox::SetText(const std::string& text, bool asValue) {
    if (asValue) {
        if (auto shown = updates_.SetValueText(text))
            ShowProgramText(*shown);
        else if (m_hWnd)
            Invalidate();  // the modified mark went
        return;
    }
    if (updates_.Compare(line_.Text(), text) && m_hWnd) Invalidate();
}

void TQCustomEditBox::ResumeUpdates() {
    if (auto shown = updates_.Resume()) ShowProgramText(*shown);
}

void TQCustomEditBox::ShowProgramText(const std::string& text) {
    ++busy_;
    const bool changed = line_.SetText(text);
    scroll_ = 0;
    if (m_hWnd) AfterEdit(changed, false);
    --busy_;
}

void TQCustomEditBox::ReplaceTextByUser(const std::string& text) {
    const bool changed = line_.SetText(text);
    line_.End(false);
    AfterEdit(changed, true);
}

void TQCustomEditBox::SetColorScheme(const ColorScheme* scheme) {
    TQControlBase::SetColorScheme(scheme);
    if (spin_) spin_->SetColorScheme(&Scheme());
    if (m_hWnd) RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TQCustomEditBox::AttachSpinButton() {
    if (!m_hWnd) return false;
    if (spin_) return true;
    auto spin = std::make_unique<TQCustomSpinButton>(this);
    spin->SetColorScheme(&Scheme());
    spin->SetRange(0, 100);
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    MapWindowPoints(nullptr, GetParent(), reinterpret_cast<POINT*>(&r), 2);
    const DWORD visible = GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VISIBLE;
    const RECT at{r.right, r.top, r.right + TQCustomSpinButton::kWidth, r.bottom};
    if (!spin->Create(visible, at, GetParent(), 0)) return false;
    if (!IsWindowEnabled(m_hWnd)) spin->EnableWindow(false);
    SetWindowPos(*spin, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    spin_ = std::move(spin);
    // The frame changes from the toolkit border to the hand-painted one.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return true;
}

void TQCustomEditBox::FollowWithSpin() {
    if (!spin_ || !spin_->GetSafeHwnd()) return;
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    MapWindowPoints(nullptr, GetParent(), reinterpret_cast<POINT*>(&r), 2);
    const bool visible = (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    SetWindowPos(*spin_, m_hWnd, r.right, r.top, TQCustomSpinButton::kWidth, r.bottom - r.top,
                 SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TQCustomEditBox::SetSelection(std::size_t anchor, std::size_t caret) {
    line_.SetSelection(anchor, caret);
    if (m_hWnd) AfterEdit(false, false);
}

int TQCustomEditBox::CharacterX(std::size_t index) const {
    MeasureDC dc(m_hWnd);
    return TextOrigin(dc) + PrefixWidth(dc, line_.Text(), std::min(index, line_.Text().size()));
}

std::size_t TQCustomEditBox::IndexAt(int x) const {
    const std::string& text = line_.Text();
    if (text.empty()) return 0;
    MeasureDC dc(m_hWnd);
    std::vector<INT> ends(text.size());
    SIZE size{};
    if (!GetTextExtentExPointA(dc, text.data(), int(text.size()), 0, nullptr, ends.data(), &size))
        return 0;
    // The boundary nearest to the point: past half a character counts as after it.
    const int textX = x - TextOrigin(dc);
    int previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (textX < (previous + ends[i] + 1) / 2) return i;
        previous = ends[i];
    }
    return text.size();
}

int TQCustomEditBox::TextOrigin(HDC dc) const {
    // Right-aligned text that fits starts where it ends at the right margin;
    // text wider than the box scrolls as left-aligned text does.
    int origin = margin_ - scroll_;
    if (alignRight_) {
        const RECT client = ClientRect();
        const int visible = client.right - client.left - 2 * margin_;
        const int width = PrefixWidth(dc, line_.Text(), line_.Text().size());
        if (width < visible) origin += visible - width;
    }
    return origin;
}

void TQCustomEditBox::SetTextLayout(int margin, bool alignRight) {
    margin_ = margin < 0 ? 0 : margin;
    alignRight_ = alignRight;
    if (m_hWnd) AfterEdit(false, false);
}

void TQCustomEditBox::UpdateCaretAndScroll() {
    const RECT client = ClientRect();
    MeasureDC dc(m_hWnd);
    const std::string& text = line_.Text();
    const int caretX = PrefixWidth(dc, text, line_.Caret());
    const int visible = client.right - client.left - 2 * margin_;
    scroll_ = EditScrollOffset(scroll_, caretX, PrefixWidth(dc, text, text.size()), visible);
    if (caretCreated_) {
        const int height = FontHeight(dc);
        SetCaretPos(TextOrigin(dc) + caretX, (client.bottom - height) / 2);
    }
}

void TQCustomEditBox::AfterEdit(bool textChanged, bool byUser) {
    if (!m_hWnd) return;
    if (textChanged && byUser && updates_.Modified()) updates_.ClearModified();
    UpdateCaretAndScroll();
    // Repaint at once: the buffer keeps it free of flicker, and BeginPaint
    // hides the caret while the text is drawn.
    Invalidate();
    UpdateWindow(m_hWnd);
    if (textChanged) CommandParent(EN_CHANGE);
}

void TQCustomEditBox::Draw(HDC dc) {
    const RECT client = ClientRect();
    const ColorScheme& s = Scheme();
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    FillSolid(dc, client, enabled ? s.window : s.face);
    SelectedObject font(dc, EditFont());
    SetBkMode(dc, OPAQUE);
    const std::string& text = line_.Text();
    const int y = (client.bottom - FontHeight(dc)) / 2;
    const RECT clip{client.left + 1, client.top, client.right - 1, client.bottom};
    const bool focused = GetFocus() == m_hWnd;
    for (const EditTextRun& run :
         SplitEditTextRuns(text.size(), line_.SelectionStart(), line_.SelectionEnd(), focused)) {
        COLORREF ink = s.text, paper = s.window;
        if (!enabled)
            ink = s.disabledText, paper = s.face;
        else if (run.selected)
            ink = s.selectedText, paper = s.selection;
        // A value the program holds but the box does not show yet.
        else if (updates_.Modified())
            ink = kModifiedText;
        SetTextColor(dc, ink);
        SetBkColor(dc, paper);
        const int x = TextOrigin(dc) + PrefixWidth(dc, text, run.start);
        ExtTextOutA(dc, x, y, ETO_CLIPPED, &clip, text.data() + run.start, UINT(run.length),
                    nullptr);
    }
}

bool TQCustomEditBox::OnNcPaint() {
    if (spin_)
        PaintSpinFrame();
    else
        DrawNonClientBorder(m_hWnd, Scheme());
    return true;
}

void TQCustomEditBox::PaintSpinFrame() {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    if (w < 4 || h < 4) return;
    WindowDC dc(m_hWnd);
    if (!dc) return;
    const ColorScheme& s = Scheme();
    // Outer frame, then inner: top and left dark, bottom (and the right side,
    // which the spin button continues) light.
    FillSolid(dc, RECT{0, 0, w, 1}, s.shadow);
    FillSolid(dc, RECT{0, 0, 1, h}, s.shadow);
    FillSolid(dc, RECT{0, h - 1, w, h}, s.highlight);
    FillSolid(dc, RECT{w - 1, 1, w, h - 1}, s.highlight);
    FillSolid(dc, RECT{1, 1, w - 1, 2}, s.darkShadow);
    FillSolid(dc, RECT{1, 1, 2, h - 1}, s.darkShadow);
    FillSolid(dc, RECT{1, h - 2, w - 1, h - 1}, s.light);
    FillSolid(dc, RECT{w - 2, 2, w - 1, h - 2}, s.light);
}

void TQCustomEditBox::OnLeftButtonDown(POINT p, UINT keys) {
    if (GetFocus() != m_hWnd) SetFocus(m_hWnd);
    line_.MoveTo(IndexAt(p.x), (keys & MK_SHIFT) != 0);
    AfterEdit(false, false);
}

void TQCustomEditBox::OnLeftDoubleClick(POINT, UINT) {
    line_.SelectAll();
    AfterEdit(false, false);
}

void TQCustomEditBox::OnLeftDragStart(POINT, UINT) {}

void TQCustomEditBox::OnLeftDrag(POINT p, UINT) {
    // Past either end the index stops at the text's end and the scroll
    // follows the caret, so dragging out of the box scrolls the text.
    line_.MoveTo(IndexAt(p.x), true);
    AfterEdit(false, false);
}

void TQCustomEditBox::OnKeyDown(UINT key, UINT previousState, UINT system) {
    TQControlBase::OnKeyDown(key, previousState, system);
    if (system) return;
    const bool shift = ShiftHeld(), control = ControlHeld();
    bool changed = false;
    switch (key) {
        case VK_LEFT: line_.MoveLeft(shift); break;
        case VK_RIGHT: line_.MoveRight(shift); break;
        case VK_HOME: line_.Home(shift); break;
        case VK_END: line_.End(shift); break;
        case VK_DELETE:
            if (shift) Copy();  // Shift+Delete cuts
            changed = line_.Delete();
            break;
        case VK_INSERT:
            if (control)
                Copy();
            else if (shift)
                Paste();
            return;
        case VK_UP: OnStepKey(1); return;
        case VK_DOWN: OnStepKey(-1); return;
        default:
            if (!control) return;
            if (key == 'A')
                line_.SelectAll();
            else if (key == 'C')
                Copy();
            else if (key == 'V')
                return Paste();
            else if (key == 'X')
                Copy(), changed = line_.Insert({});
            else
                return;
            break;
    }
    AfterEdit(changed, true);
}

void TQCustomEditBox::OnChar(UINT ch, UINT, UINT system) {
    if (system) return;
    if (ch == VK_BACK) return AfterEdit(line_.Backspace(), true);
    // Other control codes (Enter, Tab, Escape, Ctrl+letter) are not text.
    if (ch < 32 || ch == 127 || !CharacterFilter().Passes(ch)) return;
    const char c = char(ch);
    AfterEdit(line_.Insert(std::string_view(&c, 1)), true);
}

void TQCustomEditBox::Copy() const {
    if (!line_.HasSelection() || !OpenClipboard(m_hWnd)) return;
    const std::string text = line_.SelectedText();
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* p = GlobalLock(memory)) {
            std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(p));
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void TQCustomEditBox::Paste() {
    if (!OpenClipboard(m_hWnd)) return;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            const std::size_t limit = GlobalSize(data);
            for (std::size_t i = 0; i < limit && p[i] && p[i] != '\r' && p[i] != '\n'; ++i)
                text += p[i];
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // Pasted text passes the same filter as typed text.
    std::string kept;
    for (char c : text) {
        const unsigned code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127 && CharacterFilter().Passes(code)) kept += c;
    }
    AfterEdit(!kept.empty() && line_.Insert(kept), true);
}

bool TQCustomEditBox::OnSetFocus(HWND) {
    MeasureDC dc(m_hWnd);
    if (CreateCaret(m_hWnd, nullptr, 1, FontHeight(dc))) caretCreated_ = true;
    UpdateCaretAndScroll();
    if (caretCreated_) ShowCaret(m_hWnd);
    Invalidate();
    if (spin_) spin_->Invalidate();
    CommandParent(EN_SETFOCUS);
    return true;
}

bool TQCustomEditBox::OnKillFocus(HWND) {
    Validate();
    // Selected again when the box next gains the focus.
    line_.SelectAll();
    if (caretCreated_) {
        DestroyCaret();
        caretCreated_ = false;
    }
    UpdateCaretAndScroll();
    Invalidate();
    CommandParent(EN_KILLFOCUS);
    return true;
}

bool TQCustomEditBox::OnEnable(bool on) {
    if (spin_) spin_->EnableWindow(on);
    Invalidate();
    return false;
}

bool TQCustomEditBox::OnSetCursor(HWND over, int hitTest) {
    if (over != m_hWnd || hitTest != HTCLIENT) return false;
    SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    return true;
}

bool TQCustomEditBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_GETTEXTLENGTH: result = LRESULT(line_.Text().size()); return true;
        case WM_GETTEXT: {
            const std::string& text = line_.Text();
            char* out = reinterpret_cast<char*>(lp);
            if (!out || wp == 0) {
                result = 0;
                return true;
            }
            const std::size_t n = std::min<std::size_t>(text.size(), wp - 1);
            std::copy(text.data(), text.data() + n, out);
            out[n] = '\0';
            result = LRESULT(n);
            return true;
        }
        case WM_SETTEXT:
            ShowProgramText(lp ? reinterpret_cast<const char*>(lp) : "");
            result = TRUE;
            return true;
        case WM_WINDOWPOSCHANGED:
            FollowWithSpin();
            break;  // the default handling still sends WM_SIZE and WM_MOVE
        default: break;
    }
    return TQControlBase::HandleMessage(msg, wp, lp, result);
}
