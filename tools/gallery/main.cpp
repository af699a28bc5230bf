// velmora-gallery: shows every toolkit control in each of its states in the
// plug-in dialog's colour scheme and saves the window as a PNG.
//   velmora-gallery OUT.png [--wait]
// With --wait the window stays open until it is closed.
#include <cstdio>
#include <cstring>
#include <string>

#include "ControlDrawing.h"
#include "Gallery.h"
#include "MessagePump.h"
#include "GdiOwners.h"
#include "HostImage.h"
#include "WindowDpi.h"

namespace {
// In design pixels (96 DPI), scaled by the window's DPI.
constexpr int kWidth = 900;
// Width of the left column that holds the row titles, in design pixels; each row's controls start
// at this x and end kGap short of kWidth.
constexpr int kTitleWidth = 230;
constexpr int kGap = 8;

// Holds every gallery row, creates their controls as its children and owns them in controls_,
// paints the row titles, and can copy its client area to a PNG.
class GalleryWindow : public CWnd {
public:
    explicit GalleryWindow(const ColorScheme& scheme) : scheme_(scheme) {}
    // Destroys the window while rows_, the fonts and controls_ still exist; WM_DESTROY then posts
    // the quit message.
    ~GalleryWindow() override { DestroyWindow(); }

    // Gathers the base rows and then each family's rows in the listed order, which is the order
    // they appear top to bottom. Returns false only when the window cannot be created.
    bool Build() {
        rows_ = BaseGalleryRows();
        for (auto family :
             {ButtonGalleryRows(), EditGalleryRows(), SliderGalleryRows(), GridGalleryRows(),
              TabGalleryRows(), PreviewGalleryRows(), ZoomRatioGalleryRows(), GradientGalleryRows(),
              FileChooserGalleryRows()})
            rows_.insert(rows_.end(), family.begin(), family.end());
        // Created first and sized after, so that its measures follow its own
        // DPI, which is the one its controls scale by.
        if (!CreateEx(0, OwnWindowClass("Gallery"), "Velmora controls",
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, RECT{20, 20, 20, 20}, nullptr, 0))
            return false;
        // Read only after CreateEx, because the scale depends on the window's own DPI.
        scale_ = ScaleOfWindow(m_hWnd);
        // The plug-in dialog's font at this DPI, so the controls write in the
        // size they write in there.
        LOGFONTA font{};
        // A negative height asks for the character height of 8 points: at 96 DPI MulDiv(8, 96, 72)
        // rounds 10.67 to 11, so the height is -11; at 144 DPI it is -16.
        font.lfHeight = -MulDiv(8, scale_.dpi, 72);
        lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
        dialogFont_.Reset(CreateFontIndirectA(&font));
        controlFont_ = std::make_unique<ControlFontScope>(m_hWnd);
        // The client height is one gap, then each row plus a gap: rows of 28 and 52 at 96 DPI give
        // 8 + 28 + 8 + 52 + 8 = 104.
        const int gap = scale_.Px(kGap);
        int height = gap;
        for (const auto& row : rows_) height += scale_.Px(row.height) + gap;
        RECT frame{0, 0, scale_.Px(kWidth), height};
        // Grows the client rectangle to the outer frame, so the client area ends up exactly kWidth
        // by the summed height.
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(m_hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        int top = gap;
        // Each row numbers its controls from its own block of 100: the first row starts at 1000,
        // the second at 1100, whatever the previous row used.
        UINT id = 1000;
        for (const auto& row : rows_) {
            const int rowHeight = scale_.Px(row.height);
            GalleryRowContext context{.parent = m_hWnd,
                                      .area = RECT{scale_.Px(kTitleWidth), top,
                                                   scale_.Px(kWidth - kGap), top + rowHeight},
                                      .scheme = &scheme_,
                                      .keep = &controls_,
                                      .nextId = id,
                                      .scale = scale_};
            row.create(context);
            top += rowHeight + gap;
            id += 100;
        }
        // Shown only after every row has made its controls.
        ShowWindow(SW_SHOW);
        UpdateWindow(m_hWnd);
        return true;
    }

    // Copies the client area from the screen into a 32-bit DIB section, turns the BGRA bytes into
    // packed RGB and writes a PNG. Returns false when the section cannot be made or the write
    // fails, printing the writer's error in the second case.
    bool SavePng(const std::string& path) {
        const RECT client = ClientRect();
        const int w = client.right, h = client.bottom;
        ClientDC screen(m_hWnd);
        MemoryDC memory(screen);
        BITMAPINFO info{};
        // The negative height makes the rows top-down, so pixel i is row i / w, column i % w,
        // counting from the top left.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        BitmapOwner section(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!section || !bits) return false;
        {
            // The scope puts the bitmap back out of the memory DC before its bits are read below.
            SelectedObject selected(memory, section.Get());
            BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
        }
        HostImage image{w, h, 3, std::vector<std::uint8_t>(std::size_t(w) * h * 3)};
        const auto* bgra = static_cast<const std::uint8_t*>(bits);
        // Swaps blue and red and drops alpha: pixel 1 reads bytes 4 to 7 and takes its red from
        // byte 6.
        for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
            image.pixels[i * 3] = bgra[i * 4 + 2];
            image.pixels[i * 3 + 1] = bgra[i * 4 + 1];
            image.pixels[i * 3 + 2] = bgra[i * 4];
        }
        std::string error;
        if (!WritePng(path, image, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        return true;
    }

protected:
    bool OnEraseBackground(HDC dc) override {
        FillSolid(dc, ClientRect(), scheme_.face);
        return true;
    }
    // Lays out the titles with the same top arithmetic as Build, so the two must change together
    // or the titles drift off their rows.
    bool OnPaint() override {
        PaintDC dc(m_hWnd);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, scheme_.text);
        SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
        const int gap = scale_.Px(kGap);
        int top = gap;
        for (const auto& row : rows_) {
            const int rowHeight = scale_.Px(row.height);
            // A title may run into the gap below: at some DPIs the font grows a
            // little more than the rows, and its last line would be cut.
            RECT r{gap, top, scale_.Px(kTitleWidth - kGap), top + rowHeight + gap};
            DrawTextA(dc, row.title.c_str(), -1, &r,
                      DT_LEFT | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
            top += rowHeight + gap;
        }
        return true;
    }
    // WM_GETFONT on the gallery window returns the dialog font. WM_DESTROY posts the quit message
    // that ends the --wait loop in main.
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_GETFONT) {
            result = reinterpret_cast<LRESULT>(dialogFont_.Get());
            return true;
        }
        if (msg == WM_DESTROY) PostQuitMessage(0);
        return CWnd::HandleMessage(msg, wp, lp, result);
    }

private:
    // Held by reference, so the scheme must outlive the window; main passes a static.
    const ColorScheme& scheme_;
    std::vector<GalleryRow> rows_;
    DisplayScale scale_;
    FontOwner dialogFont_;
    std::unique_ptr<ControlFontScope> controlFont_;
    // Every control the rows create, pushed here through each row's context.keep.
    std::vector<std::unique_ptr<CWnd>> controls_;
};

void Pump(int milliseconds) {
    PumpMessages(DWORD(milliseconds));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::puts("usage: velmora-gallery OUT.png [--wait]");
        return 2;
    }
    // --wait counts only as the second argument; anything after it is ignored.
    const bool wait = argc > 2 && std::strcmp(argv[2], "--wait") == 0;
    // Static, because GalleryWindow keeps only a reference to it.
    static const ColorScheme scheme = PluginDialogColorScheme();
    int rc = 0;
    {
        GalleryWindow gallery(scheme);
        if (!gallery.Build()) {
            std::fprintf(stderr, "the gallery window could not be created\n");
            return 1;
        }
        Pump(600);  // tooltips, timers and the first paints settle
        if (!gallery.SavePng(argv[1]))
            rc = 1;
        else
            std::printf("saved %s\n", argv[1]);
        // Runs until WM_QUIT arrives after the window is closed. A GetMessageA error (-1) also
        // ends the loop.
        if (wait) {
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    // Whatever is still counted once the window and its controls are gone is reported, and the
    // exit code becomes 1.
    const LiveCounts left = CurrentLiveCounts();
    if (left != LiveCounts{}) {
        std::fprintf(stderr, "left behind: %s\n", FormatLiveCounts(left).c_str());
        rc = 1;
    }
    return rc;
}
