// The edit boxes' models: the character filter, the integer rules, the text runs and the deferred
// text.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EditCharacterFilter.h"
#include "EditTextRuns.h"
#include "EditTextUpdates.h"
#include "IntegerEditModel.h"

// Passes is the check for typed keys and Keeps the one for pasted text: control codes such as
// Backspace (8), Ctrl+Z (26) and Ctrl+A (1), and codes above 255, pass when typed but are never
// kept; Tab, Enter, Escape, 127 and NUL are refused both ways even when every code is allowed.
TEST(EditCharacterFilter, TypedAndPastedCharacters) {
    struct Row {
        const char* name;
        unsigned classes;
        unsigned code;
        bool typed, pasted;
    };
    const Row rows[] = {
        {"an allowed digit", kEditDigits, '7', true, true},
        {"a letter in a digit box", kEditDigits, 'a', false, false},
        {"a minus sign in a digit box", kEditDigits, '-', false, false},
        {"backspace always types", kEditDigits, 8, true, false},
        {"beyond 255 always types", kEditDigits, 0x3B1, true, false},
        {"Ctrl+Z undoes in a digit box", kEditDigits, 26, true, false},
        {"Ctrl+V pastes in a digit box", kEditDigits, 22, true, false},
        {"Ctrl+C and Ctrl+X", kEditDigits, 3, true, false},
        {"Ctrl+X", kEditDigits, 24, true, false},
        {"Ctrl+A", kEditDigits, 1, true, false},
        {"the table is cleared first", kEditLowerCase | kEditUpperCase, '7', false, false},
        {"lower case", kEditLowerCase | kEditUpperCase, 'z', true, true},
        {"upper case", kEditLowerCase | kEditUpperCase, 'A', true, true},
        {"every code", kEditEveryCode, 255, true, true},
        {"Tab is no text even with every code", kEditEveryCode, '\t', false, false},
        {"Enter is no text", kEditEveryCode, '\r', false, false},
        {"Escape is no text", kEditEveryCode, 27, false, false},
        {"Ctrl+Backspace's 127 is no text", kEditEveryCode, 127, false, false},
        {"a NUL is no text", kEditEveryCode, 0, false, false},
    };
    for (const Row& r : rows) {
        EditCharacterFilter filter;
        // Allowing digits first and then the row's classes checks that the second call replaces
        // the first: with letters only, '7' is refused.
        filter.SetAllowedClasses(kEditDigits);
        filter.SetAllowedClasses(r.classes);
        EXPECT_EQ(filter.Passes(r.code), r.typed) << r.name;
        EXPECT_EQ(filter.Keeps(r.code), r.pasted) << r.name;
    }
}

// The expected parses take an optional sign and then the leading digits, stopping at the first
// other character (12ab gives 12); no digit gives nullopt, and values beyond 32 bits saturate to
// INT_MAX or INT_MIN rather than wrapping.
TEST(IntegerEditModel, Parse) {
    struct Row {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Row rows[] = {
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"0", 0},
        {"150", 150},
        {"-42", -42},
        {"+7", 7},
        {"12ab", 12},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseEditInteger(r.text), r.value) << '"' << r.text << '"';
}

// A fresh model clamps 150 to 100, so its range tops out there; Validate returns the clamped value
// only when the text is out of range, and nullopt for an in-range 55.
TEST(IntegerEditModel, RangeValueAndValidate) {
    IntegerEditModel m;
    EXPECT_EQ(m.SetValue(150), 100);
    EXPECT_EQ(m.Validate("150"), std::optional<std::int32_t>(100));
    EXPECT_EQ(m.Validate("-3"), std::optional<std::int32_t>(0));
    EXPECT_EQ(m.Validate("55"), std::nullopt);
    EXPECT_EQ(m.Validate("99999999999"), std::optional<std::int32_t>(100));
    EXPECT_EQ(m.GetValue(""), 100) << "empty text reads the stored value";
    m.SetValue(60);
    // Shrinking the range to 0..50 pulls the stored 60 down to 50.
    m.SetRange(0, 50);
    EXPECT_EQ(m.StoredValue(), 50) << "a new range moves the value to the nearer bound";
    // Bounds given in reverse are swapped to -20..20, and the stored 50 clamps to 20.
    m.SetRange(20, -20);
    EXPECT_EQ(m.Minimum(), -20);
    EXPECT_EQ(m.Maximum(), 20);
    EXPECT_EQ(m.StoredValue(), 20);
}

// A minus sign can be typed only after SetRangeWithSpin with a negative minimum; the same bounds
// set through plain SetRange leave it refused.
TEST(IntegerEditModel, MinusSignOnlyWithANegativeSpinRange) {
    IntegerEditModel m;
    m.SetRange(-10, 10);
    EXPECT_FALSE(m.Filter().Passes('-'));
    m.SetRangeWithSpin(-10, 10, false);
    EXPECT_TRUE(m.Filter().Passes('-'));
    m.SetRangeWithSpin(0, 10, false);
    EXPECT_FALSE(m.Filter().Passes('-'));
}

