#include "TQTabRenameEdit.h"

#include <utility>

#include "TQDragTabCtrl.h"

TQTabRenameEdit::TQTabRenameEdit(TQDragTabCtrl* owner) : owner_(owner) {
    // Enter and Escape end the edit; a dialog would take them as OK and Cancel.
    SetDialogCode(DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TQTabRenameEdit::~TQTabRenameEdit() {
    owner_ = nullptr;
    DestroyWindow();
}

void TQTabRenameEdit::End(bool accept) {
    // The owner may free this box once the current message has returned;
    // nothing here touches it afterwards.
    if (TQDragTabCtrl* owner = std::exchange(owner_, nullptr)) owner->EndRename(accept);
}

void TQTabRenameEdit::OnKeyDown(UINT key, UINT previousState, UINT system) {
    if (!system && (key == VK_RETURN || key == VK_ESCAPE)) {
        // The focus goes back to the strip first; losing it then reports
        // nothing more, since the owner is already told.
        TQDragTabCtrl* owner = std::exchange(owner_, nullptr);
        if (!owner) return;
        if (GetFocus() == m_hWnd) ::SetFocus(GetParent());
        owner->EndRename(key == VK_RETURN);
        return;
    }
    TQCustomEditBox::OnKeyDown(key, previousState, system);
}

bool TQTabRenameEdit::OnKillFocus(HWND next) {
    const bool handled = TQCustomEditBox::OnKillFocus(next);
    End(true);
    return handled;
}
