// The Start selector: the one that shows the dialog and changes pixels.
#include "PluginFailure.h"
#include "VexaPlugin.h"

namespace {
// Releases the catalogue on every way out of Start, failures included.
class CatalogueRelease {
public:
    explicit CatalogueRelease(ImageCatalogue& c) : catalogue_(c) {}
    ~CatalogueRelease() { catalogue_.Release(); }

private:
    ImageCatalogue& catalogue_;
};
}  // namespace

void VexaPlugin::OnStart() {
    SetUseAlpha(Record()->planes > 3);
    SetContextHelpEnabled(false);
    // The handle was unlocked after Prepare; a host may have moved its data
    // since, so lock it again and take the pointer afresh.
    AcquireParameters();
    // Without a transparency plane there is nothing to blend into: the user
    // is told so, and the run ends as cancelled with the record untouched.
    if (!UsesAlpha()) {
        ShowMessage(kNeedsTransparency);
        RaiseHostError(ps::userCanceledErr);
    }

    bool noMask = false;
    selectionBounds_ = ComputeSelectionBounds(noMask);
    if (Params() && Params()->justSelection != 0) SetPreviewRegion(selectionBounds_);

    CatalogueRelease release(catalogue_);
    BuildCatalogue();
    // A dialog that could not be made is reported: ending as cancelled would
    // leave the user looking at nothing with no word of why. Some hosts never
    // show the error string, so the user is also told directly. An object
    // handed no dialog step has no dialog to make and fails the same way,
    // rather than running unconfirmed.
    const int answer = dialogStep_ ? dialogStep_(*this) : -1;
    if (answer == -1) {
        ShowMessage(kDialogFailed);
        RaiseMessage(kDialogFailed);
    }
    if (answer != 1) RaiseHostError(ps::userCanceledErr);
    PrepareBlend();
    RunTiles();
}
