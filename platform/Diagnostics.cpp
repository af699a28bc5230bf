#include "Diagnostics.h"

#include "ProcessEnvironment.h"

bool DiagnosticsWanted() {
    static const bool wanted = ReadEnvironment("VELMORA_DIAGNOSTICS") == "1";
    return wanted;
}
