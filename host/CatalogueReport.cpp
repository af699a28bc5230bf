/*
 * Lists the picture catalogue as text and, only when diagnostics are wanted, puts that list and
 * the help path into the process environment, where a host checking an installation can read them.
 */
#include "CatalogueReport.h"

#include "Diagnostics.h"
#include "ProcessEnvironment.h"

std::string FormatCatalogue(const ImageCatalogue& catalogue) {
    std::string text;
    for (int k = 0; k < catalogue.CategoryCount(); ++k) {
        const PictureCategory& category = catalogue.Category(k);
        // An empty category still gets a line, so it shows in the report instead of vanishing.
        if (category.groups.empty()) text += category.name + ": no groups\n";
        for (const PictureGroup& group : category.groups)
            text += category.name + "/" + group.name + ": " +
                    std::to_string(group.pictures.size()) + "\n";
    }
    return text;
}

void PublishCatalogueReport(const ImageCatalogue& catalogue, const std::string& helpPath) {
    if (!DiagnosticsWanted()) return;
    WriteEnvironment("VELMORA_CATALOGUE", FormatCatalogue(catalogue));
    WriteEnvironment("VELMORA_HELP_FILE", helpPath);
}