// With wrap, a step past one end lands on the other; the full INT_MIN..INT_MAX range expects
// INT_MAX + 1 to become INT_MIN without overflow, and a value far below the range still wraps into
// it: -1000 in 0..9 gives 0.
TEST(IntegerEditModel, SpinSteps) {
    struct Row {
        const char* name;
        int minimum, maximum;
        bool wrap;
        const char* text;
        int step;
        int value;
    };
    const Row rows[] = {
        {"+1 at the top wraps", 0, 100, true, "100", 1, 0},
        {"+1 at the top stays without wrap", 0, 100, false, "100", 1, 100},
        {"-1 at the bottom wraps", 0, 100, true, "0", -1, 100},
        {"negative range wraps", -5, 5, true, "-5", -1, 5},
        {"far below wraps into range", 0, 9, true, "-1000", 0, 0},
        {"full 32-bit range wraps without overflow", INT_MIN, INT_MAX, true, "2147483647", 1,
         INT_MIN},
        {"full range, no wrap, saturates", INT_MIN, INT_MAX, false, "2147483647", 1, INT_MAX},
        {"empty text steps from the stored value", 0, 100, false, "", 3, 3},
    };
    for (const Row& r : rows) {
        IntegerEditModel m;
        m.SetRangeWithSpin(r.minimum, r.maximum, r.wrap);
        // Starts at 0 when the range spans zero and at the minimum otherwise, so the stored value
        // lies inside the range before stepping; empty text steps from it, 0 + 3 giving 3.
        m.SetValue(r.minimum < 0 && r.maximum > 0 ? 0 : r.minimum);
        EXPECT_EQ(m.Step(r.text, r.step), r.value) << r.name;
    }
}

// Runs cover the text in order, and their lengths sum to its length; bounds are ordered and
// clamped, so 20 and 7 on ten characters select 7..10; no focus or an empty selection gives a
// single run, and empty text gives none.
TEST(EditTextRuns, Split) {
    struct Row {
        const char* name;
        std::size_t length, a, b;
        bool focused;
        std::vector<std::size_t> starts;
    };
    const Row rows[] = {
        {"middle selection", 10, 3, 6, true, {0, 3, 6}},
        {"selection at the start", 10, 0, 4, true, {0, 4}},
        {"selection to the end", 10, 4, 10, true, {0, 4}},
        {"reversed and past the end", 10, 20, 7, true, {0, 7}},
        {"no focus", 10, 3, 6, false, {0}},
        {"empty selection", 10, 5, 5, true, {0}},
        {"empty text", 0, 0, 3, true, {}},
    };
    for (const Row& r : rows) {
        std::vector<std::size_t> starts;
        std::size_t total = 0;
        for (const EditTextRun& run : SplitEditTextRuns(r.length, r.a, r.b, r.focused)) {
            starts.push_back(run.start);
            total += run.length;
        }
        EXPECT_EQ(starts, r.starts) << r.name;
        EXPECT_EQ(total, r.length) << r.name;
    }
    const auto runs = SplitEditTextRuns(10, 3, 6, true);
    // Of the three runs for 3..6, only the middle one is marked selected.
    EXPECT_TRUE(runs[1].selected);
    EXPECT_FALSE(runs[0].selected);
}

// Defer calls nest: text set while deferred is held back, and only the Resume that balances the
// last Defer hands out the latest text, 13; an extra Resume returns nothing, and outside a
// deferral SetValueText returns its text at once.
TEST(EditTextUpdates, DeferredTextShowsAtTheLastResume) {
    EditTextUpdates u;
    u.Defer();
    u.Defer();
    EXPECT_EQ(u.SetValueText("12"), std::nullopt);
    EXPECT_EQ(u.SetValueText("13"), std::nullopt);
    EXPECT_EQ(u.Resume(), std::nullopt);
    EXPECT_EQ(u.Resume(), std::optional<std::string>("13"));
    EXPECT_EQ(u.Resume(), std::nullopt) << "unbalanced";
    EXPECT_EQ(u.SetValueText("14"), std::optional<std::string>("14"));
    u.Defer();
    EXPECT_EQ(u.Resume(), std::nullopt) << "nothing set: the text stays";
    // Comparing two different texts returns true and marks the box modified; setting the value
    // text clears that mark.
    EXPECT_TRUE(u.Compare("14", "15"));
    EXPECT_TRUE(u.Modified());
    u.SetValueText("15");
    EXPECT_FALSE(u.Modified());
}
