#include "TQCustomEditBox.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ControlDrawing.h"
#include "GestureEnd.h"
#include "EditTextRuns.h"
#include "GdiOwners.h"
#include "WindowDpi.h"

namespace {
// A client DC with the edit font selected, for measuring outside painting.
class MeasureDC {
public:
    explicit MeasureDC(HWND hwnd) : dc_(hwnd), font_(dc_, ControlFont()) {}
    operator HDC() const { return dc_; }

private:
    ClientDC dc_;
    SelectedObject font_;
};

int TextWidth(HDC dc, const char* text, std::size_t count) {
    SIZE size{};
    if (count == 0 || !GetTextExtentPoint32A(dc, text, int(count), &size)) return 0;
    return size.cx;
}

// The text of a box whose value the program changed but the box does not
// show yet: a colour of its own, apart from the scheme's, so it never reads
// as disabled or selected text.
constexpr COLORREF kModifiedText = RGB(0, 0, 160);

int ToIndex(std::size_t index) {
    return index > std::size_t(INT_MAX) ? INT_MAX : int(index);
}

// The first line of the clipboard's text: a single-line box takes no more,
// as the system's own paste does.
std::string ClipboardLine(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            const std::size_t limit = GlobalSize(data);
            for (std::size_t i = 0; i < limit && p[i] && p[i] != '\r' && p[i] != '\n'; ++i)
                text += p[i];
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Restores a member when the handler that changed it returns, however it returns.
template <typename T>
class Restore {
public:
    Restore(T& member, T value) : member_(member), saved_(std::exchange(member, value)) {}
    ~Restore() { member_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& member_;
    T saved_;
};
}  // namespace

TQCustomEditBox::TQCustomEditBox() : scheme_(&SystemDefaultColorScheme()) {
    filter_.SetAllowedClasses(kEditEveryCode);
}

TQCustomEditBox::~TQCustomEditBox() {
    // The button goes first: it calls back into this box while it runs.
    spin_.reset();
    DestroyWindow();
}

bool TQCustomEditBox::Create(const ControlArgs& args) {
    ControlArgs edit = args;
    edit.style |= ES_AUTOHSCROLL;
    edit.exStyle |= WS_EX_CLIENTEDGE;
    edit.text = keptText_.c_str();
    return CEdit::Create(edit);
}

void TQCustomEditBox::AfterCreate() {
    SetFont(ControlFont(), false);
    TEXTMETRICA metrics{};
    GetTextMetricsA(MeasureDC(m_hWnd), &metrics);
    lineHeight_ = metrics.tmHeight;
    PlaceMargins();
}

void TQCustomEditBox::PlaceMargins() {
    // Inside a client edge the system keeps a pixel or so of its own between
    // the margin and the text; the margins are set so that the text lands
    // the margin in, as the toolkit draws it, whatever the system adds.
    const int margin = ScaleOfWindow(m_hWnd).Px(margin_);
    SetMargins(margin, margin);
    const RECT client = ClientRect();
    const RECT format = GetFormatRect();
    if (format.right <= format.left) return;
    const int extraLeft = format.left - margin;
    const int extraRight = (client.right - margin) - format.right;
    SetMargins(std::max(0, margin - extraLeft), std::max(0, margin - extraRight));
}

void TQCustomEditBox::SetTextMargin(int margin) {
    margin_ = std::max(0, margin);
    if (!m_hWnd) return;
    PlaceMargins();
    Invalidate();
}

void TQCustomEditBox::SetAllowedCharacters(unsigned classes) {
    filter_.SetAllowedClasses(classes);
}

std::string TQCustomEditBox::Text() const {
    return m_hWnd ? GetText() : keptText_;
}

void TQCustomEditBox::SetText(const std::string& text, bool asValue) {
    if (asValue) {
        if (auto shown = updates_.SetValueText(text))
            ShowProgramText(*shown);
        else if (m_hWnd)
            Invalidate();  // the modified mark went
        return;
    }
    if (updates_.Compare(Text(), text) && m_hWnd) Invalidate();
}

void TQCustomEditBox::ResumeUpdates() {
    if (auto shown = updates_.Resume()) ShowProgramText(*shown);
}

void TQCustomEditBox::ShowProgramText(const std::string& text) {
    if (!m_hWnd) {
        keptText_ = text;
        return;
    }
    // The same text again changes nothing, and the parent hears of changes only.
    if (text == GetText()) return;
    SendMessageA(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TQCustomEditBox::ReplaceTextByUser(const std::string& text) {
    Quietly(false, [&] {
        SetSel(0, -1);
        ReplaceSel(text, true);
    });
}

void TQCustomEditBox::SetColorScheme(const ColorScheme* scheme) {
    scheme_ = scheme ? scheme : &SystemDefaultColorScheme();
    if (spin_) spin_->SetColorScheme(scheme_);
    if (m_hWnd) RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TQCustomEditBox::AttachSpinButton() {
    if (!m_hWnd) return false;
    if (spin_) return true;
    auto spin = std::make_unique<TQCustomSpinButton>(this);
    spin->SetColorScheme(scheme_);
    spin->SetRange(0, 100);
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    MapWindowPoints(nullptr, GetParent(), reinterpret_cast<POINT*>(&r), 2);
    const DWORD visible = GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VISIBLE;
    const int spinWidth = ScaleOfWindow(m_hWnd).Px(TQCustomSpinButton::kWidth);
    const RECT at{r.right, r.top, r.right + spinWidth, r.bottom};
    if (!spin->Create({.parent = GetParent(), .rect = at, .style = visible})) return false;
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
    // With redrawing switched off the box only looks hidden.
    const bool visible = redrawOff_ || (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    SetWindowPos(*spin_, m_hWnd, r.right, r.top,
                 ScaleOfWindow(m_hWnd).Px(TQCustomSpinButton::kWidth), r.bottom - r.top,
                 SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Selection and positions.

void TQCustomEditBox::SetSelection(std::size_t anchor, std::size_t caret) {
    if (!m_hWnd) return;
    Quietly(false, [&] {
        SetSel(ToIndex(anchor), caret == std::string::npos ? -1 : ToIndex(caret));
        ScrollCaret();
    });
}

std::size_t TQCustomEditBox::SelectionStart() const {
    DWORD start = 0, end = 0;
    GetSel(start, end);
    return start;
}

std::size_t TQCustomEditBox::SelectionEnd() const {
    DWORD start = 0, end = 0;
    GetSel(start, end);
    return end;
}

std::size_t TQCustomEditBox::Caret() const {
    DWORD start = 0, end = 0;
    GetSel(start, end);
    POINT caret{};
    if (start == end || GetFocus() != m_hWnd || !GetCaretPos(&caret)) return end;
    // The system tells no caret index; the caret stands at one end of the selection.
    const int toStart = std::abs(caret.x - CharacterX(start));
    const int toEnd = std::abs(caret.x - CharacterX(end));
    return toStart < toEnd ? start : end;
}

int TQCustomEditBox::ScrollOffset() const {
    POINT first{};
    if (!PosFromChar(0, first)) return 0;
    return std::max(0, int(GetFormatRect().left - first.x));
}

std::vector<int> TQCustomEditBox::CharacterPositions(const std::string& text) const {
    std::vector<int> xs(text.size() + 1, 0);
    POINT at{};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (PosFromChar(int(i), at)) xs[i] = at.x;
    if (text.empty()) {
        // Where the caret of an empty box stands.
        const RECT format = GetFormatRect();
        const LONG_PTR style = m_hWnd ? GetWindowLongPtrA(m_hWnd, GWL_STYLE) : 0;
        xs[0] = (style & ES_RIGHT)    ? format.right
                : (style & ES_CENTER) ? (format.left + format.right) / 2
                                      : format.left;
        return xs;
    }
    // The system places no character at the end: the last one is measured.
    xs.back() = xs[text.size() - 1] + TextWidth(MeasureDC(m_hWnd), &text.back(), 1);
    return xs;
}

int TQCustomEditBox::CharacterX(std::size_t index) const {
    POINT at{};
    if (index < std::size_t(INT_MAX) && PosFromChar(int(index), at)) return at.x;
    return CharacterPositions(Text()).back();
}

std::size_t TQCustomEditBox::IndexAt(int x) const {
    const RECT format = GetFormatRect();
    // The system answers only for points inside its format rectangle.
    const POINT p{std::clamp<LONG>(x, format.left, std::max(format.left, format.right - 1)),
                  format.top};
    const std::size_t length = Text().size();
    const int index = CharFromPos(p);
    if (index < 0) return x <= format.left ? 0 : length;
    return std::min<std::size_t>(std::size_t(index), length);
}

// Quiet handling.

void TQCustomEditBox::SetRedraw(bool on) {
    // DefWindowProc's own switch, which hides the window from painting: the
    // system's edit answers WM_SETREDRAW itself in some versions and keeps
    // drawing.
    if (!on) {
        if (!(GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_VISIBLE)) return;
        DefWindowProcA(m_hWnd, WM_SETREDRAW, FALSE, 0);
        redrawOff_ = true;
    } else if (std::exchange(redrawOff_, false)) {
        DefWindowProcA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    }
}

TQCustomEditBox::Shown TQCustomEditBox::Capture() const {
    Shown s;
    s.text = GetText();
    GetSel(s.start, s.end);
    POINT first{};
    if (PosFromChar(0, first)) s.origin = first.x;
    s.focused = GetFocus() == m_hWnd;
    if (s.focused) GetCaretPos(&s.caret);
    return s;
}

void TQCustomEditBox::Quietly(bool focusChange, const std::function<void()>& steps) {
    if (!m_hWnd) return steps();
    const bool outer = quietDepth_ == 0;
    Shown before;
    bool repaint = focusChange;
    if (outer) {
        before = Capture();
        // Switching redrawing off drops what was waiting to be painted.
        repaint = repaint || GetUpdateRect(m_hWnd, nullptr, FALSE);
        SetRedraw(false);
    }
    ++quietDepth_;
    try {
        steps();
    } catch (...) {
        --quietDepth_;
        if (outer && m_hWnd) SetRedraw(true);
        throw;
    }
    --quietDepth_;
    if (!outer || !m_hWnd) return;
    // A caret the system moved or showed while the box could not be drawn is
    // not on the screen where the system believes it is: the repaint below
    // hides it, paints everything and shows it again, in step.
    const Shown after = Capture();
    PlaceCaret();
    SetRedraw(true);
    if (after.text != before.text && busy_ == 0) {
        updates_.ClearModified();
        OnUserEdit();
    }
    if (std::exchange(repaintAfterMenu_, false) || repaint || after != before) {
        // BeginPaint hides the caret while the text is drawn.
        if (IsWindowVisible(m_hWnd))
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

LRESULT TQCustomEditBox::PlatformHandling() {
    const MSG m = current_;
    LRESULT result = 0;
    Quietly(false, [&] { result = DefaultProc(m.message, m.wParam, m.lParam); });
    return result;
}

int TQCustomEditBox::TextTop() const {
    return (ClientRect().bottom - lineHeight_) / 2;
}

void TQCustomEditBox::PlaceCaret() {
    // The caret stays where the system put it across: at the end of the
    // selection that moves, which the system alone knows (the selection's
    // start would show it at the wrong end after Shift+Right). Only its
    // height changes: the system puts a single line at the top of its format
    // rectangle and takes no other for a single-line edit, while the box
    // draws the line centred, as the toolkit always has.
    POINT p{};
    if (GetFocus() != m_hWnd || !GetCaretPos(&p)) return;
    const int top = TextTop();
    if (p.y != top) SetCaretPos(p.x, top);
}

void TQCustomEditBox::PasteFiltered() {
    if (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ES_READONLY) return;
    // Pasted text passes the same filter as typed text.
    std::string kept;
    for (char c : ClipboardLine(m_hWnd))
        if (CharacterFilter().Keeps(static_cast<unsigned char>(c))) kept += c;
    // A paste of nothing the box takes leaves the selection as it was.
    if (kept.empty()) return;
    Quietly(false, [&] { ReplaceSel(kept, true); });
}

// Painting.

void TQCustomEditBox::Draw(HDC dc) {
    const RECT client = ClientRect();
    const ColorScheme& s = Scheme();
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    FillSolid(dc, client, enabled ? s.window : s.face);
    SelectedObject font(dc, ControlFont());
    SetBkMode(dc, OPAQUE);
    const std::string text = GetText();
    DWORD start = 0, end = 0;
    GetSel(start, end);
    // Each character where the system places it, so that the glyphs, the
    // caret, the selection and clicks agree: left to itself, the text of
    // ExtTextOut can run narrower than the widths GDI reports to the system
    // (by a pixel every few characters under Wine). Down, the line is
    // centred (see PlaceCaret).
    const std::vector<int> xs = CharacterPositions(text);
    std::vector<INT> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) advances[i] = xs[i + 1] - xs[i];
    const int y = TextTop();
    const RECT clip{client.left + 1, client.top, client.right - 1, client.bottom};
    const bool focused = GetFocus() == m_hWnd;
    for (const EditTextRun& run : SplitEditTextRuns(text.size(), start, end, focused)) {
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
        ExtTextOutA(dc, xs[run.start], y, ETO_CLIPPED, &clip, text.data() + run.start,
                    UINT(run.length), advances.data() + run.start);
    }
}

bool TQCustomEditBox::OnPaint() {
    buffer_.PaintWindow(m_hWnd, [this](HDC dc) { Draw(dc); });
    return true;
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

// Input and focus: the system's handling, quietly.

bool TQCustomEditBox::OnMouseDown(MouseButton, UINT, POINT) {
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnMouseUp(MouseButton, UINT, POINT) {
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnMouseDoubleClick(MouseButton, UINT, POINT) {
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnMouseMove(UINT, POINT) {
    // Without the capture a move selects nothing: the system only sets the cursor.
    if (GetCapture() != m_hWnd) return false;
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnKeyDownMessage(UINT vk, int, UINT) {
    if (vk == VK_ESCAPE && EndSpinHold()) return true;
    // Alt keys are the dialog's and the menu's, and may run a menu's loop,
    // which must not find the box undrawable: the system has them as they come.
    if (current_.message == WM_SYSKEYDOWN) return false;
    if (vk == VK_UP || vk == VK_DOWN) {
        if (OnStepKey(vk == VK_UP ? 1 : -1)) return true;
    } else if (vk == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
        // Shift+Insert pastes; the system would paste unfiltered.
        PasteFiltered();
        return true;
    }
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnKeyUpMessage(UINT, int, UINT) {
    if (current_.message == WM_SYSKEYUP) return false;
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnCharMessage(UINT ch, int, UINT) {
    if (CharacterFilter().Passes(ch)) PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnGetDlgCode(const MSG* msg, UINT& code) {
    code = UINT(DefaultProc(current_.message, current_.wParam, current_.lParam));
    // The spin button never has the focus: while it is held, the box asks for
    // Escape on its behalf (see GestureEnd.h).
    if (spin_ && spin_->GestureRunning() && IsEscapeDown(msg)) code |= DLGC_WANTMESSAGE;
    return true;
}

bool TQCustomEditBox::EndSpinHold() {
    if (!spin_ || !spin_->GestureRunning()) return false;
    spin_->CancelGesture();
    return true;
}

bool TQCustomEditBox::OnSetFocus(HWND) {
    Quietly(true, [&] { PlatformHandling(); });
    if (spin_) spin_->Invalidate();
    return true;
}

bool TQCustomEditBox::OnKillFocus(HWND) {
    EndSpinHold();
    Quietly(true, [&] {
        Validate();
        PlatformHandling();
        // Selected again when the box next gains the focus.
        SetSel(0, -1);
        ScrollCaret();
    });
    return true;
}

bool TQCustomEditBox::OnSize(UINT, int, int) {
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnTimer(UINT_PTR) {
    // The system's timer scrolls the text while a drag holds the mouse outside.
    PlatformHandling();
    return true;
}

bool TQCustomEditBox::OnEnable(bool on) {
    if (spin_) spin_->EnableWindow(on);
    Invalidate();
    return false;
}

bool TQCustomEditBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    Restore<MSG> message(current_, MSG{m_hWnd, msg, wp, lp, 0, {}});
    switch (msg) {
        case WM_SETTEXT: {
            // Text set from outside is the program's too.
            Restore<std::int32_t> busy(busy_, busy_ + 1);
            result = PlatformHandling();
            return true;
        }
        case EM_SETSEL:
        case EM_REPLACESEL:
        case EM_SCROLLCARET:
        case EM_UNDO:
        case WM_UNDO:
        case WM_CUT:
        case WM_CLEAR: result = PlatformHandling(); return true;
        case WM_PASTE:
            // From Ctrl+V, the menu or the program alike.
            PasteFiltered();
            result = 0;
            return true;
        case WM_IME_CHAR:
            // An input method's character reaches the system's typing through here.
            result = 0;
            if (CharacterFilter().Passes(UINT(wp))) result = PlatformHandling();
            return true;
        case WM_CONTEXTMENU: {
            // The menu runs a loop of its own: the box stays drawn while it
            // shows, and the command chosen is handled as a change of its own.
            Restore<int> depth(quietDepth_, 0);
            const bool wasOff = redrawOff_;
            if (wasOff) SetRedraw(true);
            result = DefaultProc(msg, wp, lp);
            if (wasOff && m_hWnd) {
                SetRedraw(false);
                repaintAfterMenu_ = true;
            }
            return true;
        }
        case WM_WINDOWPOSCHANGED:
            FollowWithSpin();
            break;  // the system still sends WM_SIZE and WM_MOVE
        case WM_DESTROY: keptText_ = GetText(); break;
        default: break;
    }
    return CEdit::HandleMessage(msg, wp, lp, result);
}
