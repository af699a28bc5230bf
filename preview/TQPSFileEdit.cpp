#include "TQPSFileEdit.h"

#include "GdiOwners.h"

TQPSFileEdit::TQPSFileEdit() = default;

TQPSFileEdit::~TQPSFileEdit() {
    // The last focus message still needs this object's handlers.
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
    SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    auto width = [&dc](std::string_view s) {
        SIZE size{};
        if (s.empty() || !GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size)) return 0;
        return int(size.cx);
    };
    // The width the text is drawn in: the client area less the text margins.
    const RECT client = ClientRect();
    const int visible = client.right - client.left - 2 * kTextMargin;
    shortened_ = ShortenPath(path_, visible, width);
    SetText(shortened_.text, true);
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
    if (!HasFocus()) ShowShortened();
    return TQCustomEditBox::OnSize(type, width, height);
}

void TQPSFileEdit::OnLeftButtonDown(POINT p, UINT keys) {
    if (HasFocus()) return TQCustomEditBox::OnLeftButtonDown(p, keys);
    bool translated = false;
    const std::size_t index = FullPathIndex(shortened_, path_.size(), IndexAt(p.x), translated);
    focusByClick_ = true;
    SetFocus(m_hWnd);
    focusByClick_ = false;
    // The end first, so that the scroll shows the tail the click was in.
    if (translated) SetSelection(path_.size(), path_.size());
    SetSelection(index, index);
}

void TQPSFileEdit::OnLeftDrag(POINT p, UINT keys) {
    const RECT client = ClientRect();
    if (p.x < client.left)
        SetSelection(SelectionAnchor(), 0);
    else if (p.x >= client.right)
        SetSelection(SelectionAnchor(), Text().size());
    else
        TQCustomEditBox::OnLeftDrag(p, keys);
}

void TQPSFileEdit::KeepEditedPath() {
    if (HasFocus()) path_ = Text();
}

void TQPSFileEdit::OnKeyDown(UINT key, UINT previousState, UINT system) {
    TQCustomEditBox::OnKeyDown(key, previousState, system);
    KeepEditedPath();
}

void TQPSFileEdit::OnChar(UINT ch, UINT previousState, UINT system) {
    TQCustomEditBox::OnChar(ch, previousState, system);
    KeepEditedPath();
}
