// TQPSPreviewLocatorButton: the bitmap button that opens the preview locator
// (Windows only).
//
// A left press on it opens its TQPSPreviewLocatorPopup centred on the press
// point instead of pushing the button: the popup takes the mouse from there.
// When the popup closes after a release, the button's parent receives the
// button's command (WM_COMMAND with its id) and updates its previews. The
// preview model is not owned; the popup is a member and lives as long as the
// button.
#pragma once

#include <windows.h>

#include "TQBitmapButton2.h"
#include "TQPSPreviewLocatorPopup.h"

class FilterPreviews;

class TQPSPreviewLocatorButton : public TQBitmapButton2 {
public:
    explicit TQPSPreviewLocatorButton(FilterPreviews& previews);
    ~TQPSPreviewLocatorButton() override;

    TQPSPreviewLocatorPopup& Popup() { return popup_; }

    // The open popup is the button's gesture: Escape closes it, not the dialog.
    bool GestureRunning() const override;
    void CancelGesture() override;

protected:
    bool OnMouseDown(MouseButton b, UINT keys, POINT p) override;
    bool OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) override;

private:
    void OpenAt(POINT client);

    TQPSPreviewLocatorPopup popup_;
};
