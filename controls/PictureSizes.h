// PictureSizes: where the larger drawings of a picture resource are. The
// button faces, the rotate cursor and the dialog background are each drawn at
// 100 %, 150 % and 200 % of their design size (see tools/); the 150 % drawing
// carries the base resource id + 20000 and the 200 % one + 40000, within the
// same resource type. Only base ids below 20000 have larger drawings, so the
// three ranges never overlap and every id stays below 65536, the limit of a
// numeric resource id.
#pragma once

constexpr unsigned kScaledPictureIdStep = 20000;

// The id of `baseId`'s drawing at `percent` (100, 150 or 200, as
// DisplayScale::PicturePercent gives it). The base id itself at 100 %, at any
// other percent, and for ids that have no larger drawings (0 and 20000 up).
unsigned ScaledPictureId(unsigned baseId, int percent);

// Loads the drawing of `baseId` at `percent` through `load(id)`, which returns
// whether it loaded; when that size is missing, the 100 % drawing.
template <class Load>
bool LoadScaledPicture(unsigned baseId, int percent, Load&& load) {
    const unsigned scaled = ScaledPictureId(baseId, percent);
    return (scaled != baseId && load(scaled)) || load(baseId);
}
