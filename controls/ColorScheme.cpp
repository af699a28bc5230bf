#include "ColorScheme.h"

#include <atomic>

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

std::atomic<SystemColorReader> gReader{nullptr};

// Each field of a scheme, once: the system colour it is read from (the
// platform's COLOR_ index) and that colour in the classic scheme.
struct SystemColorSource {
    std::uint32_t ColorScheme::*field;
    int index;
    std::uint32_t classic;
};
constexpr SystemColorSource kSystemColors[] = {
    {&ColorScheme::face, 15, Rgb(192, 192, 192)},          // button face
    {&ColorScheme::highlight, 20, Rgb(255, 255, 255)},     // button highlight
    {&ColorScheme::light, 22, Rgb(192, 192, 192)},         // 3-D light
    {&ColorScheme::shadow, 16, Rgb(128, 128, 128)},        // button shadow
    {&ColorScheme::darkShadow, 21, Rgb(0, 0, 0)},          // 3-D dark shadow
    {&ColorScheme::text, 8, Rgb(0, 0, 0)},                 // window text
    {&ColorScheme::disabledText, 17, Rgb(128, 128, 128)},  // grey text
    {&ColorScheme::selectedText, 14, Rgb(255, 255, 255)},  // highlight text
    {&ColorScheme::selection, 13, Rgb(0, 0, 128)},         // highlight
    {&ColorScheme::window, 5, Rgb(255, 255, 255)},         // window
};

}  // namespace

bool operator==(const ColorScheme& a, const ColorScheme& b) {
    for (const SystemColorSource& c : kSystemColors) {
        if (a.*c.field != b.*c.field) return false;
    }
    return true;
}

std::uint32_t ClassicSystemColor(int index) {
    for (const SystemColorSource& c : kSystemColors) {
        if (c.index == index) return c.classic;
    }
    return 0;
}

ColorScheme MakeSystemColorScheme(SystemColorReader read) {
    if (read == nullptr) read = ClassicSystemColor;
    ColorScheme s;
    for (const SystemColorSource& c : kSystemColors) s.*c.field = read(c.index);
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
