// TQPSFileImagePreviewControl: a window that loads a picture file and shows
// it fitted into its area (Windows only). The file chooser shows the file
// selected in its list with it; the image page shows the chosen file.
//
// The control either creates its own window or takes over one that exists
// (a dialog item): it then paints that window. The picture is prepared once
// per path and only while the window exists: loaded (a JPEG at a reduced
// size, so a large photo previews at once), resampled to the area inside the
// border with its aspect kept, and, when it has a transparent colour or an
// alpha channel, flattened onto the scheme's `face` colour. Painting fills
// `face`, draws the sunken border and copies the prepared picture 1:1,
// centred, through an off-screen buffer. The scheme is not owned. Points and
// rectangles are client pixels.
#pragma once

#include <windows.h>

#include <string>

#include "ColorScheme.h"
#include "ControlArgs.h"
#include "OffscreenBuffer.h"
#include "TQImage2.h"
#include "TQRect.h"
#include "Wnd.h"

class TQPSFileImagePreviewControl : public CWnd {
public:
    TQPSFileImagePreviewControl();
    ~TQPSFileImagePreviewControl() override;

    // A child window of our own (see ControlArgs; the text is not used).
    bool Create(const ControlArgs& args);
    // Takes over dialog item `id` of `parent`; the picture is prepared at once
    // when a path is set.
    bool TakeOver(int id, HWND parent);

    // A different path is stored and its picture prepared again.
    void SetPath(const std::string& path);
    const std::string& Path() const { return path_; }

    // Null: the default scheme.
    void SetColorScheme(const ColorScheme* scheme);
    const ColorScheme& Scheme() const { return *scheme_; }

    // The prepared picture (empty when there is none) and where it shows.
    const TQImage2& Picture() const { return picture_; }
    TQRect PictureRect() const { return pictureRect_; }

protected:
    bool OnPaint() override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnSize(UINT type, int width, int height) override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void PreparePicture();
    void Draw(HDC dc, const RECT& client);

    std::string path_;
    TQImage2 picture_;
    TQRect pictureRect_;
    int preparedWidth_ = -1, preparedHeight_ = -1;  // client size of the last preparation
    OffscreenBuffer buffer_;
    const ColorScheme* scheme_;
};
