// VexaNavigationPreviewControl: the blend dialog's "Preview" pane (Windows
// only). It shows the processed preview and edits the `transform` field of the
// plug-in's parameter record; after every edit the dialog renders the
// processed preview again and repaints the pane. Everything else (overlay,
// handles, hovering, wheel, buttons' amounts) is NavigationHandlesControl's.
// The dialog is not owned.
#pragma once

#include "BlendTransform.h"
#include "NavigationHandlesControl.h"

class VexaBlendDialog;

class VexaNavigationPreviewControl : public NavigationHandlesControl {
public:
    VexaNavigationPreviewControl(VexaBlendDialog& dialog, FilterPreviews* previews);
    ~VexaNavigationPreviewControl() override;

    BlendTransform& GetTransform() override;
    void TransformChanged() override;

private:
    VexaBlendDialog& dialog_;
    // Edited instead when no parameter record is attached, so a pane made
    // before the record exists edits something harmless.
    BlendTransform detached_ = BlendTransform::Identity();
};
