// PreparedPicture: the picture blend source, reduced to one grey byte per pixel
// (8 bits, grey palette, top-down rows) and adjusted for strength and contrast.
//
// Loading and reducing a picture is slow, so it is done again only when what it
// was made from changes: the path, the source kind, strength or contrast, or
// when a caller marks it changed (the "source changed" flag, which a picture
// edited on disk needs). A path that cannot be loaded gives 10 x 10 of white.
// The object owns its image; renderers only read it.
#pragma once

#include <cstdint>
#include <string>

#include "BlendParameters.h"
#include "TQImage2.h"

class PreparedPicture {
public:
    // Makes the picture current for `p`; does nothing when it already is.
    // A failure (out of memory) leaves the picture empty and marked changed,
    // so that the next call tries again, and is raised to the caller.
    void Prepare(const BlendParameters& p);

    const TQImage2& Image() const { return image_; }
    bool SourceChanged() const { return sourceChanged_; }
    void SetSourceChanged(bool on) { sourceChanged_ = on; }

private:
    // What the current image was made from.
    struct Inputs {
        std::string path;
        std::int32_t sourceKind = -1;
        std::int32_t strength = 0;
        std::int32_t contrast = 0;
        bool operator==(const Inputs& o) const {
            return path == o.path && sourceKind == o.sourceKind && strength == o.strength &&
                   contrast == o.contrast;
        }
    };
    static Inputs InputsOf(const BlendParameters& p);
    void LoadAndReduce(const Inputs& in);

    TQImage2 image_;
    Inputs madeFrom_;
    bool sourceChanged_ = true;
};
