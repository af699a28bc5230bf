// Native builds have no dialog: Start goes on as if the user confirmed it.
// Tests replace RunBlendDialog to play other answers.
#include "VexaPlugin.h"

int VexaPlugin::RunBlendDialog() {
    return 1;
}
