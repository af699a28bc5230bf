// Start's dialog step on Windows: the blend dialog, run modally.
#include "VexaBlendDialog.h"
#include "VexaPlugin.h"

int VexaPlugin::RunBlendDialog() {
    VexaBlendDialog dialog(*this);
    return dialog.RunModal();
}
