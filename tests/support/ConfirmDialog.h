// Start's dialog step for plug-in objects driven without windows: the user
// confirms the dialog as it opened.
#pragma once

#include "VexaPlugin.h"

inline int ConfirmDialog(VexaPlugin&) {
    return 1;
}
