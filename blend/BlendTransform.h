// BlendTransform: a 3 x 3 projective matrix of doubles, row-major, that maps
// a position in the preview region, normalised to 0..1 both ways, into blend
// space, where the unit square holds the blend once. Points are column
// vectors (x, y, 1), divided by the third component after the product.
// Plain data stored byte for byte inside the parameter record.
#pragma once

struct BlendPoint {
    double x;
    double y;
};

struct BlendRectD {
    double left, top, right, bottom;
};

struct BlendTransform {
    double m[3][3];

    static BlendTransform Identity();
    static BlendTransform Translation(double tx, double ty);
    static BlendTransform Scaling(double sx, double sy);
    static BlendTransform Rotation(double angle);  // radians

    // this = other x this: `other` acts after the old transform.
    void PreMultiply(const BlendTransform& other);
    // this = this x other: `other` acts first, on the normalised position.
    void PostMultiply(const BlendTransform& other);

    BlendPoint Apply(BlendPoint p) const;
    // Replaces the matrix by its inverse; false (matrix partly eliminated)
    // when a pivot is exactly 0.
    bool Invert();
    // The point Apply maps onto `p`; `ok` false when the matrix is singular.
    BlendPoint ApplyInverse(BlendPoint p, bool* ok) const;
    // The matrix mapping rectangle `from` onto `to`.
    void RectToRect(const BlendRectD& from, const BlendRectD& to);

    // Whether the third row is exactly (0, 0, 1), so w is exactly 1.
    bool IsAffine() const { return m[2][0] == 0.0 && m[2][1] == 0.0 && m[2][2] == 1.0; }
};
