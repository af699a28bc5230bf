#include "VexaNavigationPreviewControl.h"

#include "VexaBlendDialog.h"
#include "VexaPlugin.h"

VexaNavigationPreviewControl::VexaNavigationPreviewControl(VexaBlendDialog& dialog,
                                                           TQPSFilter* filter)
    : NavigationHandlesControl(filter, kProcessedPane), dialog_(dialog) {}

VexaNavigationPreviewControl::~VexaNavigationPreviewControl() {
    DestroyWindow();
}

BlendTransform& VexaNavigationPreviewControl::GetTransform() {
    BlendParameters* params = dialog_.Plugin().Params();
    return params ? params->transform : detached_;
}

void VexaNavigationPreviewControl::TransformChanged() {
    dialog_.BlendTransformChanged();
}
