// Palettes: the standard tables, the nearest-entry search and its 15-bit table.
#include <gtest/gtest.h>

#include <random>

#include "TQPalette.h"

namespace {
// MakeDefault fills all 256 entries, and the listed indices at both ends of the table must hold
// exactly these colours.
TEST(Palette, StandardTablesHoldTheSystemColours) {
    TQPalette p;
    p.MakeDefault();
    ASSERT_EQ(p.Count(), 256);
    const struct {
        int index;
        TQColour colour;
    } fixed[] = {{0, MakeColour(0, 0, 0)},         {1, MakeColour(128, 0, 0)},
                 {7, MakeColour(192, 192, 192)},   {8, MakeColour(192, 220, 192)},
                 {9, MakeColour(164, 200, 240)},   {246, MakeColour(255, 251, 240)},
                 {247, MakeColour(160, 160, 164)}, {248, MakeColour(128, 128, 128)},
                 {249, MakeColour(255, 0, 0)},     {253, MakeColour(255, 0, 255)},
                 {255, MakeColour(255, 255, 255)}};
    for (const auto& f : fixed) EXPECT_EQ(p.EntryColour(f.index), f.colour) << f.index;
    // kDefaultMagentaIndex must name the entry that FindColour reports for pure magenta, so code
    // using the constant and code searching by colour agree.
    EXPECT_EQ(kDefaultMagentaIndex, p.FindColour(MakeColour(255, 0, 255)));

    TQPalette sixteen;
    sixteen.MakeSixteen();
    ASSERT_EQ(sixteen.Count(), 16);
    // The sixteen-colour table reuses the default table's colours: its first eight are the
    // default's 0..7, and its last eight are the default's 240..247, so entry 8 matches 240 and
    // entry 15 matches 247.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sixteen.EntryColour(i), p.EntryColour(i));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sixteen.EntryColour(8 + i), p.EntryColour(240 + i));

    TQPalette grey;
    grey.MakeGrey();
    EXPECT_EQ(grey.EntryColour(77), MakeColour(77, 77, 77));
    // A count of 257, one past the 256 a palette holds, is refused.
    EXPECT_FALSE(grey.SetEntries(grey.Quads(), 257));
}

TEST(Palette, NearestTiesGoToTheHigherIndex) {
    const RGBQUAD entries[] = {{0, 0, 10, 0}, {0, 0, 30, 0}, {0, 0, 10, 0}};  // red 10, 30, 10
    TQPalette p(entries, 3);
    // Red 20 is 10 away from every entry, a squared distance of 100 each, so the tie goes to index
    // 2.
    EXPECT_EQ(p.Nearest(MakeColour(20, 0, 0)), 2);  // 0, 1 and 2 all at distance 100
    EXPECT_EQ(p.Nearest(MakeColour(29, 0, 0)), 1);
    // With entry 2 excluded, entries 0 and 1 still tie, and the higher index, 1, wins.
    EXPECT_EQ(p.NearestExcluding(MakeColour(20, 0, 0), 2), 1);
    EXPECT_EQ(p.Nearest(kPaletteIndexFlag | 1), 1);  // index form answers itself
    // The index form resolves to entry 1's colour, red 30. With entry 1 excluded, entries 0 and 2
    // tie on red 10, so the answer is 2.
    EXPECT_EQ(p.NearestExcluding(kPaletteIndexFlag | 1, 1), 2);
    EXPECT_EQ(p.FindColour(MakeColour(30, 0, 0)), 1);
    // FindColour accepts only an exact match, so red 31 finds nothing.
    EXPECT_EQ(p.FindColour(MakeColour(31, 0, 0)), -1);
}

// The table agrees with a plain search over the whole 15-bit space.
TEST(Palette, NearestTableMatchesAPlainSearch) {
    // The fixed seed gives the same 40 random entries on every run.
    std::mt19937 random(7);
    std::vector<RGBQUAD> entries(40);
    for (auto& e : entries)
        e = RGBQUAD{BYTE(random() % 256), BYTE(random() % 256), BYTE(random() % 256), 0};
    TQPalette p(entries.data(), int(entries.size()));
    // Entry 5 is left out of the table, and the plain search below skips it to match.
    p.BuildNearestTable(5);
    const std::uint8_t* table = p.NearestTable();
    for (int i = 0; i < 32767; ++i) {
        // Red takes the low five bits, green the middle five and blue the top five, each scaled by
        // 8. For example, i = 33 gives r = 8, g = 8, b = 0.
        const int r = (i & 31) * 8, g = ((i >> 5) & 31) * 8, b = (i >> 10) * 8;
        int best = -1, bestDistance = 0;
        for (int k = 0; k < 40; ++k) {
            if (k == 5) continue;
            const int d = (entries[k].rgbRed - r) * (entries[k].rgbRed - r) +
                          (entries[k].rgbGreen - g) * (entries[k].rgbGreen - g) +
                          (entries[k].rgbBlue - b) * (entries[k].rgbBlue - b);
            // Using <= lets a later entry replace an equal one, which copies the rule that ties go
            // to the higher index.
            if (best < 0 || d <= bestDistance) best = k, bestDistance = d;
        }
        ASSERT_EQ(table[i], best) << i;
    }
    // The last code, 32767, is left out of the loop and checked against a search for white
    // instead.
    EXPECT_EQ(table[32767], p.NearestExcluding(MakeColour(255, 255, 255), 5));
    EXPECT_EQ(p.ColourCodes()[3],
              TQPalette::Code15(entries[3].rgbRed, entries[3].rgbGreen, entries[3].rgbBlue));
}

TEST(Palette, DefaultTableNeverPicksMagenta) {
    const std::uint8_t* table = DefaultPalette().NearestTable();
    const int magenta = TQPalette::Code15(255, 0, 255);
    EXPECT_NE(table[magenta], kDefaultMagentaIndex);
    // The whole table, not just magenta's own code, must avoid the magenta entry.
    for (int i = 0; i < TQPalette::kTableSize; ++i) ASSERT_NE(table[i], kDefaultMagentaIndex);
}
}  // namespace
