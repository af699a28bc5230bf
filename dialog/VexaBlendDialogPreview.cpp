// The blend dialog's preview area: attaching and placing its controls,
// starting the previews, and what the zoom, locator, navigation, Reset and
// Toggle Navigation controls do.
#include <windows.h>

#include <commctrl.h>

#include "BlendTransform.h"
#include "PreviewAreaLayout.h"
#include "ReplaceDialogItem.h"
#include "VexaBlendDialog.h"
#include "VexaPlugin.h"
#include "WinApp.h"
#include "WindowDpi.h"
#include "resource.h"

namespace {
// A navigation button's control id paired with the bitmap for its face.
struct NavigationButton {
    int id;
    int bitmap;
};
// Top to bottom within their strips: the middle strip's four, then the right strip's eight.
constexpr NavigationButton kNavigationButtons[] = {
    {IDC_BLEND_ZOOM_IN, IDB_BLEND_ZOOM_IN},
    {IDC_BLEND_ZOOM_OUT, IDB_BLEND_ZOOM_OUT},
    {IDC_ROTATE_LEFT, IDB_ROTATE_LEFT},
    {IDC_ROTATE_RIGHT, IDB_ROTATE_RIGHT},
    {IDC_SQUASH_H, IDB_SQUASH_H},
    {IDC_SPREAD_H, IDB_SPREAD_H},
    {IDC_SQUASH_V, IDB_SQUASH_V},
    {IDC_SPREAD_V, IDB_SPREAD_V},
    {IDC_MOVE_LEFT, IDB_MOVE_LEFT},
    {IDC_MOVE_RIGHT, IDB_MOVE_RIGHT},
    {IDC_MOVE_UP, IDB_MOVE_UP},
    {IDC_MOVE_DOWN, IDB_MOVE_DOWN},
};

// The {0, 0} entry ends the table for DialogTooltips. Controls left out of it get no tooltip.
constexpr TooltipEntry kTooltips[] = {
    {IDC_LOCATOR, IDS_TIP_LOCATOR},
    {IDC_ZOOM_OUT, IDS_TIP_ZOOM_OUT},
    {IDC_ZOOM_IN, IDS_TIP_ZOOM_IN},
    {IDC_ZOOM_RATIO, IDS_TIP_ZOOM_RATIO},
    {IDC_MOVE_LEFT, IDS_TIP_MOVE_LEFT},
    {IDC_MOVE_RIGHT, IDS_TIP_MOVE_RIGHT},
    {IDC_MOVE_UP, IDS_TIP_MOVE_UP},
    {IDC_MOVE_DOWN, IDS_TIP_MOVE_DOWN},
    {IDC_ROTATE_LEFT, IDS_TIP_ROTATE_LEFT},
    {IDC_ROTATE_RIGHT, IDS_TIP_ROTATE_RIGHT},
    {IDC_SQUASH_H, IDS_TIP_SQUASH_H},
    {IDC_SPREAD_H, IDS_TIP_SPREAD_H},
    {IDC_SQUASH_V, IDS_TIP_SQUASH_V},
    {IDC_SPREAD_V, IDS_TIP_SPREAD_V},
    {IDC_BLEND_ZOOM_IN, IDS_TIP_BLEND_ZOOM_IN},
    {IDC_BLEND_ZOOM_OUT, IDS_TIP_BLEND_ZOOM_OUT},
    {IDC_RESET, IDS_TIP_RESET},
    {IDC_TOGGLE_NAVIGATION, IDS_TIP_TOGGLE_NAVIGATION},
    {0, 0},
};

// The create call takes edges, so the layout rectangle is copied edge by edge.
RECT ToRect(const TQRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}
}  // namespace

