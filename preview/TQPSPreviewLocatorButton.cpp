#include "TQPSPreviewLocatorButton.h"

TQPSPreviewLocatorButton::TQPSPreviewLocatorButton(TQPSFilter& filter)
    : filter_(filter), popup_(filter, *this) {}

TQPSPreviewLocatorButton::~TQPSPreviewLocatorButton() {
    // The button window goes first; the popup (a member) closes itself after.
    DestroyOwnWindow();
}

void TQPSPreviewLocatorButton::OpenAt(POINT client) {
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
