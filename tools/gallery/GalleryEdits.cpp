#include "Gallery.h"

std::vector<GalleryRow> EditGalleryRows() { return {}; }
