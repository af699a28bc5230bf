// BlendTransform: a 3 x 3 projective matrix of doubles, row-major, that places
// the blend on the image. Plain data: it is stored byte for byte inside the
// parameter record.
#pragma once

struct BlendTransform {
    double m[3][3];

    static BlendTransform Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
};
