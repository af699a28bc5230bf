// The text bookkeeping of an edit box: the modified mark and deferred updates.
//
// Modified: the shown text differs from the text the program last set as the
// value. Deferral: while updates are deferred (nested), text the program sets
// is kept instead of shown; the last resume shows the last text kept. A
// deferral during which the program set no text leaves the box as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class EditTextUpdates {
public:
    // The program sets `text` as the box's value: modified is cleared. Returns
    // the text to show now, or nothing while updates are deferred.
    std::optional<std::string> SetValueText(const std::string& text);
    // The program compares `text` with what the box shows: a difference marks
    // the box modified. True when the mark changed (the box repaints).
    bool Compare(const std::string& shown, const std::string& text);
    void ClearModified() { modified_ = false; }
    bool Modified() const { return modified_; }

    void Defer();
    // The text to show when this was the last resume and text was kept; an
    // unbalanced resume is ignored.
    std::optional<std::string> Resume();
    bool Deferred() const { return deferCount_ > 0; }

private:
    bool modified_ = false;
    std::int32_t deferCount_ = 0;
    std::optional<std::string> deferred_;
};
