// HelpViewer: the platform's HTML Help control, loaded when help is first
// asked for.
//
// The viewer library is found through the registry's class key of the HTML
// Help control, else by the name "hhctrl.ocx"; its entry point is export
// number 14 (HtmlHelpA). When loading or the lookup fails once, the viewer
// remembers it: every later call returns 0 at once, without trying again, so
// a machine without the viewer costs one attempt per process and shows nothing.
//
// The loading itself goes through HelpViewerOps so that the load-once rule is
// tested without the platform; ProcessHelpViewer() is the one viewer of the
// process, on the platform's real operations.
#pragma once

#include <cstdint>
#include <string>

// The commands of the HTML Help entry point that the plug-in uses.
namespace hh {
inline constexpr unsigned kDisplayTopic = 0x0000;     // data 0
inline constexpr unsigned kHelpContextMenu = 0x0010;  // data: help-id map
inline constexpr unsigned kHelpWmHelp = 0x0011;       // data: help-id map
inline constexpr unsigned kCloseAll = 0x0012;         // no file, data 0
inline constexpr int kEntryOrdinal = 14;              // HtmlHelpA
}  // namespace hh

// What the viewer needs of the platform. Handles are opaque here.
class HelpViewerOps {
public:
    virtual ~HelpViewerOps() = default;
    // The library file registered for the HTML Help control; empty when none.
    virtual std::string RegisteredLibrary() = 0;
    // Loads a library by path or name; null on failure.
    virtual void* LoadViewerLibrary(const std::string& name) = 0;
    // The library's export with this ordinal; null when there is none.
    virtual void* EntryPoint(void* library, int ordinal) = 0;
    virtual std::intptr_t Invoke(void* entry, void* owner, const char* fileAndTopic,
                                 unsigned command, std::uintptr_t data) = 0;
    virtual void FreeViewerLibrary(void* library) = 0;
};

class HelpViewer {
public:
    explicit HelpViewer(HelpViewerOps& ops) : ops_(ops) {}
    ~HelpViewer() { Release(); }
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // HtmlHelpA(owner, fileAndTopic, command, data), loading the viewer on
    // the first call. Returns the entry point's result, or 0 when the viewer
    // is not available (now or at an earlier attempt).
    std::intptr_t Call(void* owner, const char* fileAndTopic, unsigned command,
                       std::uintptr_t data);

    // Closes the viewer's windows and frees the library. A released viewer
    // loads again on the next call; the failed flag is kept.
    void Release();

    bool Loaded() const { return entry_ != nullptr; }
    bool Failed() const { return failed_; }

private:
    bool Load();

    HelpViewerOps& ops_;
    void* library_ = nullptr;
    void* entry_ = nullptr;
    bool failed_ = false;
};

// The platform's operations; natively there is no viewer library to load.
HelpViewerOps& PlatformHelpViewerOps();

// The process's viewer on the platform's operations; natively every call
// returns 0.
HelpViewer& ProcessHelpViewer();
