// The characters an edit box takes: a table of 256 flags, one per character
// code, consulted for typed characters and for pasted text.
//
// A typed character message passes to the edit control when it is Backspace,
// above 255 (so input of other scripts is never blocked), one of the control
// codes that are the edit's own commands (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X,
// Ctrl+Z), or a character the table allows. Other control codes (Tab, Enter,
// Escape, Ctrl+Backspace's 127) are no text and are dropped whatever the
// table says. Pasted text keeps only the characters the table allows.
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
    // Whether a typed character message reaches the edit control.
    bool Passes(unsigned code) const;
    // Whether a character of pasted text stays in it.
    bool Keeps(unsigned code) const;

private:
    std::bitset<256> allowed_;
};
