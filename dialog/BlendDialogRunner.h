// Start's dialog step on Windows: the blend dialog for the plug-in, run
// modally. The library's entry hands it to the plug-in object.
#pragma once

class VexaPlugin;

// 1 OK, 2 Cancel, -1 when the dialog could not be created.
int RunBlendDialog(VexaPlugin& plugin);
