// ColorScheme: the ten colours every owner-drawn control paints with. Each is a
// Windows colour value: red in the low byte, then green, then blue (0x00BBGGRR).
//
// Controls hold a pointer to a scheme they do not own. The process-wide default
// is built on first use from the system colours, read through the function the
// window layer installs (GetSysColor on Windows); without one, for example in the
// native tests, it takes the classic system colours.
#pragma once

#include <cstdint>

struct ColorScheme {
    std::uint32_t face = 0;
    std::uint32_t highlight = 0;
    std::uint32_t light = 0;
    std::uint32_t shadow = 0;
    std::uint32_t darkShadow = 0;
    std::uint32_t text = 0;
    std::uint32_t disabledText = 0;
    std::uint32_t selectedText = 0;
    std::uint32_t selection = 0;
    std::uint32_t window = 0;

    friend bool operator==(const ColorScheme& a, const ColorScheme& b);
    friend bool operator!=(const ColorScheme& a, const ColorScheme& b) { return !(a == b); }
};

using SystemColorReader = std::uint32_t (*)(int index);

// The classic system colours, by the platform's index (COLOR_ values) of
// those a scheme reads (black for any other).
std::uint32_t ClassicSystemColor(int index);

// A scheme read field by field from the system colours, `read` given the
// platform's index of each.
ColorScheme MakeSystemColorScheme(SystemColorReader read);

// The fixed scheme of the plug-in's dialogs, and its variant for lists whose
// background is the dialog face instead of white.
ColorScheme PluginDialogColorScheme();
ColorScheme PluginListColorScheme();

// Sets the reader for the default scheme. Only a call before the first
// DefaultColorScheme() has an effect: the default is filled once and then kept.
void InstallSystemColorReader(SystemColorReader read);

// The process-wide default scheme, filled on first use.
const ColorScheme& DefaultColorScheme();
