/*
 * Builds and runs the modal blend dialog. The constructor ties the record editor, both preview
 * panes, the locator and the zoom ratio to the plug-in, and gives each owned control the dialog's
 * color scheme. OnInitDialog then attaches, lays out and fills the controls in a fixed order and
 * restores the stored navigation and tab state. Each record edit calls back into UpdatePreview,
 * which renders the processed preview and repaints the Preview pane synchronously while timing
 * both parts. Commands and notifications go first to the preview area, then to the dialog's own
 * controls, and only then to the base dialog.
 */
#include "VexaBlendDialog.h"

#include <commctrl.h>

#include "ImageLoader.h"
#include "OpenablePath.h"
#include "PictureSizes.h"
#include "StepTiming.h"
#include "TQDialogHelper.h"
#include "VexaGradientChild.h"
#include "VexaImageBlendChild.h"
#include "VexaPlugin.h"
#include "WinApp.h"
#include "WindowDpi.h"
#include "resource.h"

namespace {
// The template holds a trackbar and a tab control.
void RegisterCommonControls() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
}

// In the size for the dialog's display scale, so the banner fills the band
// above the panes at that scale; at 100 % when that size is missing.
bool LoadBackgroundPicture(HWND dialog, int id, TQImage2& image) {
    // LoadScaledPicture proposes candidate ids for the window's picture percentage, and each
    // candidate is tried as a PNG image resource of this module.
    return LoadScaledPicture(
        unsigned(id), ScaleOfWindow(dialog).PicturePercent(), [&](unsigned candidate) {
            return LoadImageResource(CurrentModuleHandle(), int(candidate), "IMAGE", ".PNG", image);
        });
}
}  // namespace

VexaBlendDialog::VexaBlendDialog(VexaPlugin& plugin)
    : TQPSPluginDialog(IDD_BLEND_DIALOG),
      plugin_(plugin),
      editor_(
          plugin, [this] { UpdatePreview(); }, OpenablePath),
      originalPane_(&plugin.Previews(), 1),
      previewPane_(*this, &plugin.Previews()),
      locator_(plugin.Previews()),
      zoomRatio_(plugin.Viewport(), 0) {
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
    return LoadBackgroundPicture(GetSafeHwnd(), IDR_BACKGROUND_TEXTURE, image);
}

bool VexaBlendDialog::GetBackgroundOverlay(TQImage2& image) {
    return LoadBackgroundPicture(GetSafeHwnd(), IDR_BACKGROUND_OVERLAY, image);
}

int VexaBlendDialog::RunModal() {
    // The control classes are registered before DoModal builds the template, because the template
    // contains a trackbar and a tab control.
    RegisterCommonControls();
    const INT_PTR result = DoModal();
    // Any other DoModal result is reported as -1.
    return result == IDOK || result == IDCANCEL ? static_cast<int>(result) : -1;
}

void VexaBlendDialog::BlendTransformChanged() {
    const StepClock started;
    plugin_.RefreshProcessedPreview();
    // The render part ends here, once the processed preview has been refreshed.
    const StepClock rendered;
    if (HWND pane = ::GetDlgItem(GetSafeHwnd(), IDC_PREVIEW)) {
        InvalidateRect(pane, nullptr, FALSE);
        // UpdateWindow paints at once, so the paint part is measured up to its return.
        UpdateWindow(pane);
    }
    // The temporary clock is taken after painting and closes the paint interval.
    PublishStepParts(rendered.MicrosecondsSince(started), StepClock().MicrosecondsSince(rendered));
}

bool VexaBlendDialog::OnInitDialog() {
    TQPSPluginDialog::OnInitDialog();
    // The order matters. Controls are attached before layout moves them, the previews are sized
    // from the laid-out pane, and the tabs exist before the pages and the stored selection.
    AttachPreviewControls();
    LayoutPreviewArea();
    StartPreviews();
    AttachDialogControls();
    CreateSourceTabs();
    CreatePages();
    UpdateControlStates();
    // Without a record, navigation starts hidden.
    const bool shown = plugin_.Params() && plugin_.Params()->showNavigation != 0;
    toggleNavigation_.SetCheck(shown);
    previewPane_.SetNavigationShown(shown);
    // A stored tab past the last one selects the last (the strip clamps).
    if (plugin_.Params()) sourceTabs_.SetSelection(plugin_.Params()->selectedTab);
    ShowSourcePage();
    // The pages lie over the tab strip's body.
    SetWindowPos(sourceTabs_.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Tooltips come last so that every control they register already exists.
    EnableTooltips();
    return true;
}

void VexaBlendDialog::UpdateControlStates() {
    TQDialogHelper::EnableControl(zoomIn_.GetSafeHwnd(), plugin_.CanZoomIn());
    TQDialogHelper::EnableControl(zoomOut_.GetSafeHwnd(), plugin_.CanZoomOut());
    // The locator is enabled under the same condition as zoom-out.
    TQDialogHelper::EnableControl(locator_.GetSafeHwnd(), plugin_.CanZoomOut());
    const BlendParameters* p = plugin_.Params();
    tile_.SetCheck(p && p->tile != 0);
    // A selection that is the whole image leaves nothing to choose.
    const bool whole = plugin_.SelectionBounds() == plugin_.WholeImageRect();
    TQDialogHelper::EnableControl(justSelection_.GetSafeHwnd(), !whole);
    // A disabled Just Selection always shows unchecked, whatever the record holds.
    justSelection_.SetCheck(!whole && p && p->justSelection != 0);
}

bool VexaBlendDialog::OnCommand(int id, int code, HWND control) {
    if (OnPreviewCommand(id) || OnDialogControlCommand(id, code)) return true;
    return TQPSPluginDialog::OnCommand(id, code, control);
}

bool VexaBlendDialog::OnNotify(const NMHDR& header, LRESULT& result) {
    // Tooltip text requests are answered before anything else sees them.
    if (tooltips_.Answer(const_cast<NMHDR*>(&header))) return true;
    if (header.hwndFrom == sourceTabs_.GetSafeHwnd() &&
        header.code == UINT(TQDragTabCtrl::kSelected)) {
        ShowSourcePage();
        // Remember stores the tab without refreshing, since ShowSourcePage has just rendered the
        // preview.
        editor_.Remember([&](BlendParameters& p) { p.selectedTab = SelectedSource(); });
        return true;
    }
    if (OnPreviewNotify(header)) return true;
    return TQPSPluginDialog::OnNotify(header, result);
}
