#include "VexaBlendPage.h"

#include "ControlDrawing.h"
#include "VexaBlendDialog.h"

VexaBlendPage::VexaBlendPage(int templateId, VexaBlendDialog& dialog)
    : CDialog(templateId), dialog_(dialog) {}

VexaBlendPage::~VexaBlendPage() {
    // The page's handlers use the derived page's members: a derived page
    // destroys its window in its own destructor; this is the last resort.
    if (HWND page = GetSafeHwnd(); page && IsWindow(page)) ::DestroyWindow(page);
}

bool VexaBlendPage::CreatePage(const RECT& rect) {
    if (!CreateChild(dialog_.GetSafeHwnd())) return false;
    MoveWindow(GetSafeHwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               TRUE);
    return true;
}

void VexaBlendPage::OnOK() {
    SendMessageA(dialog_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void VexaBlendPage::OnCancel() {
    SendMessageA(dialog_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool VexaBlendPage::OnEraseBackground(HDC dc) {
    FillSolid(dc, ClientRect(), dialog_.Scheme()->face);
    return true;
}
