#include "Gallery.h"

std::vector<GalleryRow> ButtonGalleryRows() { return {}; }
