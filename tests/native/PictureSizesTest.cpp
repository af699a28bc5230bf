// The resource ids of a picture's larger drawings, and the fall-back to the
// 100 % drawing when a size is missing.
#include <gtest/gtest.h>

#include <vector>

#include "PictureSizes.h"

// Each row gives a base id, a percent and the id ScaledPictureId must return: at 150 the id rises
// by 20000 and at 200 by 40000, so 1003 at 200 gives 41003. Base ids of 20000 or more, the percent
// 100, and any other percent such as 125 or 300 give the base id back.
TEST(PictureSizes, LargerDrawingsSitTwentyAndFortyThousandAbove) {
    struct Row {
        const char* name;
        unsigned base;
        int percent;
        unsigned expected;
    };
    const Row rows[] = {
        {"face at 100", 1003, 100, 1003},
        {"face at 150", 1003, 150, 21003},
        {"face at 200", 1003, 200, 41003},
        {"smallest face", 158, 200, 40158},
        {"cursor at 200", 11000, 200, 51000},
        {"last base id", 19999, 200, 59999},
        {"first id without sizes", 20000, 150, 20000},
        {"a scaled id is not scaled again", 21003, 150, 21003},
        {"the PiPL's id", 16000, 100, 16000},
        {"id 0", 0, 150, 0},
        {"125 is no drawn size", 1003, 125, 1003},
        {"300 is no drawn size", 1003, 300, 1003},
    };
    for (const Row& r : rows) {
        const unsigned id = ScaledPictureId(r.base, r.percent);
        EXPECT_EQ(id, r.expected) << r.name;
        // Every result must fit a 16-bit id; the largest in the table, 19999 at 200, gives 59999.
        EXPECT_LT(id, 65536u) << r.name;
    }
}

TEST(PictureSizes, AMissingSizeFallsBackToTheBaseDrawing) {
    struct Row {
        const char* name;
        int percent;
        std::vector<unsigned> present;
        bool loaded;
        std::vector<unsigned> tried;
    };
    const Row rows[] = {
        {"the size itself", 200, {1003, 41003}, true, {41003}},
        {"size missing", 150, {1003}, true, {21003, 1003}},
        {"100 % asks once", 100, {1003}, true, {1003}},
        {"nothing there", 200, {}, false, {41003, 1003}},
    };
    for (const Row& r : rows) {
        std::vector<unsigned> tried;
        // The loader records each id it is asked for and succeeds only for ids in `present`. The
        // scaled id is tried first and 1003 only after it fails, while 100 % asks for 1003 once.
        // The result is false when neither id loads.
        const bool loaded = LoadScaledPicture(1003, r.percent, [&](unsigned id) {
            tried.push_back(id);
            for (unsigned p : r.present)
                if (p == id) return true;
            return false;
        });
        EXPECT_EQ(loaded, r.loaded) << r.name;
        EXPECT_EQ(tried, r.tried) << r.name;
    }
}