void VexaBlendDialog::AttachPreviewControls() {
    HWND dialog = GetSafeHwnd();
    // The panes take over the template items' ids, so the later GetDlgItem calls in layout and
    // repaint still find them.
    ReplaceDialogItem(originalPane_, dialog, IDC_ORIGINAL_PREVIEW, true, ControlWindowClass(),
                      "Original Preview");
    ReplaceDialogItem(previewPane_, dialog, IDC_PREVIEW, true, ControlWindowClass(), "Preview");
    struct Face {
        TQBitmapButton2& button;
        int id;
        int bitmap;
    } faces[] = {{zoomIn_, IDC_ZOOM_IN, IDB_ZOOM_IN},
                 {zoomOut_, IDC_ZOOM_OUT, IDB_ZOOM_OUT},
                 {locator_, IDC_LOCATOR, IDB_LOCATOR},
                 {reset_, IDC_RESET, IDB_RESET_BLEND},
                 {toggleNavigation_, IDC_TOGGLE_NAVIGATION, IDB_TOGGLE_NAVIGATION}};
    // A button whose template item is missing is not subclassed and gets no face.
    for (const Face& f : faces)
        if (f.button.SubclassDlgItem(f.id, dialog)) f.button.LoadFace(UINT(f.bitmap));
    // navigationButtons_ and kNavigationButtons are indexed together, so the table's order decides
    // which button object handles which control.
    for (int k = 0; k < kNavigationButtonCount; ++k)
        if (navigationButtons_[k].SubclassDlgItem(kNavigationButtons[k].id, dialog))
            navigationButtons_[k].LoadFace(UINT(kNavigationButtons[k].bitmap));
    zoomRatio_.SubclassDlgItem(IDC_ZOOM_RATIO, dialog);
}

