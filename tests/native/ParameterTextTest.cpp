// The settings record as text: every printed line reads back to the same
// bytes, and assignments outside what the filter works with are refused
// without touching the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "ParameterText.h"

namespace {
// The memset zeroes every byte before the defaults are set, so bytes the defaults leave alone are
// zero too; the memcmp checks in these tests depend on that.
BlendParameters Defaults() {
    BlendParameters p;
    std::memset(&p, 0, sizeof p);
    SetDefaultParameters(p);
    return p;
}

TEST(ParameterText, EveryPrintedLineReadsBackToTheSameBytes) {
    BlendParameters p = Defaults();
    p.blendMode = kBlendAdd;
    p.transform = BlendTransform::Rotation(0.3);
    // A tiny negative number and 1/3 read back bit for bit only if the printer writes enough
    // digits.
    p.transform.m[2][0] = -1e-300;
    p.gradient.handleCount = 3;
    p.gradient.handles[1] = {0.1, 1.0 / 3.0};
    p.gradient.handles[2] = {1.0, 0.25};
    // The path's spaces and '=' must survive, because everything after the first " = " is taken as
    // the value.
    CopyPath(p.imagePath, "C:\\My Pictures\\a b=c.png");
    CopyPath(p.catalogueCustomPath[1], "D:\\x.jpg");
    // -255 and -1 are the lowest values their fields accept, as the refusal cases below show.
    p.strength = -255;
    p.catalogueGroup[0] = -1;
    p.showNavigation = 0;

    BlendParameters back = Defaults();
    back.gradient.handleCount = 3;  // the handles past the defaults' two, as p has them
    // Handle 2 of back differs from p's, so the memcmp below passes only if the printed handles[2]
    // lines overwrite it.
    back.gradient.handles[2] = {0.5, 0.5};
    std::istringstream lines(FormatParameters(p));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // "name = value": the printed form is an assignment too, apart from
        // the space before a path, which belongs to the separator.
        const auto sep = line.find(" = ");
        ASSERT_NE(sep, std::string::npos) << line;
        std::string error;
        ASSERT_TRUE(SetParameter(back, line.substr(0, sep) + "=" + line.substr(sep + 3), error))
            << line << ": " << error;
        ++count;
    }
    EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
    // 2 + 9 + 3 + 1 + 3 handles x 2 + 1 + 3 + 3 x 2 + 1
    EXPECT_EQ(count, 2 + 9 + 3 + 1 + 6 + 1 + 3 + 6 + 1);
}

