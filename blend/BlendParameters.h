// BlendParameters: every setting of the filter, kept by the host inside its
// parameter handle between runs. Plain data with no pointers and no version
// field: the host stores and returns it byte for byte, and only the same build
// of the library reads it back.
//
// The layout is a file format: hosts keep these bytes in their documents,
// presets and action scripts, and hand them to later versions of the library,
// 32- and 64-bit alike. The size and every offset are pinned below and must
// never change.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BlendTransform.h"
#include "Gradient.h"

constexpr std::size_t kPathBytes = 260;   // includes the terminating NUL
constexpr int kRememberedCategories = 2;  // catalogue categories whose choice persists

enum BlendMode : std::int32_t { kBlendReplace = 0, kBlendMultiply = 1, kBlendAdd = 2 };
enum SourceKind : std::int32_t { kSourceGradient = 0, kSourcePicture = 1 };
enum GradientKind : std::int32_t { kGradientLinear = 0, kGradientRadial = 1 };

struct BlendParameters {
    std::int32_t sourceKind;  // SourceKind
    std::int32_t blendMode;   // BlendMode
    BlendTransform transform;
    // The flags are bytes, not bool: the record comes back from the host as
    // it stored it, and any non-zero byte reads as set.
    std::uint8_t tile;
    std::uint8_t justSelection;
    std::int32_t gradientKind;  // GradientKind
    Gradient gradient;
    char imagePath[kPathBytes];
    std::int32_t strength;     // -255 .. 255
    std::int32_t contrast;     // -255 .. 255
    std::int32_t selectedTab;  // 0 "Gradients", k > 0 the k-th picture category
    std::int32_t catalogueGroup[kRememberedCategories];  // -1 is "<Custom>"
    std::int32_t catalogueItem[kRememberedCategories];
    char catalogueCustomPath[kRememberedCategories][kPathBytes];
    std::uint8_t showNavigation;
};

static_assert(sizeof(BlendParameters) == 1168, "the stored record's size is fixed");
static_assert(
    offsetof(BlendParameters, sourceKind) == 0 && offsetof(BlendParameters, blendMode) == 4 &&
        offsetof(BlendParameters, transform) == 8 && offsetof(BlendParameters, tile) == 80 &&
        offsetof(BlendParameters, justSelection) == 81 &&
        offsetof(BlendParameters, gradientKind) == 84 &&
        offsetof(BlendParameters, gradient) == 88 && offsetof(BlendParameters, imagePath) == 352 &&
        offsetof(BlendParameters, strength) == 612 && offsetof(BlendParameters, contrast) == 616 &&
        offsetof(BlendParameters, selectedTab) == 620 &&
        offsetof(BlendParameters, catalogueGroup) == 624 &&
        offsetof(BlendParameters, catalogueItem) == 632 &&
        offsetof(BlendParameters, catalogueCustomPath) == 640 &&
        offsetof(BlendParameters, showNavigation) == 1160,
    "the stored record's field offsets are fixed");
static_assert(sizeof(Gradient) == 264 && sizeof(BlendTransform) == 72, "nested layouts are fixed");

// Writes the defaults: gradient source, Replace, identity transform, Tile and
// Just Selection on, a linear two-handle gradient from opaque to transparent.
void SetDefaultParameters(BlendParameters& p);

// Copies a path into one of the record's path slots: at most kPathBytes bytes,
// and the slot's last byte forced to 0, so longer paths are cut to 259 characters.
void CopyPath(char (&slot)[kPathBytes], const char* path);
