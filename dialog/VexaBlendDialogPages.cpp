// The blend dialog's source pages: the gradient page now, the image page
// later; which one shows follows the source tab.
#include "BlendParameters.h"
#include "ReplaceDialogItem.h"
#include "VexaBlendDialog.h"
#include "VexaGradientChild.h"
#include "VexaPlugin.h"
#include "resource.h"

VexaBlendDialog::~VexaBlendDialog() = default;

void VexaBlendDialog::CreatePages() {
    // The pages lie over the invisible page-position item, in dialog pixels.
    const RECT r = DialogItemRect(GetSafeHwnd(), IDC_PAGE_POSITION);
    if (!gradientPage_) gradientPage_ = std::make_unique<VexaGradientChild>(*this);
    // A page that cannot be made is simply absent.
    if (!gradientPage_->CreatePage(r)) {
        gradientPage_.reset();
        return;
    }
    // The pages lie above the tab strip they sit in.
    SetWindowPos(gradientPage_->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void VexaBlendDialog::ShowSourcePage() {
    // The picture categories' page comes with the image page; until then a
    // category tab only chooses the picture source.
    const bool picture = SelectedSource() != 0;
    if (BlendParameters* p = plugin_.Params())
        p->sourceKind = picture ? kSourcePicture : kSourceGradient;
    if (gradientPage_) gradientPage_->ShowWindow(picture ? SW_HIDE : SW_SHOW);
    UpdatePreview();
}
