// The control gallery: every toolkit control in each of its states (normal,
// hot, pressed, focused, disabled, checked), in the plug-in dialog's colour
// scheme, in one window that is saved as a PNG. Each family of controls adds
// its rows from its own file.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DisplayScale.h"
#include "Wnd.h"

// Where a row puts its controls, and what keeps them alive. The rows give
// their measures in design pixels (96 DPI) and place them through Px and At,
// so the gallery shows the controls as large as a dialog at the window's DPI.
struct GalleryRowContext {
    HWND parent;                               // the gallery window; controls are its children
    RECT area;                                 // the row's area in the parent's client coordinates
    const ColorScheme* scheme;                 // the plug-in dialog's scheme
    std::vector<std::unique_ptr<CWnd>>* keep;  // owns the controls for the window's life
    UINT nextId;                               // ids the row may use: nextId .. nextId + 99
    DisplayScale scale;                        // the gallery window's

    // A length in design pixels, in the window's pixels.
    int Px(int designPixels) const { return scale.Px(designPixels); }
    // A rectangle in design pixels from the area's top left corner, in the
    // parent's client coordinates.
    RECT At(int left, int top, int right, int bottom) const {
        return RECT{area.left + Px(left), area.top + Px(top), area.left + Px(right),
                    area.top + Px(bottom)};
    }
};

struct GalleryRow {
    std::string title;
    int height;  // design pixels
    std::function<void(GalleryRowContext&)> create;
};

// The rows of each family, defined in GalleryButtons.cpp, GalleryEdits.cpp,
// GallerySliders.cpp, GalleryBase.cpp, GalleryPreview.cpp, GalleryZoomRatios.cpp,
// GalleryGradient.cpp, GalleryFileChooser.cpp.
std::vector<GalleryRow> BaseGalleryRows();
std::vector<GalleryRow> ButtonGalleryRows();
std::vector<GalleryRow> EditGalleryRows();
std::vector<GalleryRow> SliderGalleryRows();
std::vector<GalleryRow> GridGalleryRows();
std::vector<GalleryRow> TabGalleryRows();
std::vector<GalleryRow> PreviewGalleryRows();
std::vector<GalleryRow> ZoomRatioGalleryRows();
std::vector<GalleryRow> GradientGalleryRows();
std::vector<GalleryRow> FileChooserGalleryRows();

// The plug-in library beside the program, loaded as data (its bitmaps), or null.
HMODULE GalleryLibrary();
