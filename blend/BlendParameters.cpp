/*
 * Fills a parameter record with its default settings and copies paths into its fixed path slots so
 * that each slot stays terminated within its kPathBytes bytes.
 */
#include "BlendParameters.h"

#include <cstring>

void SetDefaultParameters(BlendParameters& p) {
    p.sourceKind = kSourceGradient;
    p.blendMode = kBlendReplace;
    p.transform = BlendTransform::Identity();
    p.tile = 1;
    p.justSelection = 1;
    p.gradientKind = kGradientLinear;
    p.gradient.handleCount = 2;
    // Handles past the two set below are zeroed so that they hold no leftover bytes.
    std::memset(p.gradient.handles, 0, sizeof p.gradient.handles);
    p.gradient.handles[0] = {0.0, 1.0};
    p.gradient.handles[1] = {1.0, 0.0};
    std::memset(p.imagePath, 0, sizeof p.imagePath);
    p.selectedTab = 0;
    for (int k = 0; k < kRememberedCategories; ++k) {
        p.catalogueGroup[k] = 0;
        p.catalogueItem[k] = 0;
        std::memset(p.catalogueCustomPath[k], 0, kPathBytes);
    }
    p.strength = 0;
    p.contrast = 0;
    p.showNavigation = 1;
}

void CopyPath(char (&slot)[kPathBytes], const char* path) {
    std::size_t n = 0;
    if (path)
        for (; n < kPathBytes && path[n] != '\0'; ++n) slot[n] = path[n];
    // A null path leaves n at 0 and gives an empty string, and a path of kPathBytes or more
    // characters writes no terminator here.
    if (n < kPathBytes) slot[n] = '\0';
    slot[kPathBytes - 1] = '\0';
}
