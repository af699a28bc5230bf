// The Start selector: the one that shows the dialog and changes pixels.
#include "PluginFailure.h"
#include "VexaPlugin.h"

void VexaPlugin::OnStart() {
    SetUseAlpha(Record()->planes > 3);
    SetContextHelpEnabled(false);
    // The handle was unlocked after Prepare; a host may have moved its data
    // since, so lock it again and take the pointer afresh.
    AcquireParameters();

    const int answer = RunBlendDialog();
    if (answer != 1) RaiseHostError(ps::userCanceledErr);
}
