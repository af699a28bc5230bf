// The blend dialog's own controls besides the preview area: the blend-mode
// list, the Strength and Contrast sliders, Tile and Just Selection, the
// labels and frames, OK, Cancel and Help, the source tab strip, and help on
// single controls (F1, right click).
#include <windows.h>

#include "HelpTopics.h"
#include "ImageCatalogue.h"
#include "ReplaceDialogItem.h"
#include "VexaBlendDialog.h"
#include "VexaGradientChild.h"
#include "VexaImageBlendChild.h"
#include "VexaPlugin.h"
#include "WindowDpi.h"
#include "resource.h"

namespace {
constexpr int kSourceTabsId = 10;
constexpr int kSliderRange = 255;
constexpr int kSliderTickFlags = 3;   // above and below the track
constexpr int kSliderTickLength = 5;  // pixels at 96 DPI
constexpr int kTabStyle = 2;
constexpr int kTabHeight = 20;  // at 96 DPI
constexpr int kBlendFieldHeight = 21;

struct BlendModeItem {
    const char* text;
    std::int32_t mode;
};
constexpr BlendModeItem kBlendModes[] = {{"Blend - Replace", kBlendReplace},
                                         {"Blend - Multiply", kBlendMultiply},
                                         {"Blend - Add", kBlendAdd}};

// A child told its own size again, so that it lays itself out anew.
BOOL CALLBACK ResizeInPlace(HWND child, LPARAM) {
    RECT r{};
    GetClientRect(child, &r);
    SendMessageA(child, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    return TRUE;
}

}  // namespace

void VexaBlendDialog::AttachDialogControls() {
    HWND dialog = GetSafeHwnd();
    BlendParameters* p = plugin_.Params();
    const ColorScheme* scheme = Scheme();

    // The template's statics and buttons, painted by the toolkit.
    struct Item {
        PlatformControl& control;
        int id;
    } items[] = {{sliderFrame_, IDC_SLIDER_FRAME},
                 {checkBoxFrame_, IDC_CHECKBOX_FRAME},
                 {strengthLabel_, IDC_STRENGTH_LABEL},
                 {contrastLabel_, IDC_CONTRAST_LABEL},
                 {ok_, IDOK},
                 {cancel_, IDCANCEL},
                 {help_, IDC_HELP_BUTTON},
                 {justSelection_, IDC_JUST_SELECTION},
                 {tile_, IDC_TILE}};
    for (const Item& item : items) {
        item.control.SetColorScheme(scheme);
        item.control.SubclassDlgItem(item.id, dialog);
    }

    // The blend-mode list takes the place of the template's combo box. A
    // stored mode outside the list shows the first item; the record keeps
    // its value, which the engine treats as it always has.
    const RECT listRect = DialogItemRect(dialog, IDC_BLEND_MODE);
    HWND listItem = ::GetDlgItem(dialog, IDC_BLEND_MODE);
    const DWORD listStyle = listItem ? DWORD(GetWindowLongPtrA(listItem, GWL_STYLE)) : WS_TABSTOP;
    HWND listBefore = listItem ? GetWindow(listItem, GW_HWNDPREV) : nullptr;
    if (listItem) ::DestroyWindow(listItem);
    blendMode_.SetColorScheme(scheme);
    RECT field = listRect;
    // The field; the template's height is the drop-down's.
    field.bottom = field.top + ScaleOfWindow(dialog).Px(kBlendFieldHeight);
    if (blendMode_.Create({.parent = dialog,
                           .rect = field,
                           .id = IDC_BLEND_MODE,
                           .style = kVisibleChild | (listStyle & (WS_TABSTOP | WS_GROUP))})) {
        int selected = 0;
        for (const BlendModeItem& m : kBlendModes) {
            const int index = blendMode_.AddItem(m.text);
            blendMode_.SetItemData(index, m.mode);
            if (p && p->blendMode == m.mode) selected = index;
        }
        blendMode_.SetSelection(selected);
        // The template's place in the tab order.
        SetWindowPos(blendMode_.GetSafeHwnd(), listBefore ? listBefore : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    struct Slider {
        VexaSliderCtrl& control;
        int id;
        std::int32_t value;
    } sliders[] = {{strength_, IDC_STRENGTH, p ? p->strength : 0},
                   {contrast_, IDC_CONTRAST, p ? p->contrast : 0}};
    for (const Slider& s : sliders) {
        s.control.SetColorScheme(scheme);
        if (!s.control.ReplaceDialogItem(dialog, s.id, true)) continue;
        s.control.SetRange(-kSliderRange, kSliderRange);
        s.control.AddTick(0, kSliderTickFlags, ScaleOfWindow(dialog).Px(kSliderTickLength));
        s.control.resetValue = 0;
        s.control.SetPos(s.value, true);
    }
}

void VexaBlendDialog::OnDisplayScaleChanged() {
    HWND dialog = GetSafeHwnd();
    const DisplayScale scale = ScaleOfWindow(dialog);
    LayoutPreviewArea();
    if (HWND field = blendMode_.GetSafeHwnd()) {
        RECT r{};
        GetWindowRect(field, &r);
        SetWindowPos(field, nullptr, 0, 0, r.right - r.left, scale.Px(kBlendFieldHeight),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    sourceTabs_.SetTabHeight(scale.Px(kTabHeight));
    if (gradientPage_) gradientPage_->Layout();
    // Every control lays itself out again at the size it has: the views read
    // the scale when they do.
    EnumChildWindows(dialog, &ResizeInPlace, 0);
}

void VexaBlendDialog::CreateSourceTabs() {
    HWND dialog = GetSafeHwnd();
    HWND anchor = ::GetDlgItem(dialog, IDC_SOURCE_TABS_ANCHOR);
    const RECT r = DialogItemRect(dialog, IDC_SOURCE_TABS_ANCHOR);
    if (anchor) ::ShowWindow(anchor, SW_HIDE);
    sourceTabs_.SetColorScheme(Scheme());
    if (!sourceTabs_.Create({.parent = dialog,
                             .rect = r,
                             .id = kSourceTabsId,
                             .style = kVisibleChild | WS_CLIPSIBLINGS | WS_TABSTOP}))
        return;
    SetWindowLongPtrA(sourceTabs_.GetSafeHwnd(), GWL_EXSTYLE,
                      GetWindowLongPtrA(sourceTabs_.GetSafeHwnd(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(sourceTabs_.GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    sourceTabs_.SetStyle(kTabStyle);
    sourceTabs_.SetTabHeight(ScaleOfWindow(dialog).Px(kTabHeight));
    sourceTabs_.InsertTab(0, "Gradients");
    const ImageCatalogue& catalogue = plugin_.Catalogue();
    for (int k = 0; k < catalogue.CategoryCount(); ++k)
        sourceTabs_.InsertTab(k + 1, catalogue.Category(k).name);
    sourceTabs_.SetSelection(0);
}

int VexaBlendDialog::SelectedSource() const {
    return sourceTabs_.GetSafeHwnd() ? sourceTabs_.GetSelection() : 0;
}

void VexaBlendDialog::ReadSliders() {
    // The prepared picture sees new strength and contrast itself: moving a
    // slider does not load the picture file again.
    editor_.Edit([&](BlendParameters& p) {
        p.strength = strength_.GetPos();
        p.contrast = contrast_.GetPos();
    });
}

bool VexaBlendDialog::OnHScroll(int code, int position, HWND bar) {
    if (bar && (bar == strength_.GetSafeHwnd() || bar == contrast_.GetSafeHwnd())) {
        ReadSliders();
        return true;
    }
    return TQPSPluginDialog::OnHScroll(code, position, bar);
}

void VexaBlendDialog::ToggleTile() {
    editor_.Edit([](BlendParameters& p) { p.tile = p.tile ? 0 : 1; });
    UpdateControlStates();
}

void VexaBlendDialog::ToggleJustSelection() {
    BlendParameters* p = plugin_.Params();
    if (!p || plugin_.SelectionBounds() == plugin_.WholeImageRect()) {
        UpdateControlStates();
        return;
    }
    // Refreshed below, once the region follows.
    editor_.Remember([](BlendParameters& q) { q.justSelection = q.justSelection ? 0 : 1; });
    plugin_.SetPreviewRegion(p->justSelection ? plugin_.SelectionBounds()
                                              : plugin_.WholeImageRect());
    // Everything drawn from the region follows it: the locator's thumbnail
    // shows the new region, and the fit level may give another zoom ratio.
    const std::int32_t w = plugin_.Viewport().PaneWidth(), h = plugin_.Viewport().PaneHeight();
    plugin_.BuildLocatorThumbnail(w, h);
    plugin_.SetPreviewSize(w, h);
    UpdatePreview();
    if (HWND pane = originalPane_.GetSafeHwnd()) {
        InvalidateRect(pane, nullptr, FALSE);
        UpdateWindow(pane);
    }
    InvalidateRect(zoomRatio_.GetSafeHwnd(), nullptr, FALSE);
    UpdateControlStates();
}

bool VexaBlendDialog::OnDialogControlCommand(int id, int code) {
    switch (id) {
        case IDC_BLEND_MODE:
            if (code == TQGridControlPopup::kChanged) {
                const int index = blendMode_.GetSelection();
                if (index >= 0) {
                    const int mode = blendMode_.GetItemData(index);
                    editor_.Edit([mode](BlendParameters& p) { p.blendMode = mode; });
                }
            }
            return true;
        case IDC_TILE: ToggleTile(); return true;
        case IDC_JUST_SELECTION: ToggleJustSelection(); return true;
        case IDC_HELP_BUTTON: plugin_.ShowHelp(help::kWelcomeTopic); return true;
        default: return false;
    }
}

const std::uint32_t* VexaBlendDialog::HelpMapFor(HWND control) const {
    // The pages' controls have maps of their own: their ids repeat the main
    // dialog's (the thumbnails are 10, as the source tabs are).
    if (gradientPage_ && IsChild(gradientPage_->GetSafeHwnd(), control))
        return help::kGradientPageHelpIds;
    if (imagePage_ && IsChild(imagePage_->GetSafeHwnd(), control)) return help::kImagePageHelpIds;
    return help::kBlendDialogHelpIds;
}

bool VexaBlendDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_HELP) {
        // F1 over a control: its pop-up text. Menus and the like are ignored.
        const auto* info = reinterpret_cast<const HELPINFO*>(lp);
        if (info && info->iContextType == HELPINFO_WINDOW)
            plugin_.ShowContextHelp(info->hItemHandle, help::kDialogTextTopic,
                                    HelpMapFor(static_cast<HWND>(info->hItemHandle)));
        result = TRUE;
        return true;
    }
    if (msg == WM_CONTEXTMENU) {
        plugin_.ShowWhatsThisMenu(GetSafeHwnd(), help::kDialogTextTopic, help::kBlendDialogHelpIds,
                                  short(LOWORD(lp)), short(HIWORD(lp)));
        result = 0;
        return true;
    }
    return TQPSPluginDialog::HandleMessage(msg, wp, lp, result);
}
