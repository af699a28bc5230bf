// The colour schemes: the default from the system colours and the plug-in's own.
#include <gtest/gtest.h>

#include <cstdint>

#include "ColorScheme.h"

// DefaultColorScheme returns the same object on every call, equal to a scheme built from
// ClassicSystemColor. The dialog face stores red in the low byte as 201, 206, 207. The list scheme
// uses that face as its window colour but differs in some other field.
TEST(ColorScheme, DefaultAndPluginSchemes) {
    const ColorScheme& d = DefaultColorScheme();
    EXPECT_EQ(&d, &DefaultColorScheme());
    EXPECT_EQ(d, MakeSystemColorScheme(ClassicSystemColor));
    EXPECT_EQ(d.face, 0xC0C0C0u);
    const ColorScheme p = PluginDialogColorScheme();
    EXPECT_EQ(p.face & 0xFF, 201u) << "red in the low byte";
    EXPECT_EQ((p.face >> 8) & 0xFF, 206u);
    EXPECT_EQ((p.face >> 16) & 0xFF, 207u);
    EXPECT_EQ(PluginListColorScheme().window, p.face);
    EXPECT_NE(PluginListColorScheme(), p);
}

TEST(ColorScheme, EachFieldReadsItsSystemColour) {
    // A reader that answers with the index itself shows which colour each
    // field was read from (the platform's COLOR_ numbers).
    const ColorScheme s = MakeSystemColorScheme([](int index) { return std::uint32_t(index); });
    // Each row pairs a member pointer with the system colour index that field is read from and
    // that index's classic value.
    const struct {
        std::uint32_t ColorScheme::*field;
        std::uint32_t index;
        std::uint32_t classic;
    } rows[] = {
        {&ColorScheme::face, 15, 0xC0C0C0},         {&ColorScheme::highlight, 20, 0xFFFFFF},
        {&ColorScheme::light, 22, 0xC0C0C0},        {&ColorScheme::shadow, 16, 0x808080},
        {&ColorScheme::darkShadow, 21, 0},          {&ColorScheme::text, 8, 0},
        {&ColorScheme::disabledText, 17, 0x808080}, {&ColorScheme::selectedText, 14, 0xFFFFFF},
        {&ColorScheme::selection, 13, 0x800000},    {&ColorScheme::window, 5, 0xFFFFFF},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(s.*r.field, r.index);
        EXPECT_EQ(ClassicSystemColor(int(r.index)), r.classic) << r.index;
        // Raising a single field by 1 must break equality, which shows that == compares that
        // field.
        ColorScheme other = s;
        other.*r.field += 1;
        EXPECT_NE(other, s) << "every field takes part in ==, index " << r.index;
    }
    // No field reads index 1, and ClassicSystemColor answers 0 for it.
    EXPECT_EQ(ClassicSystemColor(1), 0u) << "an index no scheme reads";
}
