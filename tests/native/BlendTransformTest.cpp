// Blend transformation: construction, composition, inversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "BlendTransform.h"

namespace {
// A tolerance of 1e-12 allows for rounding from rotations and inversions.
void ExpectPoint(BlendPoint p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
}

// A rotation of pi/2 maps (1,0) to (0,-1) and (0,1) to (1,0). RectToRect replaces t entirely:
// {0,0,2,2} onto {10,20,30,60} scales x by 10 and y by 20, so (1,1) lands at (20,40) and the
// earlier scale of 1000 plays no part.
TEST(BlendTransform, ConstructorsMapPoints) {
    ExpectPoint(BlendTransform::Identity().Apply({0.3, 0.7}), 0.3, 0.7);
    ExpectPoint(BlendTransform::Translation(0.25, 0).Apply({0, 0}), 0.25, 0);
    const double pi = std::acos(-1.0);
    ExpectPoint(BlendTransform::Rotation(pi / 2).Apply({1, 0}), 0, -1);
    ExpectPoint(BlendTransform::Rotation(pi / 2).Apply({0, 1}), 1, 0);
    BlendTransform t = BlendTransform::Identity();
    t.PreMultiply(BlendTransform::Scaling(1000, 1000));
    ExpectPoint(t.Apply({1, 1}), 1000, 1000);
    t.RectToRect({0, 0, 2, 2}, {10, 20, 30, 60});
    ExpectPoint(t.Apply({1, 1}), 20, 40);
}

// Translating by c, applying a scale or rotation, then translating by -c makes a step about the
// point c, so the image of c must stay put.
TEST(BlendTransform, StepsAboutACentreKeepTheCentre) {
    BlendTransform t = BlendTransform::Rotation(0.3);
    t.PostMultiply(BlendTransform::Translation(0.1, 0.2));
    const BlendPoint c{0.4, 0.6};
    const BlendPoint before = t.Apply(c);
    for (const BlendTransform& step :
         {BlendTransform::Scaling(1.5, 0.5), BlendTransform::Rotation(1.1)}) {
        BlendTransform moved = t;
        moved.PostMultiply(BlendTransform::Translation(c.x, c.y));
        moved.PostMultiply(step);
        moved.PostMultiply(BlendTransform::Translation(-c.x, -c.y));
        const BlendPoint after = moved.Apply(c);
        EXPECT_NEAR(after.x, before.x, 1e-12);
        EXPECT_NEAR(after.y, before.y, 1e-12);
    }
    BlendTransform halfTwice = BlendTransform::Identity(), quarter = BlendTransform::Identity();
    halfTwice.PostMultiply(BlendTransform::Scaling(0.5, 0.5));
    halfTwice.PostMultiply(BlendTransform::Scaling(0.5, 0.5));
    quarter.PostMultiply(BlendTransform::Scaling(0.25, 0.25));
    // memcmp compares the bytes exactly, which works because 0.5 * 0.5 is exactly 0.25 in binary
    // floating point.
    EXPECT_EQ(0, std::memcmp(&halfTwice, &quarter, sizeof quarter));
}

TEST(BlendTransform, InversionFindsThePointBack) {
    BlendTransform t = BlendTransform::Rotation(0.7);
    t.PreMultiply(BlendTransform::Scaling(3, -2));
    t.PreMultiply(BlendTransform::Translation(5, 1));
    // A non-zero m[2][0] makes the matrix projective, which is why IsAffine is false for t below.
    t.m[2][0] = 0.01;  // projective
    bool ok = false;
    const BlendPoint p{0.3, -4.0};
    const BlendPoint back = t.ApplyInverse(t.Apply(p), &ok);
    ASSERT_TRUE(ok);
    ExpectPoint(back, p.x, p.y);
    BlendTransform inverse = t;
    ASSERT_TRUE(inverse.Invert());
    ExpectPoint(inverse.Apply(t.Apply(p)), p.x, p.y);

    // A zero x scale makes the matrix singular, so Invert reports false.
    BlendTransform singular = BlendTransform::Scaling(0, 1);
    EXPECT_FALSE(singular.Invert());
    // The matrix is set again so that the ApplyInverse check does not depend on what a failed
    // Invert left behind.
    singular = BlendTransform::Scaling(0, 1);
    singular.ApplyInverse({1, 1}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(BlendTransform::Identity().IsAffine());
    EXPECT_FALSE(t.IsAffine());
}
}  // namespace
