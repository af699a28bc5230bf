/*
 * Checks that SetDefaultParameters writes every field of a BlendParameters record, whatever bytes
 * it held before, giving a replace-mode linear fade with an identity transform and empty paths. It
 * also checks that CopyPath cuts a path to fit kPathBytes and always ends it with a terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BlendParameters.h"

namespace {
TEST(BlendParameters, DefaultsDescribeAPlainLinearFade) {
    BlendParameters p;
    // Filling the record with 0xA5 first means any field that SetDefaultParameters skips shows the
    // fill pattern instead of passing by chance as zero.
    std::memset(&p, 0xA5, sizeof p);  // whatever the host's fresh handle held
    SetDefaultParameters(p);
    EXPECT_EQ(p.sourceKind, kSourceGradient);
    EXPECT_EQ(p.blendMode, kBlendReplace);
    // The 3 x 3 transform must be the identity: 1.0 where r == c and 0.0 everywhere else.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p.transform.m[r][c], r == c ? 1.0 : 0.0);
    EXPECT_TRUE(p.tile);
    EXPECT_TRUE(p.justSelection);
    EXPECT_EQ(p.gradientKind, kGradientLinear);
    // ASSERT stops the test here, so the reads of handles[0] and handles[1] below run only when
    // the count is 2.
    ASSERT_EQ(p.gradient.handleCount, 2);
    // Handle 0 sits at position 0 fully opaque and handle 1 at position 1 fully clear, so opacity
    // falls from 1 to 0 across the fade.
    EXPECT_EQ(p.gradient.handles[0].position, 0.0);
    EXPECT_EQ(p.gradient.handles[0].opacity, 1.0);
    EXPECT_EQ(p.gradient.handles[1].position, 1.0);
    EXPECT_EQ(p.gradient.handles[1].opacity, 0.0);
    EXPECT_STREQ(p.imagePath, "");
    // The last byte must be zero as well, not only the first.
    EXPECT_EQ(p.imagePath[kPathBytes - 1], 0);
    EXPECT_EQ(p.strength, 0);
    EXPECT_EQ(p.contrast, 0);
    EXPECT_EQ(p.selectedTab, 0);
    for (int k = 0; k < kRememberedCategories; ++k) {
        EXPECT_EQ(p.catalogueGroup[k], 0);
        EXPECT_EQ(p.catalogueItem[k], 0);
        EXPECT_STREQ(p.catalogueCustomPath[k], "");
    }
    EXPECT_TRUE(p.showNavigation);
}

TEST(BlendParameters, PathCopiesAreCutTo259AndTerminated) {
    struct Case {
        std::size_t length;
        std::size_t expected;
    } cases[] = {{0, 0}, {10, 10}, {258, 258}, {259, 259}, {260, 259}, {300, 259}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        char slot[kPathBytes];
        // Prefilling the slot with 'z' makes strlen run past the copy if CopyPath leaves no
        // terminator.
        std::memset(slot, 'z', sizeof slot);
        const std::string path(c.length, 'p');
        CopyPath(slot, path.c_str());
        EXPECT_EQ(std::strlen(slot), c.expected);
        EXPECT_EQ(std::string(slot), path.substr(0, c.expected));
    }
    // A null source must empty a slot that already holds text.
    char slot[kPathBytes] = "old";
    CopyPath(slot, nullptr);
    EXPECT_STREQ(slot, "");
}
}  // namespace
