// The blend dialog's source pages, the gradient page and the image page, lying
// one above the other; which one shows follows the source tab.
#include "BlendParameters.h"
#include "ReplaceDialogItem.h"
#include "VexaBlendDialog.h"
#include "VexaGradientChild.h"
#include "VexaImageBlendChild.h"
#include "VexaPlugin.h"
#include "resource.h"

VexaBlendDialog::~VexaBlendDialog() {
    // The image page goes first, then the gradient page.
    imagePage_.reset();
    gradientPage_.reset();
}

void VexaBlendDialog::CreatePages() {
    // The pages lie over the invisible page-position item, in dialog pixels,
    // and above the tab strip they sit in. A page that cannot be made is
    // simply absent.
    const RECT r = DialogItemRect(GetSafeHwnd(), IDC_PAGE_POSITION);
    auto create = [&](auto& page) {
        if (!page->CreatePage(r)) {
            page.reset();
            return;
        }
        SetWindowPos(page->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    if (!gradientPage_) gradientPage_ = std::make_unique<VexaGradientChild>(*this);
    create(gradientPage_);
    if (!imagePage_) imagePage_ = std::make_unique<VexaImageBlendChild>(*this);
    create(imagePage_);
}

void VexaBlendDialog::ShowSourcePage() {
    const int s = SelectedSource();
    const bool picture = s != 0;
    // Refreshed below, once the page shows its picture.
    editor_.Remember([picture](BlendParameters& p) {
        p.sourceKind = picture ? kSourcePicture : kSourceGradient;
    });
    if (picture && imagePage_) imagePage_->SelectCategory(s - 1);
    if (gradientPage_) gradientPage_->ShowWindow(picture ? SW_HIDE : SW_SHOW);
    if (imagePage_) imagePage_->ShowWindow(picture ? SW_SHOW : SW_HIDE);
    UpdatePreview();
}

void VexaBlendDialog::OnOK() {
    if (imagePage_) imagePage_->CommitPendingEdit();
    TQPSPluginDialog::OnOK();
}
