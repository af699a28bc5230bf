#include "EditCharacterFilter.h"

namespace {
constexpr unsigned kBackspace = 8;

// The edit control's own commands arrive as these character codes; a table
// of digits must not cost the box its clipboard and undo keys.
bool IsEditCommand(unsigned code) {
    constexpr unsigned kSelectAll = 1, kCopy = 3, kPaste = 22, kCut = 24, kUndo = 26;
    return code == kSelectAll || code == kCopy || code == kPaste || code == kCut || code == kUndo;
}

bool IsControlCode(unsigned code) {
    return code < 32 || code == 127;
}
}  // namespace

void EditCharacterFilter::SetAllowedClasses(unsigned classes) {
    allowed_.reset();
    if (classes & kEditEveryCode) allowed_.set();
    for (unsigned c = 0; c < 26; ++c) {
        if (classes & kEditLowerCase) allowed_['a' + c] = true;
        if (classes & kEditUpperCase) allowed_['A' + c] = true;
    }
    if (classes & kEditDigits)
        for (unsigned c = '0'; c <= '9'; ++c) allowed_[c] = true;
}

bool EditCharacterFilter::Passes(unsigned code) const {
    if (code == kBackspace || code > 255) return true;
    if (IsControlCode(code)) return IsEditCommand(code);
    return allowed_[code];
}

bool EditCharacterFilter::Keeps(unsigned code) const {
    return code <= 255 && !IsControlCode(code) && allowed_[code];
}
