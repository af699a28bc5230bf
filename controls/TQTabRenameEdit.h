// TQTabRenameEdit: the in-place edit box over a tab being renamed (Windows
// only). It is the toolkit's edit box that also wants Enter and Escape, even
// inside a dialog, and tells the tab strip that owns it how editing ended:
// Enter or losing the focus accepts the text, Escape cancels. The owner may
// detach itself first (while it is being destroyed), after which the box
// reports nothing.
#pragma once

#include "TQCustomEditBox.h"

class TQDragTabCtrl;

class TQTabRenameEdit : public TQCustomEditBox {
public:
    explicit TQTabRenameEdit(TQDragTabCtrl* owner);
    ~TQTabRenameEdit() override;

    void DetachOwner() { owner_ = nullptr; }

protected:
    bool OnKeyDownMessage(UINT vk, int repeat, UINT flags) override;
    bool OnKillFocus(HWND next) override;
    bool OnGetDlgCode(const MSG* msg, UINT& code) override;

private:
    void End(bool accept);

    TQDragTabCtrl* owner_;
};
