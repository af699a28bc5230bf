/*
 * Binds the shared navigation pane to the blend record: it edits the record's transform, or its
 * own identity transform when there is no record, and reports each edit to the dialog.
 */
#include "VexaNavigationPreviewControl.h"

#include "VexaBlendDialog.h"
#include "VexaPlugin.h"

VexaNavigationPreviewControl::VexaNavigationPreviewControl(VexaBlendDialog& dialog,
                                                           FilterPreviews* previews)
    : NavigationHandlesControl(previews, kProcessedPane), dialog_(dialog) {}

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
