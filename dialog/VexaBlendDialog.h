// VexaBlendDialog: the modal dialog in which the user sets the blend before the
// filter runs (template 1003). It edits the plug-in's parameter record in place.
// The plug-in object is not owned. Its background is the library's texture
// (image resource 3016) under the soft overlay (3017).
#pragma once

#include "TQPSPluginDialog.h"

class VexaPlugin;

class VexaBlendDialog : public TQPSPluginDialog {
public:
    explicit VexaBlendDialog(VexaPlugin& plugin);

    // 1 OK, 2 Cancel, -1 when the dialog could not be created.
    int RunModal();

    VexaPlugin& Plugin() { return plugin_; }
    // After every edit of the blend transform: the processed preview is
    // rendered again and the "Preview" pane repainted at once.
    void BlendTransformChanged();

    bool GetBackgroundImage(TQImage2& image) override;
    bool GetBackgroundOverlay(TQImage2& image) override;

private:
    VexaPlugin& plugin_;
};
