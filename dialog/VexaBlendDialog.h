// VexaBlendDialog: the modal dialog in which the user sets the blend before the
// filter runs (template 1003). It edits the plug-in's parameter record in place.
// The plug-in object is not owned. Its background is the library's texture
// (image resource 3016) under the soft overlay (3017).
//
// The preview area (VexaBlendDialogPreview.cpp): the "Original Preview" and
// "Preview" panes, the zoom buttons, the zoom ratio and the locator in the
// left strip, the blend's zoom, rotate, Reset and Toggle Navigation buttons in
// the middle strip, and the squash, spread and move buttons on the right.
#pragma once

#include <array>
#include <memory>

#include "BlendRecordEditor.h"
#include "DialogTooltips.h"
#include "TQBitmapButton2.h"
#include "TQCustomButton.h"
#include "TQCustomStatic.h"
#include "TQDragTabCtrl.h"
#include "TQGridControlPopup.h"
#include "TQPSNavigationButton.h"
#include "TQPSPluginDialog.h"
#include "TQPSPreviewControl.h"
#include "TQPSPreviewLocatorButton.h"
#include "TQPSZoomRatioStatic.h"
#include "VexaNavigationPreviewControl.h"
#include "VexaSliderCtrl.h"

class VexaGradientChild;
class VexaImageBlendChild;
class VexaPlugin;

class VexaBlendDialog : public TQPSPluginDialog {
public:
    explicit VexaBlendDialog(VexaPlugin& plugin);
    ~VexaBlendDialog() override;

    // 1 OK, 2 Cancel, -1 when the dialog could not be created.
    int RunModal();

    VexaPlugin& Plugin() { return plugin_; }
    // Every change the dialog and its pages make to the record and the
    // picture choices; each refreshes the preview once.
    BlendRecordEditor& Editor() { return editor_; }
    // After every edit of the blend transform: the processed preview is
    // rendered again and the "Preview" pane repainted at once.
    void BlendTransformChanged();
    // The same after any change of the record.
    void UpdatePreview() { BlendTransformChanged(); }
    // Zoom buttons and the locator enabled as the preview model allows.
    void UpdateControlStates();
    // Shows the page of the selected source and renders the preview.
    void ShowSourcePage();
    VexaImageBlendChild* ImagePage() { return imagePage_.get(); }

    bool GetBackgroundImage(TQImage2& image) override;
    bool GetBackgroundOverlay(TQImage2& image) override;

protected:
    bool OnInitDialog() override;
    // A path still being typed on the image page counts before the dialog ends.
    void OnOK() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnHScroll(int code, int position, HWND bar) override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnDisplayScaleChanged() override;

private:
    // The twelve navigation buttons, in the order of kNavigationButtons.
    static constexpr int kNavigationButtonCount = 12;

    void AttachPreviewControls();
    bool OnPreviewCommand(int id);
    bool OnPreviewNotify(const NMHDR& header);
    void EnableTooltips();
    void LayoutPreviewArea();
    void StartPreviews();
    void InvalidatePanes();
    // A navigation button's repeat: `elapsed` ms since its previous report.
    void NavigationButtonRepeat(int id, int elapsed);
    void ResetTransform();
    // The rest of the dialog (VexaBlendDialogControls.cpp): the blend mode,
    // the sliders, Tile, Just Selection, the buttons and the source tabs.
    void AttachDialogControls();
    void CreateSourceTabs();
    bool OnDialogControlCommand(int id, int code);
    void ToggleTile();
    void ToggleJustSelection();
    void ReadSliders();
    // The help-id map that names `control`'s topic: the page's own for a
    // control of a page.
    const std::uint32_t* HelpMapFor(HWND control) const;
    // Selected tab index of the source strip.
    int SelectedSource() const;
    // The source pages (VexaBlendDialogPages.cpp): created over the
    // invisible page-position item.
    void CreatePages();

    VexaPlugin& plugin_;
    BlendRecordEditor editor_;
    std::array<TQCustomStatic, 3> stripFrames_;
    TQPSPreviewControl originalPane_;
    VexaNavigationPreviewControl previewPane_;
    TQBitmapButton2 zoomIn_;
    TQBitmapButton2 zoomOut_;
    TQPSPreviewLocatorButton locator_;
    TQPSZoomRatioStatic zoomRatio_;
    std::array<TQPSNavigationButton, kNavigationButtonCount> navigationButtons_;
    TQBitmapButton2 reset_;
    TQBitmapButton2 toggleNavigation_;
    DialogTooltips tooltips_;
    TQDragTabCtrl sourceTabs_;
    TQGridControlPopup blendMode_;
    VexaSliderCtrl strength_;
    VexaSliderCtrl contrast_;
    TQCustomStatic sliderFrame_;
    TQCustomStatic checkBoxFrame_;
    TQCustomStatic strengthLabel_;
    TQCustomStatic contrastLabel_;
    TQCustomButton ok_;
    TQCustomButton cancel_;
    TQCustomButton help_;
    TQCustomButton justSelection_;
    TQCustomButton tile_;
    std::unique_ptr<VexaGradientChild> gradientPage_;
    std::unique_ptr<VexaImageBlendChild> imagePage_;
};
