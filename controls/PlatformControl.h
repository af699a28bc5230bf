// PlatformControl: the base of the toolkit controls that are platform windows
// (a BUTTON or a STATIC) painted by us (Windows only).
//
// The platform keeps the window's state and styles (check value, pushed bit,
// text); the object subclasses the window and takes over painting and input.
// It either creates the window itself (Create; the window is then counted in
// CurrentLiveCounts().windows and destroyed with the object) or binds a dialog
// item (SubclassDlgItem; the item stays the dialog's).
//
// It holds a colour scheme it does not own: the process-wide default until
// told otherwise.
#pragma once

#include <windows.h>

#include "ColorScheme.h"
#include "ControlArgs.h"
#include "Wnd.h"

class PlatformControl : public CWnd {
public:
    PlatformControl();
    ~PlatformControl() override;

    // Creates a window of the platform class `className` as a child (see
    // ControlArgs) and subclasses it.
    bool CreatePlatform(const char* className, const ControlArgs& args);

    // null restores the default scheme; the window is repainted.
    void SetColorScheme(const ColorScheme* scheme);
    const ColorScheme* GetColorScheme() const { return scheme_; }
    const ColorScheme& Scheme() const { return *scheme_; }

protected:
    // Destroys a window made by CreatePlatform. A derived class whose handlers
    // use its members calls this in its own destructor, so that the last
    // messages still find them.
    void DestroyOwnWindow();

    // Lets the platform procedure handle a state-changing message without
    // painting its own look: while the window is visible its redrawing is
    // switched off around the call (the platform paints only visible windows).
    LRESULT StoreQuietly(UINT msg, WPARAM wp, LPARAM lp);

    // Called after the scheme changed, before the repaint.
    virtual void SchemeChanged() {}

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    // The toolkit's frame for a window with a border style.
    bool OnNcPaint() override;

private:
    const ColorScheme* scheme_;
    bool created_ = false;  // made by CreatePlatform: counted and destroyed here
};
