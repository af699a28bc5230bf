/*
 * Tracks the modified mark and nested deferral of program-set text, returning the text the box
 * should show.
 */
#include "EditTextUpdates.h"

#include <utility>

std::optional<std::string> EditTextUpdates::SetValueText(const std::string& text) {
    modified_ = false;
    if (deferCount_ > 0) {
        deferred_ = text;
        return std::nullopt;
    }
    return text;
}

bool EditTextUpdates::Compare(const std::string& shown, const std::string& text) {
    // The mark is set only once, so repeated differences return false and do not repaint again.
    if (shown == text || modified_) return false;
    modified_ = true;
    return true;
}

void EditTextUpdates::Defer() {
    // Only the outermost Defer forgets text kept earlier.
    if (deferCount_++ == 0) deferred_.reset();
}

std::optional<std::string> EditTextUpdates::Resume() {
    if (deferCount_ <= 0) return std::nullopt;
    if (--deferCount_ > 0) return std::nullopt;
    // Hands out the kept text and clears it.
    return std::exchange(deferred_, std::nullopt);
}
