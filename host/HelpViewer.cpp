/*
 * Call goes through Load, which caches the library and entry point on success or sets failed_ on
 * failure, so later calls skip the search; Release clears both handles but keeps failed_.
 */
#include "HelpViewer.h"

bool HelpViewer::Load() {
    if (entry_) return true;
    if (failed_) return false;
    const std::string registered = ops_.RegisteredLibrary();
    void* library = registered.empty() ? nullptr : ops_.LoadViewerLibrary(registered);
    if (!library) library = ops_.LoadViewerLibrary("hhctrl.ocx");
    void* entry = library ? ops_.EntryPoint(library, hh::kEntryOrdinal) : nullptr;
    if (!entry) {
        // A library lacking the export is freed here, so a failed load holds no library.
        if (library) ops_.FreeViewerLibrary(library);
        failed_ = true;
        return false;
    }
    // Both handles are set together, so Release's library_ check also covers entry_.
    library_ = library;
    entry_ = entry;
    return true;
}

std::intptr_t HelpViewer::Call(void* owner, const char* fileAndTopic, unsigned command,
                               std::uintptr_t data) {
    if (!Load()) return 0;
    return ops_.Invoke(entry_, owner, fileAndTopic, command, data);
}

void HelpViewer::Release() {
    if (!library_) return;
    // Windows the viewer opened run on its code: close them before the code goes.
    ops_.Invoke(entry_, nullptr, nullptr, hh::kCloseAll, 0);
    ops_.FreeViewerLibrary(library_);
    library_ = nullptr;
    entry_ = nullptr;
}
