// RefHost: the reference host for a loaded .8bf. A HostSession whose
// selectors go to the library's entry point, with Start's dialogs answered
// (and photographed) by a DialogResponder. Windows only.
#pragma once

#include "DialogResponder.h"
#include "HostSession.h"
#include "PluginModule.h"

class RefHost : public HostSession {
public:
    RefHost(PluginModule& plugin, HostImage image, HostOptions options = {},
            DialogResponder::Options dialogs = {});

    DialogResponder& Dialogs() { return dialogs_; }

protected:
    void Invoke(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) override;

private:
    PluginModule& plugin_;
    DialogResponder dialogs_;
};
