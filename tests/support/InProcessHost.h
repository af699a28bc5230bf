// A host session whose selectors go straight to a plug-in object in this
// process, so the framework and the engine are tested natively (with the
// sanitizers) the way a host drives them.
#pragma once

#include "HostSession.h"
#include "TQPSFilter.h"
#include "TestDocuments.h"

class InProcessHost : public HostSession {
public:
    InProcessHost(TQPSFilter& plugin, HostImage image, HostOptions options = {})
        : HostSession(std::move(image), options), plugin_(&plugin) {}

    // Another plug-in object for the next calls, as after a library reload.
    void SetPlugin(TQPSFilter& plugin) { plugin_ = &plugin; }

    ps::Handle ParamHandle() { return Record().parameters; }  // by value: the record is packed
    template <typename T>
    T* Params() {
        return reinterpret_cast<T*>(*ParamHandle());
    }

protected:
    void Invoke(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) override {
        plugin_->Dispatch(selector, record, data, result);
    }

private:
    TQPSFilter* plugin_;
};
