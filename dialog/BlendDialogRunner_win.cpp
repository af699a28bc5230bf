/*
 * Builds the blend dialog on the stack and returns its RunModal result.
 */
#include "BlendDialogRunner.h"

#include "VexaBlendDialog.h"
#include "VexaPlugin.h"

int RunBlendDialog(VexaPlugin& plugin) {
    VexaBlendDialog dialog(plugin);
    return dialog.RunModal();
}
