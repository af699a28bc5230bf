// TQPSPluginDialog: the base of the plug-in's modal dialogs (Windows only).
//
// It gives every dialog the fixed colour scheme of the plug-in (not the
// system colours) and a list scheme whose window colour is the face, so lists
// show the dialog's face as their background. The dialog owns both schemes;
// its custom controls get pointers to them (SetColorScheme) and must not
// outlive the dialog.
//
// The background is a texture the derived dialog supplies (GetBackgroundImage),
// optionally lightened or shaded by an overlay with alpha
// (GetBackgroundOverlay). It is built when the dialog initialises and again
// on a system colour change, kept as a 24-bit image, and tiled over the
// client area on WM_ERASEBKGND. Without a usable texture the platform erases
// as usual. Derived dialogs that override OnInitDialog call this class's
// version first, so the background exists before their own set-up.
#pragma once

#include <windows.h>

#include <memory>

#include "ColorScheme.h"
#include "ControlDrawing.h"
#include "Dialog.h"
#include "TQImage2.h"

class TQPSPluginDialog : public CDialog {
public:
    TQPSPluginDialog(int templateId, HWND parent = nullptr);
    ~TQPSPluginDialog() override;

    // The schemes the dialog's controls paint with; they live as long as the dialog.
    const ColorScheme* Scheme() const { return &scheme_; }
    const ColorScheme* ListScheme() const { return &listScheme_; }

    // Tiles the background over `rect` (device coordinates of `dc`), the
    // tiles phased by `origin` (zero or below: a child painting the
    // dialog's background passes minus its position in the dialog). False,
    // painting nothing, when there is no background.
    virtual bool DrawBackground(HDC dc, const RECT& rect, POINT origin);
    // Fill `image` with the texture (8-bit, recoloured in the scheme, or
    // 24-bit) and the overlay (32-bit with alpha); true when supplied. The
    // base supplies neither.
    virtual bool GetBackgroundImage(TQImage2& /*image*/) { return false; }
    virtual bool GetBackgroundOverlay(TQImage2& /*image*/) { return false; }

    // The built background, or null.
    const TQImage2* Background() const { return background_.get(); }

protected:
    // Builds the background from the derived dialog's images. A texture of
    // another depth keeps the background there was.
    void LoadBackground();

    bool OnInitDialog() override;
    bool OnEraseBackground(HDC dc) override;
    // The dialog was moved to a display of another DPI and into the rectangle
    // the system suggests (WM_DPICHANGED, sent to hosts aware per monitor):
    // derived dialogs lay their pixel measures out again; the dialog repaints
    // after.
    virtual void OnDisplayScaleChanged() {}
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    ColorScheme scheme_;
    ColorScheme listScheme_;
    std::unique_ptr<TQImage2> background_;
    // The toolkit's text at the size of this dialog's font, while it shows.
    std::unique_ptr<ControlFontScope> controlFont_;
};
