// VexaGradientChild: the gradient page of the blend dialog (template 1006), a
// modeless child dialog laid over the main dialog's page position while the
// "Gradients" tab is selected.
//
// It shows the record's gradient on a VexaGradientControl with "Solid" and
// "Transparent" beside it, and below it a button bar: "Linear" and "Radial"
// (push-like radio buttons for gradientKind) on the left, "+", "-" and
// "Reverse" on the right. The control edits its own copy of the gradient;
// every change is written into the record at once (StoreGradient) and the
// main dialog's preview is rendered again. The main dialog is not owned; the
// page's controls are members and go with it. Client pixels of the page.
#pragma once

#include <windows.h>

#include "DialogTooltips.h"
#include "TQBitmapButton2.h"
#include "TQCustomStatic.h"
#include "VexaBlendPage.h"
#include "VexaGradientControl.h"

class VexaGradientChild : public VexaBlendPage {
public:
    explicit VexaGradientChild(VexaBlendDialog& dialog);
    ~VexaGradientChild() override;

    // Writes the radio buttons' kind and the control's gradient into the
    // record, then renders the preview again.
    void StoreGradient();
    // "+" while there are fewer than 16 handles, "-" while there is more than one.
    void UpdateHandleButtons();

    VexaGradientControl& Control() { return gradientControl_; }
    // 0 Linear, 1 Radial; -1 until the page has started.
    int KindValue() const { return kind_; }
    // Places the button bar and its buttons under the strip in pixels of
    // the dialog's DPI: when the page starts and after a change of DPI.
    void Layout();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    void AttachControls();
    void AddHandle();
    void RemoveHandle();
    void Reverse();

    TQCustomStatic buttonBar_;
    TQBitmapButton2 linear_;
    TQBitmapButton2 radial_;
    TQBitmapButton2 reverse_;
    TQCustomStatic transparentLabel_;
    TQCustomStatic solidLabel_;
    TQBitmapButton2 remove_;
    TQBitmapButton2 add_;
    VexaGradientControl gradientControl_;
    int kind_ = -1;
    DialogTooltips tooltips_;
};
