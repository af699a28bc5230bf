#include "TQPSFileEdit.h"

#include "ControlDrawing.h"
#include "WindowDpi.h"

TQPSFileEdit::TQPSFileEdit() = default;

TQPSFileEdit::~TQPSFileEdit() {
    // The last focus message still needs this object's handlers.
    capture_.Release();
    DestroyWindow();
}

void TQPSFileEdit::SetPath(const std::string& path) {
    path_ = path;
    if (!m_hWnd) return;
    if (HasFocus())
        SetText(path_, true);
    else
        ShowShortened();
}

std::string TQPSFileEdit::GetPath() const {
    return HasFocus() ? Text() : path_;
}

void TQPSFileEdit::ShowShortened() {
    if (!m_hWnd) return;
    ClientDC dc(m_hWnd);
    SelectedObject font(dc, ControlFont());
    auto width = [&dc](std::string_view s) {
        SIZE size{};
        if (s.empty() || !GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size)) return 0;
        return int(size.cx);
    };
    // The width the text is laid out in: the client area less the text
    // margins, which grow with the display as the box's own do.
    const RECT client = ClientRect();
    const int margin = ScaleOfWindow(m_hWnd).Px(kTextMargin);
    const int visible = client.right - client.left - 2 * margin;
    shortened_ = ShortenPath(path_, visible, width);
    SetText(shortened_.text, true);
}

void TQPSFileEdit::AfterCreate() {
    TQCustomEditBox::AfterCreate();
    ShowShortened();
}

void TQPSFileEdit::OnUserEdit() {
    // While focused, the text the user edits is the path.
    if (HasFocus()) path_ = Text();
}

bool TQPSFileEdit::OnSetFocus(HWND previous) {
    TQCustomEditBox::OnSetFocus(previous);
    if (Text() != path_) {
        SetText(path_, true);
        if (!focusByClick_) SetSelection(path_.size(), path_.size());
    }
    return true;
}

bool TQPSFileEdit::OnKillFocus(HWND next) {
    TQCustomEditBox::OnKillFocus(next);
    path_ = Text();
    focusByClick_ = false;
    ShowShortened();
    return true;
}

bool TQPSFileEdit::OnSize(UINT type, int width, int height) {
    TQCustomEditBox::OnSize(type, width, height);
    if (!HasFocus()) ShowShortened();
    return true;
}

bool TQPSFileEdit::OnMouseDown(MouseButton b, UINT keys, POINT p) {
    // Shift+click in the focused box extends the selection as everywhere
    // else: the full path shows, so the system's own handling maps nothing wrong.
    if (b != MouseButton::Left || (HasFocus() && (keys & MK_SHIFT)))
        return TQCustomEditBox::OnMouseDown(b, keys, p);
    std::size_t index = IndexAt(p.x);
    bool translated = false;
    if (!HasFocus()) index = FullPathIndex(shortened_, path_.size(), index, translated);
    focusByClick_ = true;
    SetFocus(m_hWnd);
    focusByClick_ = false;
    if (!HasFocus()) return true;
    // The end first, so that the scroll shows the tail the click was in.
    if (translated) SetSelection(path_.size(), path_.size());
    SetSelection(index, index);
    anchor_ = index;
    selecting_ = true;
    capture_.Take(m_hWnd);
    return true;
}

bool TQPSFileEdit::OnMouseMove(UINT keys, POINT p) {
    if (selecting_) {
        const RECT client = ClientRect();
        const std::size_t index = p.x < client.left     ? 0
                                  : p.x >= client.right ? Text().size()
                                                        : IndexAt(p.x);
        // From the anchor to the pointer, not from the smaller index to the
        // larger: the caret then follows the pointer and the text scrolls
        // after it in either direction.
        SetSelection(anchor_, index);
    }
    return TQCustomEditBox::OnMouseMove(keys, p);
}

bool TQPSFileEdit::OnMouseUp(MouseButton b, UINT keys, POINT p) {
    if (b == MouseButton::Left && selecting_) {
        selecting_ = false;
        capture_.Release();
    }
    return TQCustomEditBox::OnMouseUp(b, keys, p);
}

bool TQPSFileEdit::OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) {
    if (b != MouseButton::Left) return TQCustomEditBox::OnMouseDoubleClick(b, keys, p);
    SetSelection(0, std::string::npos);
    return true;
}

bool TQPSFileEdit::OnCaptureChanged(HWND newCapture) {
    if (newCapture != m_hWnd) {
        selecting_ = false;
        capture_.Lost();
    }
    return false;
}
