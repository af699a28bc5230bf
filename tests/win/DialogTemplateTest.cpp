// The blend dialog template in the built XVelmora.8bf: every control where
// the layout puts it, with its class, text and style.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "TestPaths.h"

namespace {
// Fixture that loads the built plugin for each test and frees it afterwards. The dialog template
// is read in place from the loaded module, so those pointers are usable only while the module
// stays loaded.
class DialogTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load stops the test through the ASSERT, leaving module_ null so TearDown has
        // nothing to free.
        module_ = LoadLibraryA(PluginPath().c_str());
        ASSERT_NE(module_, nullptr) << PluginPath();
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

// One control as the layout expects it: position and size in dialog units, and the exact style
// bits.
struct TemplateItem {
    int id;
    std::string cls;
    std::string text;
    int x, y, cx, cy;
    DWORD style;
};

// Reads a string-or-ordinal field of a DLGTEMPLATE; ordinals of the
// predefined classes come back as their names.
std::string ReadSzOrOrd(const WORD*& p) {
    // 0xFFFF marks an ordinal: the next WORD is the atom, and both are consumed. For example, FFFF
    // 0080 returns "Button" and moves p on by two WORDs; an unknown atom such as 0x90 returns
    // "#144".
    if (*p == 0xFFFF) {
        const WORD atom = p[1];
        p += 2;
        switch (atom) {
            case 0x80: return "Button";
            case 0x81: return "Edit";
            case 0x82: return "Static";
            case 0x83: return "ListBox";
            case 0x84: return "ScrollBar";
            case 0x85: return "ComboBox";
            default: return "#" + std::to_string(atom);
        }
    }
    // Otherwise the field is a zero-terminated UTF-16 string. Each WORD is cut to a char, so only
    // ASCII text compares correctly.
    std::string s;
    while (*p) s += char(*p++);
    // Steps past the terminator so p points at the next field.
    ++p;
    return s;
}

// Rounds the address up to a multiple of 4, since each item template starts on a DWORD boundary.
// 0x1006 becomes 0x1008, and 0x1008 stays as it is.
const WORD* AlignDword(const WORD* p) {
    return reinterpret_cast<const WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~ULONG_PTR(3));
}

