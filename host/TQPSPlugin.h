// TQPSPlugin: the plug-in application base. It adds the six selector handlers
// to the application object, all doing nothing; derived classes override the
// ones they need.
#pragma once

#include "WinApp.h"

class TQPSPlugin : public CWinApp {
public:
    virtual void OnAbout() {}
    virtual void OnParameters() {}
    virtual void OnPrepare() {}
    virtual void OnStart() {}
    virtual void OnContinue() {}
    virtual void OnFinish() {}
};
