/*
 * Adds one or two steps of 20000 to a base id, so base 105 at 150 % gives 20105.
 */
#include "PictureSizes.h"

unsigned ScaledPictureId(unsigned baseId, int percent) {
    if (baseId == 0 || baseId >= kScaledPictureIdStep) return baseId;
    switch (percent) {
        case 150: return baseId + kScaledPictureIdStep;
        case 200: return baseId + 2 * kScaledPictureIdStep;
        default: return baseId;
    }
}
