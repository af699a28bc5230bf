// The blend dialog's source pages: the gradient page now, the image page
// later; which one shows follows the source tab.
#include "VexaBlendDialog.h"
#include "VexaGradientChild.h"
#include "VexaPlugin.h"

VexaBlendDialog::~VexaBlendDialog() = default;

void VexaBlendDialog::CreatePages() {}

void VexaBlendDialog::ShowSourcePage() {
    if (BlendParameters* p = plugin_.Params())
        p->sourceKind = SelectedSource() != 0 ? kSourcePicture : kSourceGradient;
    UpdatePreview();
}