TEST_F(DialogTemplate, MatchesItsLayout) {
    // Dialog resource 1003 of resource type 5, RT_DIALOG.
    HRSRC info = FindResourceA(module_, MAKEINTRESOURCEA(1003), MAKEINTRESOURCEA(5));  // RT_DIALOG
    ASSERT_NE(info, nullptr);
    const auto* dlg = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module_, info)));
    ASSERT_NE(dlg, nullptr);
    // DS_SETFONT is masked out here and asserted on its own below, because the font fields are
    // read only when it is set.
    EXPECT_EQ(dlg->style & ~DWORD(DS_SETFONT),
              DWORD(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN));
    EXPECT_EQ(dlg->cx, 331);
    EXPECT_EQ(dlg->cy, 350);
    // After the fixed header come variable-length fields in order: menu, class, title, and then
    // point size and face name when DS_SETFONT is present.
    const WORD* p = reinterpret_cast<const WORD*>(dlg + 1);
    ReadSzOrOrd(p);  // menu
    ReadSzOrOrd(p);  // class
    EXPECT_EQ(ReadSzOrOrd(p), "Velmora");
    ASSERT_TRUE(dlg->style & DS_SETFONT);
    EXPECT_EQ(*p++, 8);
    EXPECT_EQ(ReadSzOrOrd(p), "MS Sans Serif");

    const DWORD V = WS_CHILD | WS_VISIBLE;
    const DWORD push = V | BS_PUSHBUTTON | WS_TABSTOP;
    const TemplateItem expected[] = {
        {7002, "Static", "Original Preview", 22, 49, 132, 105,
         V | WS_BORDER | WS_GROUP | SS_NOTIFY},
        {7001, "Static", "Preview", 174, 49, 132, 105, V | WS_BORDER | WS_GROUP | SS_NOTIFY},
        {7010, "Button", "In", 7, 49, 14, 14, push | WS_GROUP},
        {7004, "Button", "Out", 7, 64, 14, 14, push},
        {7012, "Button", "Move", 7, 78, 14, 14, push},
        {7027, "Static", "Zoom Ratio", 7, 94, 14, 14, V | SS_SUNKEN | WS_GROUP},
        {3045, "Button", "^", 154, 50, 14, 14, push},
        {3046, "Button", "\\/", 153, 64, 14, 14, push},
        {3043, "Button", "<", 155, 78, 14, 14, push},
        {3044, "Button", ">", 155, 93, 14, 14, push},
        {11014, "Button", "Toggle Navigation", 159, 122, 12, 15,
         V | BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP},
        {3022, "Button", "Reset", 157, 140, 14, 14, push},
        {3047, "Button", "><", 310, 48, 14, 14, push},
        {3048, "Button", "<>", 310, 63, 14, 14, push},
        {3049, "Button", "X", 310, 77, 14, 14, push},
        {3050, "Button", "\\/^", 310, 90, 14, 14, push},
        {3041, "Button", "^", 310, 104, 14, 14, push},
        {3042, "Button", "\\/", 310, 119, 14, 14, push},
        {3039, "Button", "<", 310, 129, 14, 14, push | WS_GROUP},
        {3040, "Button", ">", 310, 142, 14, 14, push},
        {11006, "ComboBox", "", 7, 171, 105, 80, V | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
        {11013, "Static", "", 118, 170, 206, 16, V | WS_GROUP},
        {11012, "Static", "Strength", 122, 173, 28, 8, V | WS_GROUP},
        {11009, "msctls_trackbar32", "Slider1", 153, 172, 66, 12,
         V | TBS_NOTICKS | TBS_BOTH | WS_TABSTOP},
        {11011, "Static", "Contrast", 224, 173, 27, 8, V | WS_GROUP},
        {11010, "msctls_trackbar32", "Slider1", 254, 172, 66, 12,
         V | TBS_NOTICKS | TBS_BOTH | WS_TABSTOP},
        {11005, "SysTabControl32", "Tab1", 7, 197, 317, 121, V},
        {1008, "Static", "Child dialog position", 13, 214, 305, 100,
         WS_CHILD | WS_BORDER | WS_GROUP},
        {11015, "Static", "", 9, 329, 104, 13, V | WS_GROUP},
        {11001, "Button", "Tile", 16, 331, 30, 10, V | BS_AUTOCHECKBOX | WS_TABSTOP},
        {11002, "Button", "Just Selection", 49, 331, 60, 10, V | BS_AUTOCHECKBOX | WS_TABSTOP},
        {1, "Button", "OK", 157, 329, 50, 14, V | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {2, "Button", "Cancel", 211, 329, 50, 14, push},
        {7000, "Button", "Help", 274, 329, 50, 14, push},
    };
    // The count must match before the walk; otherwise the loop would read past the last item or
    // leave items unchecked.
    ASSERT_EQ(dlg->cdit, std::size(expected));
    for (const auto& want : expected) {
        SCOPED_TRACE(want.id);
        p = AlignDword(p);
        const auto* item = reinterpret_cast<const DLGITEMTEMPLATE*>(p);
        p = reinterpret_cast<const WORD*>(item + 1);
        const std::string cls = ReadSzOrOrd(p);
        const std::string text = ReadSzOrOrd(p);
        // A byte count of creation data follows the text. It is skipped in bytes rather than
        // WORDs, and the next item's alignment absorbs any odd length.
        const WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        EXPECT_EQ(item->id, want.id);
        // Compared without case, as a class given by name rather than by ordinal may be spelled in
        // another case.
        EXPECT_STRCASEEQ(cls.c_str(), want.cls.c_str());
        EXPECT_EQ(text, want.text);
        EXPECT_EQ(item->x, want.x);
        EXPECT_EQ(item->y, want.y);
        EXPECT_EQ(item->cx, want.cx);
        EXPECT_EQ(item->cy, want.cy);
        EXPECT_EQ(item->style, want.style);
    }
}
}  // namespace
