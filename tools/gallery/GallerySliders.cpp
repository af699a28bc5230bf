#include "Gallery.h"

std::vector<GalleryRow> SliderGalleryRows() { return {}; }
