#include "ColorScheme.h"

#include <atomic>

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

std::atomic<SystemColorReader> gReader{nullptr};

}  // namespace

bool operator==(const ColorScheme& a, const ColorScheme& b) {
    return a.face == b.face && a.highlight == b.highlight && a.light == b.light &&
           a.shadow == b.shadow && a.darkShadow == b.darkShadow && a.text == b.text &&
           a.disabledText == b.disabledText && a.selectedText == b.selectedText &&
           a.selection == b.selection && a.window == b.window;
}

std::uint32_t ClassicSystemColor(int index) {
    switch (index) {
        case kSysColorWindow: return Rgb(255, 255, 255);
        case kSysColorWindowText: return Rgb(0, 0, 0);
        case kSysColorHighlight: return Rgb(0, 0, 128);
        case kSysColorHighlightText: return Rgb(255, 255, 255);
        case kSysColorBtnFace: return Rgb(192, 192, 192);
        case kSysColorBtnShadow: return Rgb(128, 128, 128);
        case kSysColorGrayText: return Rgb(128, 128, 128);
        case kSysColorBtnHighlight: return Rgb(255, 255, 255);
        case kSysColor3dDkShadow: return Rgb(0, 0, 0);
        case kSysColor3dLight: return Rgb(192, 192, 192);
        default: return 0;
    }
}

ColorScheme MakeSystemColorScheme(SystemColorReader read) {
    if (read == nullptr) read = ClassicSystemColor;
    ColorScheme s;
    s.face = read(kSysColorBtnFace);
    s.highlight = read(kSysColorBtnHighlight);
    s.light = read(kSysColor3dLight);
    s.shadow = read(kSysColorBtnShadow);
    s.darkShadow = read(kSysColor3dDkShadow);
    s.text = read(kSysColorWindowText);
    s.disabledText = read(kSysColorGrayText);
    s.selectedText = read(kSysColorHighlightText);
    s.selection = read(kSysColorHighlight);
    s.window = read(kSysColorWindow);
    return s;
}

ColorScheme PluginDialogColorScheme() {
    ColorScheme s;
    s.face = 0xCFCEC9;
    s.highlight = 0xF6F5F0;
    s.light = 0xE7E6D9;
    s.shadow = 0xA5A392;
    s.darkShadow = 0x848072;
    s.text = 0x000000;
    s.disabledText = 0x808080;
    s.selectedText = 0x000000;
    s.selection = 0xB2B0A8;
    s.window = 0xFFFFFF;
    return s;
}

ColorScheme PluginListColorScheme() {
    ColorScheme s = PluginDialogColorScheme();
    s.window = s.face;
    return s;
}

void InstallSystemColorReader(SystemColorReader read) {
    gReader.store(read);
}

const ColorScheme& DefaultColorScheme() {
    // A function-local static: filled once, thread-safe, kept until unload.
    static const ColorScheme scheme = MakeSystemColorScheme(gReader.load());
    return scheme;
}