TEST(ParameterText, DumpNamesTheMatrixHandlesAndPaths) {
    BlendParameters p = Defaults();
    p.transform.m[0][2] = 0.5;
    CopyPath(p.imagePath, "C:\\pics\\p.png");
    const std::string text = FormatParameters(p);
    for (const char* expected :
         {"sourceKind = 0\n", "transform.m[0][0] = 1\n", "transform.m[0][2] = 0.5\n",
          "gradient.handleCount = 2\n", "gradient.handles[1].position = 1\n",
          "gradient.handles[1].opacity = 0\n", "imagePath = C:\\pics\\p.png\n",
          "catalogueCustomPath[1] = \n", "showNavigation = 1\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // With the default two handles, only handles 0 and 1 are printed.
    EXPECT_EQ(text.find("gradient.handles[2]"), std::string::npos) << "only handles in use";
}

TEST(ParameterText, StoredGarbageIsPrintedWithinBounds) {
    BlendParameters p = Defaults();
    // A count of 1000 is clamped to 16 when printed, so the last printed handle is 15.
    p.gradient.handleCount = 1000;              // read as 16
    std::memset(p.imagePath, 'x', kPathBytes);  // no terminating NUL
    p.tile = 7;                                 // any non-zero byte reads as set
    const std::string text = FormatParameters(p);
    EXPECT_NE(text.find("gradient.handles[15].opacity"), std::string::npos);
    // With no NUL in the path buffer, the printed path stops after kPathBytes - 1 characters.
    EXPECT_NE(text.find("imagePath = " + std::string(kPathBytes - 1, 'x') + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("tile = 7\n"), std::string::npos);
}

TEST(ParameterText, AssignmentsAreCheckedAgainstWhatTheFilterUses) {
    struct Case {
        std::string assignment;
        bool ok;
        const char* errorPart;  // for refusals
    } cases[] = {
        {"strength=255", true, ""},
        {" contrast = -255 ", true, ""},
        {"blendMode=2", true, ""},
        {"gradientKind=1", true, ""},
        {"tile=0", true, ""},
        {"selectedTab=3", true, ""},
        {"catalogueGroup[1]=-1", true, ""},
        {"gradient.handleCount=16", true, ""},
        {"gradient.handles[15].position=0.75", true, ""},
        {"transform.m[2][2]=-1.5e3", true, ""},
        {"imagePath=", true, ""},
        {"strength=256", false, "outside -255..255"},
        {"contrast=-256", false, "outside -255..255"},
        {"blendMode=3", false, "outside 0..2"},
        {"sourceKind=-1", false, "outside 0..1"},
        {"gradientKind=2", false, "outside 0..1"},
        {"tile=2", false, "outside 0..1"},
        {"selectedTab=-1", false, "outside 0.."},
        {"catalogueGroup[0]=-2", false, "outside -1.."},
        {"catalogueItem[1]=-1", false, "outside 0.."},
        {"gradient.handleCount=17", false, "outside 0..16"},
        {"gradient.handles[0].opacity=1.01", false, "outside 0..1"},
        {"gradient.handles[16].opacity=0", false, "unknown field"},
        {"transform.m[1][1]=nan", false, "not a finite number"},
        {"transform.m[1][1]=inf", false, "not a finite number"},
        {"transform.m[1][1]=1x", false, "not a finite number"},
        {"strength=12.5", false, "not a whole number"},
        {"strength=99999999999999999999", false, "not a whole number"},
        {"strength=", false, "not a whole number"},
        {"strenght=1", false, "unknown field 'strenght'"},
        {"strength", false, "not name=value"},
        {"imagePath=" + std::string(kPathBytes, 'p'), false, "at most 259"},
    };
    // An accepted assignment leaves error empty. A refused one must explain itself and leave every
    // byte of the record unchanged, including for bad names, missing '=', fractions, overflowing
    // integers, non-finite numbers and paths too long to fit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        BlendParameters p = Defaults();
        const BlendParameters before = p;
        std::string error;
        EXPECT_EQ(SetParameter(p, c.assignment, error), c.ok);
        if (c.ok) {
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << "a refusal changed the record";
        }
    }
}

TEST(ParameterText, LongestPathFitsAndSettingsFilesMustHoldTheWholeRecord) {
    BlendParameters p = Defaults();
    std::string error;
    const std::string longest(kPathBytes - 1, 'q');
    // kPathBytes - 1 characters is the longest path that fits, leaving one byte for the
    // terminating NUL.
    ASSERT_TRUE(SetParameter(p, "catalogueCustomPath[0]=" + longest, error)) << error;
    EXPECT_EQ(std::string(p.catalogueCustomPath[0]), longest);

    BlendParameters read{};
    // Converting the record to bytes and back must reproduce it byte for byte.
    EXPECT_TRUE(ParametersFromBytes(ParametersToBytes(p), read, error));
    EXPECT_EQ(std::memcmp(&read, &p, sizeof p), 0);
    // A buffer that is empty, one byte short or one byte long is refused, and the error quotes the
    // record's size.
    for (std::size_t size : {std::size_t(0), sizeof p - 1, sizeof p + 1}) {
        EXPECT_FALSE(ParametersFromBytes(std::vector<char>(size), read, error)) << size;
        EXPECT_NE(error.find("not the record's 1168"), std::string::npos) << error;
    }
}
}  // namespace
