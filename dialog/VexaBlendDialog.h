// VexaBlendDialog: the modal dialog in which the user sets the blend before the
// filter runs (template 1003). It edits the plug-in's parameter record in place.
// The plug-in object is not owned.
#pragma once

#include "Dialog.h"

class VexaPlugin;

class VexaBlendDialog : public CDialog {
public:
    explicit VexaBlendDialog(VexaPlugin& plugin);

    // 1 OK, 2 Cancel, -1 when the dialog could not be created.
    int RunModal();

    VexaPlugin& Plugin() { return plugin_; }
    // After every edit of the blend transform: the processed preview is
    // rendered again and the "Preview" pane repainted at once.
    void BlendTransformChanged();

private:
    VexaPlugin& plugin_;
};
