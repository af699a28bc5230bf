#include "TQPSPreviewLocatorButton.h"

TQPSPreviewLocatorButton::TQPSPreviewLocatorButton(FilterPreviews& previews)
    : popup_(previews, *this) {}

TQPSPreviewLocatorButton::~TQPSPreviewLocatorButton() {
    // The button window goes first; the popup (a member) closes itself after.
    DestroyOwnWindow();
}

bool TQPSPreviewLocatorButton::GestureRunning() const {
    return popup_.IsOpen() || TQBitmapButton2::GestureRunning();
}

void TQPSPreviewLocatorButton::CancelGesture() {
    popup_.Cancel();
    TQBitmapButton2::CancelGesture();
}

void TQPSPreviewLocatorButton::OpenAt(POINT client) {
    // The button takes the focus, as a pressed button does: Escape then
    // reaches the popup through it.
    if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
    POINT screen = client;
    ClientToScreen(m_hWnd, &screen);
    popup_.Open(screen);
}

bool TQPSPreviewLocatorButton::OnMouseDown(MouseButton b, UINT keys, POINT p) {
    if (b != MouseButton::Left) return TQBitmapButton2::OnMouseDown(b, keys, p);
    OpenAt(p);
    return true;
}

// A quick second press arrives as a double click: it opens the popup too.
bool TQPSPreviewLocatorButton::OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) {
    if (b != MouseButton::Left) return TQBitmapButton2::OnMouseDoubleClick(b, keys, p);
    OpenAt(p);
    return true;
}
