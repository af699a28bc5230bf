// The characters an edit box lets the user type: a table of 256 flags, one per
// character code. Backspace and characters above 255 always pass, so editing
// keys and non-Latin input are never blocked.
#pragma once

#include <bitset>

enum EditCharacterClass : unsigned {
    kEditLowerCase = 1,  // a to z
    kEditUpperCase = 2,  // A to Z
    kEditDigits = 4,     // 0 to 9
    kEditEveryCode = 0x8000,
};

class EditCharacterFilter {
public:
    // Clears the table, then allows the classes given.
    void SetAllowedClasses(unsigned classes);
    void Allow(unsigned char code, bool allowed = true) { allowed_[code] = allowed; }
    // Whether a typed character reaches the edit control.
    bool Passes(unsigned code) const;

private:
    std::bitset<256> allowed_;
};
