// CatalogueReport: what Start found beside the library, the picture
// catalogue and the help file's path, told to a host that checks an
// installation (a release package unpacked into a folder, for example).
// Published only when diagnostics are on (Diagnostics.h), through the process
// environment, like the live owner counts.
#pragma once

#include <string>

#include "ImageCatalogue.h"

// One line per group, "Category/Group: N" with N pictures, in the
// catalogue's order; a category without groups gives "Category: no groups".
std::string FormatCatalogue(const ImageCatalogue& catalogue);

// With diagnostics on, writes FormatCatalogue into VELMORA_CATALOGUE and the
// help path into VELMORA_HELP_FILE. Otherwise does nothing.
void PublishCatalogueReport(const ImageCatalogue& catalogue, const std::string& helpPath);
