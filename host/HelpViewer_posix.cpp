// Native stand-in: there is no HTML Help control, so the viewer fails to load
// once and every call returns 0.
#include "HelpViewer.h"

namespace {

class NoHelpViewerOps final : public HelpViewerOps {
public:
    std::string RegisteredLibrary() override { return {}; }
    void* LoadViewerLibrary(const std::string&) override { return nullptr; }
    void* EntryPoint(void*, int) override { return nullptr; }
    std::intptr_t Invoke(void*, void*, const char*, unsigned, std::uintptr_t) override { return 0; }
    void FreeViewerLibrary(void*) override {}
};

}  // namespace

HelpViewerOps& PlatformHelpViewerOps() {
    static NoHelpViewerOps ops;
    return ops;
}

HelpViewer& ProcessHelpViewer() {
    static HelpViewer viewer(PlatformHelpViewerOps());
    return viewer;
}
