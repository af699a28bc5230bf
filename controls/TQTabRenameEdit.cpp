#include "TQTabRenameEdit.h"

#include <utility>

#include "TQDragTabCtrl.h"

TQTabRenameEdit::TQTabRenameEdit(TQDragTabCtrl* owner) : owner_(owner) {}

TQTabRenameEdit::~TQTabRenameEdit() {
    owner_ = nullptr;
    DestroyWindow();
}

void TQTabRenameEdit::End(bool accept) {
    // The owner may free this box once the current message has returned;
    // nothing here touches it afterwards.
    if (TQDragTabCtrl* owner = std::exchange(owner_, nullptr)) owner->EndRename(accept);
}

bool TQTabRenameEdit::OnKeyDownMessage(UINT vk, int repeat, UINT flags) {
    if (!(flags & KF_ALTDOWN) && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        // The focus goes back to the strip first; losing it then reports
        // nothing more, since the owner is already told.
        TQDragTabCtrl* owner = std::exchange(owner_, nullptr);
        if (!owner) return true;
        if (GetFocus() == m_hWnd) ::SetFocus(GetParent());
        owner->EndRename(vk == VK_RETURN);
        return true;
    }
    return TQCustomEditBox::OnKeyDownMessage(vk, repeat, flags);
}

bool TQTabRenameEdit::OnKillFocus(HWND next) {
    const bool handled = TQCustomEditBox::OnKillFocus(next);
    End(true);
    return handled;
}

bool TQTabRenameEdit::OnGetDlgCode(const MSG* msg, UINT& code) {
    TQCustomEditBox::OnGetDlgCode(msg, code);
    // Enter and Escape end the edit; a dialog would take them as OK and Cancel.
    code |= DLGC_WANTALLKEYS;
    return true;
}