void VexaBlendDialog::LayoutPreviewArea() {
    HWND dialog = GetSafeHwnd();
    // The area spans the tab anchor's width and starts at the Preview item's top, measured at the
    // window's current display scale.
    const RECT tabs = DialogItemRect(dialog, IDC_SOURCE_TABS_ANCHOR);
    const RECT pane = DialogItemRect(dialog, IDC_PREVIEW);
    const PreviewAreaLayout a = PreviewAreaLayout::Compute(
        tabs.left, tabs.right, pane.top, PreviewAreaMeasures::At(ScaleOfWindow(dialog)));
    auto place = [&](HWND hwnd, const TQRect& r) {
        if (hwnd) MoveWindow(hwnd, r.left, r.top, r.Width(), r.Height(), TRUE);
    };
    place(::GetDlgItem(dialog, IDC_ORIGINAL_PREVIEW), a.originalPane);
    place(::GetDlgItem(dialog, IDC_PREVIEW), a.previewPane);
    // Controls that the template lacks are skipped, because place ignores a null window.
    for (const PlacedControl& c : a.controls) place(::GetDlgItem(dialog, c.id), c.rect);
    // The strip frames lie behind the buttons: at the bottom of the order.
    // Laid out again (another DPI), they only move.
    for (int k = 0; k < 3; ++k) {
        // On a later layout, such as a change of DPI, an existing frame is only moved.
        if (HWND frame = stripFrames_[k].GetSafeHwnd()) {
            place(frame, a.strips[k]);
            continue;
        }
        // A frame that cannot be created is left out and retried on the next layout.
        if (!stripFrames_[k].Create({.parent = dialog,
                                     .rect = ToRect(a.strips[k]),
                                     .style = kVisibleChild | WS_CLIPSIBLINGS,
                                     .exStyle = WS_EX_CLIENTEDGE}))
            continue;
        // Sent to the bottom of the order so the strip's buttons stay above it.
        SetWindowPos(stripFrames_[k].GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void VexaBlendDialog::StartPreviews() {
    // The pane's client size is read after layout. The locator thumbnail is built before the
    // preview size is set, the same order ToggleJustSelection uses.
    const RECT client = previewPane_.ClientRect();
    const int w = client.right - client.left, h = client.bottom - client.top;
    plugin_.BuildLocatorThumbnail(w, h);
    plugin_.SetPreviewSize(w, h);
}

void VexaBlendDialog::InvalidatePanes() {
    InvalidateRect(originalPane_.GetSafeHwnd(), nullptr, FALSE);
    InvalidateRect(previewPane_.GetSafeHwnd(), nullptr, FALSE);
}

bool VexaBlendDialog::OnPreviewCommand(int id) {
    switch (id) {
        case IDC_ZOOM_IN:
        case IDC_ZOOM_OUT:
            // After a zoom, both panes, the ratio text and the enabled states are all refreshed.
            if (id == IDC_ZOOM_IN)
                plugin_.ZoomIn();
            else
                plugin_.ZoomOut();
            InvalidatePanes();
            InvalidateRect(zoomRatio_.GetSafeHwnd(), nullptr, FALSE);
            UpdateControlStates();
            return true;
        case IDC_LOCATOR:
            // No plug-in call is made here; the dialog only repaints and refreshes the enabled
            // states.
            InvalidatePanes();
            InvalidateRect(zoomRatio_.GetSafeHwnd(), nullptr, FALSE);
            UpdateControlStates();
            return true;
        case IDC_RESET: ResetTransform(); return true;
        case IDC_TOGGLE_NAVIGATION: {
            // The check state is read after the click, so it is already the new state.
            const bool on =
                SendMessageA(toggleNavigation_.GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
            // Remember stores the flag without rendering; only the pane's navigation display
            // changes.
            editor_.Remember([&](BlendParameters& p) { p.showNavigation = on ? 1 : 0; });
            previewPane_.SetNavigationShown(on);
            return true;
        }
        default: return false;
    }
}

bool VexaBlendDialog::OnPreviewNotify(const NMHDR& header) {
    const int id = int(header.idFrom);
    // A drag in either pane repaints both.
    if ((id == IDC_PREVIEW || id == IDC_ORIGINAL_PREVIEW) &&
        header.code == UINT(TQPSPreviewControl::kViewDragged)) {
        InvalidatePanes();
        return true;
    }
    // Any notification from a navigation button is consumed here, including codes other than
    // repeat and release.
    for (const NavigationButton& b : kNavigationButtons) {
        if (b.id != id) continue;
        if (header.code == UINT(NavigationRepeat::kRepeat))
            NavigationButtonRepeat(id,
                                   reinterpret_cast<const NavigationButtonNotify&>(header).elapsed);
        else if (header.code == UINT(NavigationRepeat::kReleased))
            previewPane_.SyncSavedTransform();
        return true;
    }
    return false;
}

// The elapsed time n is the step size, so a longer gap moves, scales or rotates further. For
// example, 40 ms after the previous report, Move Left moves by (-40, 0). Left, up, squash, zoom
// out and rotate left use -n.
void VexaBlendDialog::NavigationButtonRepeat(int id, int n) {
    switch (id) {
        case IDC_MOVE_LEFT: previewPane_.MoveBlend(-n, 0); break;
        case IDC_MOVE_RIGHT: previewPane_.MoveBlend(n, 0); break;
        case IDC_MOVE_UP: previewPane_.MoveBlend(0, -n); break;
        case IDC_MOVE_DOWN: previewPane_.MoveBlend(0, n); break;
        case IDC_BLEND_ZOOM_IN: previewPane_.ScaleBlend(n, n); break;
        case IDC_BLEND_ZOOM_OUT: previewPane_.ScaleBlend(-n, -n); break;
        case IDC_SQUASH_H: previewPane_.ScaleBlend(-n, 0); break;
        case IDC_SPREAD_H: previewPane_.ScaleBlend(n, 0); break;
        case IDC_SQUASH_V: previewPane_.ScaleBlend(0, -n); break;
        case IDC_SPREAD_V: previewPane_.ScaleBlend(0, n); break;
        case IDC_ROTATE_LEFT: previewPane_.RotateBlend(-n); break;
        case IDC_ROTATE_RIGHT: previewPane_.RotateBlend(n); break;
        default: break;
    }
}

void VexaBlendDialog::ResetTransform() {
    // Without a record there is nothing to reset, and the sliders keep their places.
    if (!editor_.Record()) return;
    // The sliders show the reset values too: both are read again whenever
    // either moves, so a slider left at its old place would write it back.
    strength_.SetPos(0, true);
    contrast_.SetPos(0, true);
    // One Edit, so the preview is refreshed once for all three fields.
    editor_.Edit([](BlendParameters& p) {
        p.transform = BlendTransform::Identity();
        p.strength = 0;
        p.contrast = 0;
    });
    // Done after the edit so the saved transform is the identity that was just stored.
    previewPane_.SyncSavedTransform();
}

void VexaBlendDialog::EnableTooltips() {
    // The tooltip strings are loaded from this library's own module.
    tooltips_.Enable(GetSafeHwnd(), kTooltips, static_cast<HINSTANCE>(CurrentModuleHandle()));
}
