/*
 * Builds the gradient page and keeps the record in step with it. On start it puts the gradient
 * control in the strip item's place, attaches the labels and bitmap buttons, and loads the
 * record's gradient and kind. It then lays out the button bar under the strip. Kind clicks, handle
 * buttons, Reverse and the strip's drag notifications all end in StoreGradient, which copies the
 * kind and the control's gradient into the record through the editor.
 */
#include "VexaGradientChild.h"

#include "BlendParameters.h"
#include "ControlDrawing.h"
#include "ReplaceDialogItem.h"
#include "VexaBlendDialog.h"
#include "VexaPlugin.h"
#include "WinApp.h"
#include "WindowDpi.h"
#include "resource.h"

namespace {
// At 96 DPI: the button bar under the strip is this tall, its buttons this
// far inside; every measure scales with the dialog's DPI.
constexpr int kButtonSize = 24;
constexpr int kBarHeight = 28;
constexpr int kBarInset = 2;

// Zero-terminated table pairing each button's control id with its tooltip string id, handed to the
// tooltip helper in OnInitDialog.
constexpr TooltipEntry kTooltips[] = {
    {IDC_GRADIENT_LINEAR, IDS_TIP_GRADIENT_LINEAR},
    {IDC_GRADIENT_RADIAL, IDS_TIP_GRADIENT_RADIAL},
    {IDC_HANDLE_ADD, IDS_TIP_HANDLE_ADD},
    {IDC_HANDLE_REMOVE, IDS_TIP_HANDLE_REMOVE},
    {IDC_GRADIENT_REVERSE, IDS_TIP_GRADIENT_REVERSE},
    {0, 0},
};

// The child's window rectangle mapped from screen into its parent's client coordinates; a null
// child gives an empty rectangle.
RECT ChildRect(HWND child) {
    RECT r{};
    if (!child) return r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}  // namespace

// Only hands the dialog's colour scheme to each control object; the windows themselves are
// attached later, in OnInitDialog.
VexaGradientChild::VexaGradientChild(VexaBlendDialog& dialog)
    : VexaBlendPage(IDD_GRADIENT_PAGE, dialog) {
    const ColorScheme* scheme = dialog_.Scheme();
    buttonBar_.SetColorScheme(scheme);
    linear_.SetColorScheme(scheme);
    radial_.SetColorScheme(scheme);
    reverse_.SetColorScheme(scheme);
    transparentLabel_.SetColorScheme(scheme);
    solidLabel_.SetColorScheme(scheme);
    remove_.SetColorScheme(scheme);
    add_.SetColorScheme(scheme);
    gradientControl_.SetColorScheme(scheme);
}

VexaGradientChild::~VexaGradientChild() {
    // The page's handlers use the members: the window goes while they live.
    if (HWND page = GetSafeHwnd(); page && IsWindow(page)) ::DestroyWindow(page);
}

bool VexaGradientChild::OnInitDialog() {
    AttachControls();
    const BlendParameters* params = dialog_.Editor().Record();
    if (params) gradientControl_.SetGradient(params->gradient);
    linear_.LoadFace(IDB_GRADIENT_LINEAR);
    radial_.LoadFace(IDB_GRADIENT_RADIAL);
    add_.LoadFace(IDB_HANDLE_ADD);
    remove_.LoadFace(IDB_HANDLE_REMOVE);
    reverse_.LoadFace(IDB_GRADIENT_REVERSE);
    Layout();
    // Only a record kind of 1 gives Radial; any other value, or no record at all, gives Linear
    // (0).
    kind_ = params && params->gradientKind == 1 ? 1 : 0;
    linear_.SetCheck(kind_ == 0);
    radial_.SetCheck(kind_ == 1);
    UpdateHandleButtons();
    tooltips_.Enable(GetSafeHwnd(), kTooltips, static_cast<HINSTANCE>(CurrentModuleHandle()));
    return true;
}

void VexaGradientChild::AttachControls() {
    HWND page = GetSafeHwnd();
    ReplaceDialogItem(gradientControl_, page, IDC_GRADIENT_STRIP, true, ControlWindowClass(),
                      "Alpha gradient control");
    solidLabel_.SubclassDlgItem(IDC_GRADIENT_SOLID_LABEL, page);
    transparentLabel_.SubclassDlgItem(IDC_GRADIENT_TRANSPARENT_LABEL, page);
    linear_.SubclassDlgItem(IDC_GRADIENT_LINEAR, page);
    radial_.SubclassDlgItem(IDC_GRADIENT_RADIAL, page);
    add_.SubclassDlgItem(IDC_HANDLE_ADD, page);
    remove_.SubclassDlgItem(IDC_HANDLE_REMOVE, page);
    reverse_.SubclassDlgItem(IDC_GRADIENT_REVERSE, page);
}

void VexaGradientChild::Layout() {
    HWND page = GetSafeHwnd();
    const DisplayScale scale = ScaleOfWindow(page);
    const int button = scale.Px(kButtonSize);
    const int inset = scale.Px(kBarInset);
    // Example at 96 DPI: a strip from x 10 to 210 ending at y 100 gives a bar from (10,100) to
    // (210,128), with Reverse at x 184, y 102, 24 pixels square.
    const RECT g = ChildRect(gradientControl_.GetSafeHwnd());
    // The bar lies behind the buttons: at the bottom of the order. Laid out
    // again (another DPI), it only moves.
    const RECT bar{g.left, g.bottom, g.right, g.bottom + scale.Px(kBarHeight)};
    if (HWND existing = buttonBar_.GetSafeHwnd())
        MoveWindow(existing, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, TRUE);
    else if (buttonBar_.Create({.parent = page,
                                .rect = bar,
                                .style = kVisibleChild | WS_CLIPSIBLINGS,
                                .exStyle = WS_EX_CLIENTEDGE}))
        SetWindowPos(buttonBar_.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Reverse at the bar's right end, "-" and "+" to its left.
    MoveWindow(reverse_.GetSafeHwnd(), g.right - inset - button, g.bottom + inset, button, button,
               TRUE);
    // Null-terminated list whose first window was placed just above; the two ArrangeControls calls
    // differ only in the sign of the fifth argument.
    const HWND right[] = {reverse_.GetSafeHwnd(), remove_.GetSafeHwnd(), add_.GetSafeHwnd(),
                          nullptr};
    ArrangeControls(button, button, 0, 0, -1.0, 0.0, right);
    // Linear at its left end, Radial to its right.
    MoveWindow(linear_.GetSafeHwnd(), g.left + inset, g.bottom + inset, button, button, TRUE);
    const HWND left[] = {linear_.GetSafeHwnd(), radial_.GetSafeHwnd(), nullptr};
    ArrangeControls(button, button, 0, 0, 1.0, 0.0, left);
}

void VexaGradientChild::StoreGradient() {
    // The radio group's value: the index of the checked button, -1 for none.
    kind_ = radial_.GetCheck() == BST_CHECKED ? 1 : linear_.GetCheck() == BST_CHECKED ? 0 : -1;
    // The editor skips the change when there is no record; with no button checked kind_ is -1 and
    // the record still gets Linear (0).
    dialog_.Editor().Edit([this](BlendParameters& p) {
        p.gradientKind = kind_ == 1 ? 1 : 0;
        p.gradient = gradientControl_.GetGradient();
    });
}

void VexaGradientChild::UpdateHandleButtons() {
    // Counts the handles on the control's own model, which the handle buttons have just updated.
    const int count = gradientControl_.Model().HandleCount();
    EnableControl(add_.GetSafeHwnd(), count < Gradient::kMaxHandles);
    EnableControl(remove_.GetSafeHwnd(), count > 1);
}

// Works on a copy and sets it back whole, so the control holds the new handle before StoreGradient
// reads it back.
void VexaGradientChild::AddHandle() {
    Gradient copy = gradientControl_.GetGradient();
    copy.AddHandle();
    gradientControl_.SetGradient(copy);
    StoreGradient();
    UpdateHandleButtons();
}

void VexaGradientChild::RemoveHandle() {
    Gradient copy = gradientControl_.GetGradient();
    copy.RemoveHandle(gradientControl_.GetSelectedHandle());
    gradientControl_.SetGradient(copy);
    StoreGradient();
    UpdateHandleButtons();
}

void VexaGradientChild::Reverse() {
    gradientControl_.ReverseGradient();
    StoreGradient();
    UpdateHandleButtons();
}

// Only button clicks are handled; other notifications, and clicks on ids not listed, go back to
// the caller unhandled.
bool VexaGradientChild::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return false;
    switch (id) {
        case IDC_GRADIENT_LINEAR:
        // Either radio button re-reads both checks, so one handler serves both.
        case IDC_GRADIENT_RADIAL: StoreGradient(); return true;
        case IDC_HANDLE_ADD: AddHandle(); return true;
        case IDC_HANDLE_REMOVE: RemoveHandle(); return true;
        case IDC_GRADIENT_REVERSE: Reverse(); return true;
        default: return false;
    }
}

bool VexaGradientChild::OnNotify(const NMHDR& header, LRESULT& result) {
    // Tooltip requests are answered first, whichever control they come from.
    if (tooltips_.Answer(const_cast<NMHDR*>(&header))) {
        result = 0;
        return true;
    }
    // Past the tooltips only the strip's notifications matter; both a drag step and its end store
    // the gradient, so the record follows the drag as it moves.
    if (header.hwndFrom != gradientControl_.GetSafeHwnd()) return false;
    switch (header.code) {
        case VexaGradientControl::kHandleDragged:
        case VexaGradientControl::kDragEnded: StoreGradient(); return true;
        default: return false;
    }
}
