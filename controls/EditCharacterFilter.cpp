#include "EditCharacterFilter.h"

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
    constexpr unsigned kBackspace = 8;
    return code == kBackspace || code > 255 || allowed_[code];
}
