#include "VexaBlendDialog.h"

#include <commctrl.h>

#include "VexaPlugin.h"
#include "resource.h"

namespace {
const char kNeedsTransparency[] =
    "The Velmora plugin only works with floating selections, or images that have a alpha mask";

// The template holds a trackbar and a tab control.
void RegisterCommonControls() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
}
}  // namespace

VexaBlendDialog::VexaBlendDialog(VexaPlugin& plugin)
    : CDialog(IDD_BLEND_DIALOG), plugin_(plugin) {}

int VexaBlendDialog::RunModal() {
    if (plugin_.Record()->planes <= 3) {
        MessageBoxA(GetActiveWindow(), kNeedsTransparency, plugin_.AppName().c_str(),
                    MB_OK | MB_ICONWARNING);
        return IDCANCEL;
    }
    RegisterCommonControls();
    const INT_PTR result = DoModal();
    return result == IDOK || result == IDCANCEL ? static_cast<int>(result) : -1;
}
