#include "TQPSZoomRatioStatic.h"

#include "ControlDrawing.h"
#include "GdiOwners.h"
#include "PreviewViewport.h"
#include "ZoomRatioText.h"

TQPSZoomRatioStatic::TQPSZoomRatioStatic(const PreviewViewport& viewport, std::int32_t exactFit)
    : viewport_(viewport), exactFit_(exactFit) {}

TQPSZoomRatioStatic::~TQPSZoomRatioStatic() {
    DestroyOwnWindow();
}

void TQPSZoomRatioStatic::SetPrefix(const std::string& prefix) {
    prefix_ = prefix;
    if (m_hWnd) Invalidate();
}

std::string TQPSZoomRatioStatic::Text() const {
    return ZoomRatioText(viewport_, exactFit_ != 0, prefix_);
}

void TQPSZoomRatioStatic::Paint(HDC target) {
    const RECT client = ClientRect();
    const std::string text = Text();
    SelectedObject font(target, ControlFont());
    SIZE extent{};
    GetTextExtentPoint32A(target, text.c_str(), int(text.size()), &extent);
    SetTextColor(target, Scheme().text);
    SetBkColor(target, Scheme().face);
    SetBkMode(target, OPAQUE);
    // The opaque rectangle is the whole client area: the face around the
    // text is painted by the same call, without a flash of the old text.
    ExtTextOutA(target, client.right / 2 - extent.cx / 2, client.bottom / 2 - extent.cy / 2,
                ETO_OPAQUE | ETO_CLIPPED, &client, text.c_str(), UINT(text.size()), nullptr);
}
