// ZoomRatioText: the text of the zoom ratio display, the prefix followed by
// the ratio of the current zoom level ("Zoom 2:1", "Zoom 1:3"), or with the
// exact-fit flag at the fit level the exact reduction to one decimal
// ("Zoom 1:4.7").
#pragma once

#include <string>

#include "PreviewViewport.h"

std::string ZoomRatioText(const PreviewViewport& viewport, bool exactFit,
                          const std::string& prefix = "Zoom ");
