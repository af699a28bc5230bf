#include "VexaBlendDialog.h"

#include <commctrl.h>

#include "ImageLoader.h"
#include "StepTiming.h"
#include "VexaGradientChild.h"
#include "VexaPlugin.h"
#include "WinApp.h"
#include "resource.h"

namespace {
// The template holds a trackbar and a tab control.
void RegisterCommonControls() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
}
}  // namespace

VexaBlendDialog::VexaBlendDialog(VexaPlugin& plugin)
    : TQPSPluginDialog(IDD_BLEND_DIALOG),
      plugin_(plugin),
      originalPane_(&plugin, 1),
      previewPane_(*this, &plugin),
      locator_(plugin),
      zoomRatio_(plugin, 0) {
    // The ratio alone, without a leading word.
    zoomRatio_.SetPrefix("");
    for (auto& frame : stripFrames_) frame.SetColorScheme(Scheme());
    originalPane_.SetColorScheme(Scheme());
    previewPane_.SetColorScheme(Scheme());
    zoomIn_.SetColorScheme(Scheme());
    zoomOut_.SetColorScheme(Scheme());
    locator_.SetColorScheme(Scheme());
    zoomRatio_.SetColorScheme(Scheme());
    for (auto& button : navigationButtons_) button.SetColorScheme(Scheme());
    reset_.SetColorScheme(Scheme());
    toggleNavigation_.SetColorScheme(Scheme());
    previewPane_.SyncSavedTransform();
}

bool VexaBlendDialog::GetBackgroundImage(TQImage2& image) {
    return LoadImageResource(CurrentModuleHandle(), IDR_BACKGROUND_TEXTURE, "IMAGE", ".PNG", image);
}

bool VexaBlendDialog::GetBackgroundOverlay(TQImage2& image) {
    return LoadImageResource(CurrentModuleHandle(), IDR_BACKGROUND_OVERLAY, "IMAGE", ".PNG", image);
}

int VexaBlendDialog::RunModal() {
    RegisterCommonControls();
    const INT_PTR result = DoModal();
    return result == IDOK || result == IDCANCEL ? static_cast<int>(result) : -1;
}

void VexaBlendDialog::BlendTransformChanged() {
    const StepClock started;
    plugin_.RefreshProcessedPreview();
    const StepClock rendered;
    if (HWND pane = ::GetDlgItem(GetSafeHwnd(), IDC_PREVIEW)) {
        InvalidateRect(pane, nullptr, FALSE);
        UpdateWindow(pane);
    }
    PublishStepParts(rendered.MicrosecondsSince(started), StepClock().MicrosecondsSince(rendered));
}
