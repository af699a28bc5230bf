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
    BlendTransform* transform = dialog_.Editor().Transform();
    return transform ? *transform : detached_;
}

void VexaNavigationPreviewControl::TransformChanged() {
    dialog_.BlendTransformChanged();
}
