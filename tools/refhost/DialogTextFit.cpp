/*
 * Reports, for each visible control anywhere inside a dialog, one line with its id, class, style
 * in hex, client width and height, and the width, height and line height of its shown text in its
 * own font. ReportTextFit borrows the dialog's DC for the whole walk, and EnumChildWindows calls
 * ReportOne for each descendant. ReportOne strips mnemonic ampersands with Shown, then measures
 * with Measure, which selects the font into that DC and puts the old one back.
 */
#include "DialogTextFit.h"

#include <algorithm>
#include <cstdio>

namespace {

// Width and height stay 0 for empty text or a failed measure; line is the font's tmHeight even
// then.
struct Extent {
    int width = 0;
    int height = 0;
    int line = 0;
};

Extent Measure(HDC dc, HFONT font, const std::string& text) {
    Extent e;
    if (!font) return e;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    e.line = metrics.tmHeight;
    SIZE size{};
    if (!text.empty() && GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size)) {
        e.width = size.cx;
        e.height = size.cy;
    }
    SelectObject(dc, old);
    return e;
}

// The text as shown: an ampersand before a letter marks the mnemonic and
// takes no room; "&&" shows one.
std::string Shown(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&Save" gives "Save" and "A&&B" gives "A&B"; a trailing '&' is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

struct Walk {
    HWND dialog;
    HDC dc;
    std::vector<std::string>* lines;
};

BOOL CALLBACK ReportOne(HWND w, LPARAM context) {
    const Walk& walk = *reinterpret_cast<const Walk*>(context);
    if (!IsWindowVisible(w)) return TRUE;
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    char buffer[256] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    const std::string text = Shown(buffer);
    RECT client{};
    GetClientRect(w, &client);
    // Controls answer with the font they paint in; one without a font paints
    // in the system's.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0));
    const Extent e =
        Measure(walk.dc, font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), text);
    std::string name = cls;
    // Keeps the class a single field in the space-separated line.
    std::replace(name.begin(), name.end(), ' ', '_');
    char style[16];
    std::snprintf(style, sizeof style, "%lx",
                  static_cast<unsigned long>(GetWindowLongA(w, GWL_STYLE)));
    walk.lines->push_back("text " + std::to_string(GetDlgCtrlID(w)) + " " + name + " " + style +
                          " " + std::to_string(client.right) + " " + std::to_string(client.bottom) +
                          " " + std::to_string(e.width) + " " + std::to_string(e.height) + " " +
                          std::to_string(e.line) + ": " + text);
    return TRUE;
}

}  // namespace

std::vector<std::string> ReportTextFit(HWND dialog) {
    std::vector<std::string> lines;
    HDC dc = GetDC(dialog);
    if (!dc) return lines;
    Walk walk{dialog, dc, &lines};
    EnumChildWindows(dialog, &ReportOne, reinterpret_cast<LPARAM>(&walk));
    // Released only after the walk, since every ReportOne call measures with this DC.
    ReleaseDC(dialog, dc);
    return lines;
}
