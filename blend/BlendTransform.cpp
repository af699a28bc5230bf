/*
 * Builds, composes, applies and inverts 3 x 3 projective transforms. Composition goes through
 * Product, and PreMultiply puts the new factor on the left so that it acts after the existing
 * transform. Invert and ApplyInverse run the same partial-pivot Gauss-Jordan elimination, one on
 * the matrix beside an identity, the other beside the point as a fourth column.
 */
#include "BlendTransform.h"

#include <cmath>
#include <utility>

namespace {
// Returns a x b, with each entry adding its three products one at a time in index order.
BlendTransform Product(const BlendTransform& a, const BlendTransform& b) {
    BlendTransform r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = a.m[i][0] * b.m[0][j];
            s += a.m[i][1] * b.m[1][j];
            s += a.m[i][2] * b.m[2][j];
            r.m[i][j] = s;
        }
    return r;
}

// Gauss-Jordan on a 3 x `columns` matrix whose left 3 x 3 part is M: the
// pivot is the largest magnitude from the current row down (the first on
// ties). False at a zero pivot.
template <int columns>
bool Eliminate(double (&a)[3][columns]) {
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (pivot != c)
            for (int k = 0; k < columns; ++k) std::swap(a[c][k], a[pivot][k]);
        const double p = a[c][c];
        if (p == 0.0) return false;
        for (int k = 0; k < columns; ++k) a[c][k] /= p;
        for (int r = 0; r < 3; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            for (int k = 0; k < columns; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return true;
}
}  // namespace

BlendTransform BlendTransform::Identity() {
    return Translation(0, 0);
}

BlendTransform BlendTransform::Translation(double tx, double ty) {
    return {{{1, 0, tx}, {0, 1, ty}, {0, 0, 1}}};
}

BlendTransform BlendTransform::Scaling(double sx, double sy) {
    return {{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}};
}

BlendTransform BlendTransform::Rotation(double a) {
    const double c = std::cos(a), s = std::sin(a);
    // With angle pi/2, c is 0 and s is 1, so the point (1, 0) maps to (0, -1).
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

void BlendTransform::PreMultiply(const BlendTransform& other) {
    *this = Product(other, *this);
}
void BlendTransform::PostMultiply(const BlendTransform& other) {
    *this = Product(*this, other);
}

BlendPoint BlendTransform::Apply(BlendPoint p) const {
    // For an affine matrix w is exactly 1, so the divisions below leave x and y unchanged.
    double w = m[2][0] * p.x;
    w += m[2][1] * p.y;
    w += m[2][2];
    double x = m[0][0] * p.x;
    x += m[0][1] * p.y;
    x += m[0][2];
    double y = m[1][0] * p.x;
    y += m[1][1] * p.y;
    y += m[1][2];
    return {x / w, y / w};
}

bool BlendTransform::Invert() {
    double a[3][6];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            a[r][c] = m[r][c];
            a[r][c + 3] = r == c ? 1.0 : 0.0;
        }
    const bool ok = Eliminate(a);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = ok ? a[r][c + 3] : a[r][c];
    return ok;
}

BlendPoint BlendTransform::ApplyInverse(BlendPoint p, bool* ok) const {
    // Solves M (x, y, w) = (p.x, p.y, 1) and divides by the solved w, which drops any projective
    // scale. With a translation by (2, 3) and p = (5, 5), the column becomes (3, 2, 1), giving (3,
    // 2).
    double a[3][4];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = m[r][c];
    a[0][3] = p.x;
    a[1][3] = p.y;
    a[2][3] = 1.0;
    const bool solved = Eliminate(a);
    if (ok) *ok = solved;
    if (!solved) return {0.0, 0.0};
    return {a[0][3] / a[2][3], a[1][3] / a[2][3]};
}

void BlendTransform::RectToRect(const BlendRectD& from, const BlendRectD& to) {
    *this = Translation(-from.left, -from.top);
    PreMultiply(Scaling((to.right - to.left) / (from.right - from.left),
                        (to.bottom - to.top) / (from.bottom - from.top)));
    PreMultiply(Translation(to.left, to.top));
}
