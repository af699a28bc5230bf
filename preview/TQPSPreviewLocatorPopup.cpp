#include "TQPSPreviewLocatorPopup.h"

#include "ControlDrawing.h"
#include "FilterPreviews.h"
#include "LocatorGeometry.h"
#include "WindowDpi.h"

namespace {
LocatorGeometry GeometryFor(const FilterPreviews& previews, const RECT& client) {
    return LocatorGeometry(previews.GetPreviewRegion(), ToTQRect(client));
}
}  // namespace

TQPSPreviewLocatorPopup::TQPSPreviewLocatorPopup(FilterPreviews& previews, CWnd& button)
    : previews_(previews), button_(button) {}

TQPSPreviewLocatorPopup::~TQPSPreviewLocatorPopup() {
    // The capture and the window go while the handlers can still see them.
    closing_ = true;
    capture_.Release();
    DestroyWindow();
}

bool TQPSPreviewLocatorPopup::Open(POINT pressScreen) {
    if (m_hWnd) return false;
    const TQImage2* thumbnail = previews_.GetLocatorThumbnail();
    const int width = thumbnail ? thumbnail->Width() : 0;
    const int height = thumbnail ? thumbnail->Rows() : 0;
    const TQRect place = LocatorGeometry::PopupRect(PanePoint{pressScreen.x, pressScreen.y}, width,
                                                    height, GetSystemMetrics(SM_CXDLGFRAME),
                                                    GetSystemMetrics(SM_CYDLGFRAME));
    closing_ = false;
    if (!CreateEx(WS_EX_DLGMODALFRAME, OwnWindowClass("PreviewLocatorPopup"), "Preview Locator",
                  WS_POPUP, ToRECT(place), nullptr, 0))
        return false;
    // Not activated: the dialog keeps the focus on the locator button, which
    // passes Escape on (losing the focus would close the popup).
    ShowWindow(SW_SHOWNOACTIVATE);
    capture_.Take(m_hWnd);
    candidate_ = previews_.GetViewRect();
    frame_ = GeometryFor(previews_, ClientRect()).ToPopup(candidate_);
    POINT centre{(frame_.left + frame_.right) / 2, (frame_.top + frame_.bottom) / 2};
    ClientToScreen(m_hWnd, &centre);
    SetCursorPos(centre.x, centre.y);
    UpdateWindow(m_hWnd);
    return true;
}

void TQPSPreviewLocatorPopup::Follow(POINT p) {
    const LocatorGeometry geometry = GeometryFor(previews_, ClientRect());
    candidate_ = geometry.Candidate(previews_.GetViewRect(), PanePoint{p.x, p.y});
    frame_ = geometry.ToPopup(candidate_);
    Invalidate();
    UpdateWindow(m_hWnd);
}

void TQPSPreviewLocatorPopup::Cancel() {
    if (m_hWnd && !closing_) Close(false);
}

void TQPSPreviewLocatorPopup::Close(bool apply) {
    closing_ = true;
    capture_.Release();
    HWND button = button_.GetSafeHwnd();
    DestroyWindow();
    buffer_.Release();
    if (!apply) return;
    previews_.SetViewRect(candidate_);
    if (button)
        SendMessageA(::GetParent(button), WM_COMMAND, WPARAM(::GetDlgCtrlID(button)),
                     reinterpret_cast<LPARAM>(button));
}

bool TQPSPreviewLocatorPopup::OnMouseMove(UINT, POINT p) {
    if (closing_) return true;
    Follow(p);
    return true;
}

bool TQPSPreviewLocatorPopup::OnMouseUp(MouseButton b, UINT, POINT p) {
    if (b != MouseButton::Left || closing_) return true;
    Follow(p);
    Close(true);
    return true;
}

bool TQPSPreviewLocatorPopup::OnCaptureChanged(HWND newCapture) {
    if (newCapture == m_hWnd) return false;
    capture_.Lost();
    // Another window took the mouse: the drag is over without a release.
    if (!closing_) Close(false);
    return false;
}

bool TQPSPreviewLocatorPopup::OnKeyDownMessage(UINT vk, int, UINT) {
    if (vk != VK_ESCAPE || closing_) return false;
    Close(false);
    return true;
}

void TQPSPreviewLocatorPopup::Draw(HDC dc) {
    const RECT client = ClientRect();
    const TQImage2* thumbnail = previews_.GetLocatorThumbnail();
    if (thumbnail && !thumbnail->IsEmpty())
        thumbnail->Draw(dc, ToTQRect(client), TQRect{0, 0, thumbnail->Width(), thumbnail->Rows()});
    else
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_NOT);
    // A line wider than a pixel is drawn as rings one pixel apart, inward, so
    // that no pixel is inverted twice; rings stop where the frame runs out.
    // The popup has no owner: the button's dialog gives the scale.
    const HWND button = button_.GetSafeHwnd();
    const int line = ScaleOfWindow(button ? button : m_hWnd).Line(1);
    for (int i = 0; i < line; ++i) {
        const TQRect ring{frame_.left + i, frame_.top + i, frame_.right - i, frame_.bottom - i};
        if (i > 0 && (ring.Width() < 2 || ring.Height() < 2)) break;
        Rectangle(dc, ring.left, ring.top, ring.right, ring.bottom);
    }
    SetROP2(dc, R2_COPYPEN);
}

bool TQPSPreviewLocatorPopup::OnPaint() {
    buffer_.PaintWindow(m_hWnd, [this](HDC dc) { Draw(dc); });
    return true;
}
