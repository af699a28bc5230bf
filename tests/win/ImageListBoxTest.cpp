// The thumbnail list in a real window under Wine: metrics, thumbnails and
// captions as drawn, the selection, tooltips for long names, its own scroll
// bar driven by real clicks, and nothing left behind over many cycles.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "LiveCounts.h"
#include "PSImageListBox.h"
#include "WindowTestSupport.h"

namespace {
// A 24-bit BMP of one colour.
Bytes SolidBmp(int w, int h, std::uint32_t rgb) {
    return MakeBmp24(w, h, [rgb](int, int) { return rgb; });
}

class Pictures {
public:
    Pictures() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "velmora-list-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        red = Add("red.bmp", SolidBmp(30, 20, 0xFF0000));
        green = Add("green.bmp", SolidBmp(8, 8, 0x00C800));
        broken = Add("broken.bmp", Bytes{'B', 'M', ' ', 'n', 'o'});
    }
    ~Pictures() {
        for (const std::string& f : files_) DeleteFileA(f.c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    std::string red, green, broken;

private:
    std::string Add(const std::string& name, const Bytes& bytes) {
        const std::string path = folder_ + "\\" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        files_.push_back(path);
        return path;
    }
    std::string folder_;
    std::vector<std::string> files_;
};

class Parent : public CWnd {
public:
    std::vector<int> selections;
    Parent() {
        CreateEx(0, OwnWindowClass("ImageListTestParent"), "parent", WS_POPUP | WS_VISIBLE,
                 RECT{0, 0, 400, 300}, nullptr, 0);
    }
    ~Parent() override { DestroyWindow(); }

protected:
    bool OnCommand(int id, int code, HWND control) override {
        if (id == 10 && code == LBN_SELCHANGE)
            selections.push_back(int(SendMessageA(control, LB_GETCURSEL, 0, 0)));
        return true;
    }
};

void ClickAt(POINT screen) {
    MouseInput(MOUSEEVENTF_MOVE, screen);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
}

// Two rows in a list of 212 x 150 pixels (a sunken edge of 2 around).
struct ListFixture {
    Parent parent;
    PSImageListBox list;
    ListFixture() {
        list.SetRows(2);
        list.Create({.parent = parent, .rect = RECT{10, 10, 226, 164}, .id = 10});
    }
};

TEST(ImageListBox, ThumbnailsCaptionsSelectionAndTooltipsAsDrawn) {
    Pictures pics;
    ListFixture f;
    const ImageListMetrics& m = f.list.Metrics();
    const RECT client = f.list.ClientRect();
    EXPECT_EQ(m.itemHeight, (client.bottom - GetSystemMetrics(SM_CYHSCROLL)) / 2);
    EXPECT_EQ(m.columnWidth, m.thumbWidth + 10);
    EXPECT_EQ(m.thumbWidth, m.thumbHeight);

    EXPECT_TRUE(f.list.AddPicture("red", pics.red));
    EXPECT_TRUE(f.list.AddPicture("a name far wider than any column", pics.green));
    EXPECT_FALSE(f.list.AddPicture("broken", pics.broken));
    f.list.PicturesChanged();
    f.list.SelectPicture(1);
    ASSERT_EQ(f.list.PictureCount(), 3);
    EXPECT_TRUE(f.list.IsReadable(0));
    EXPECT_FALSE(f.list.IsReadable(2));
    // Only the long name has a tooltip.
    ASSERT_EQ(f.list.Tools().size(), 1u);
    EXPECT_EQ(f.list.Tools()[0].item, 1);
    EXPECT_FALSE(f.list.BarState().shown);  // two columns fit

    RedrawWindow(f.list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(f.list);
    const RECT first = f.list.GetItemRect(0), second = f.list.GetItemRect(1);
    const int cx = m.margin + m.thumbWidth / 2;
    // The whole picture stretched into the cell; the selected item's margin
    // shows the selection colour, the other item's the window colour.
    EXPECT_EQ(GetPixel(dc, first.left + cx, first.top + cx), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, second.left + cx, second.top + cx), RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(dc, second.left + 1, second.top + 1), f.list.Scheme().selection);
    EXPECT_EQ(GetPixel(dc, first.left + 1, first.top + 1), f.list.Scheme().window);
    // A file no reader takes says so: its cell is not a black picture.
    const RECT third = f.list.GetItemRect(2);
    int black = 0;
    for (int y = 1; y < m.thumbHeight - 1; ++y)
        for (int x = 1; x < m.thumbWidth - 1; ++x)
            black += GetPixel(dc, third.left + m.margin + x, third.top + m.margin + y) == 0;
    EXPECT_EQ(black, 0);
    ReleaseDC(f.list, dc);
}

TEST(ImageListBox, ItsScrollBarMovesTheColumnsAndFollowsTheSelection) {
    Pictures pics;
    ListFixture f;
    for (int i = 0; i < 12; ++i) f.list.AddPicture("p" + std::to_string(i), pics.red);
    f.list.PicturesChanged();
    f.list.SelectPicture(0);
    UpdateWindow(f.list);
    const ImageListBar& bar = f.list.BarState();
    ASSERT_TRUE(bar.shown);
    const RECT client = f.list.ClientRect();
    const int visible = client.right / f.list.Metrics().columnWidth;
    EXPECT_EQ(bar.maximum, 5);  // six columns of two
    EXPECT_EQ(bar.page, visible);
    HWND barWindow = f.list.ScrollBar().GetSafeHwnd();
    ASSERT_TRUE(IsWindowVisible(barWindow));
    RECT br;
    GetWindowRect(barWindow, &br);
    RECT lr;
    GetClientRect(f.list, &lr);
    MapWindowPoints(f.list, nullptr, reinterpret_cast<POINT*>(&lr), 2);
    EXPECT_EQ(br.bottom, lr.bottom);  // along the bottom edge, full width
    EXPECT_EQ(br.right - br.left, lr.right - lr.left);

    // A click on the right arrow: one column on.
    ClickAt(POINT{br.right - 4, (br.top + br.bottom) / 2});
    EXPECT_EQ(f.list.GetTopIndex(), 2);
    EXPECT_EQ(f.list.BarState().position, 1);
    EXPECT_EQ(f.list.ScrollBar().GetPos(), 1);

    // Selecting the last picture by program brings its column into view and
    // the bar to the end.
    f.list.SelectPicture(11);
    EXPECT_EQ(f.list.BarState().position, f.list.GetTopIndex() / 2);
    EXPECT_EQ(f.list.BarState().position, 6 - visible);

    // A click on an item: the parent hears of the selection.
    SetForegroundWindow(f.parent);
    const RECT item = f.list.GetItemRect(f.list.GetTopIndex());
    ClickAt(ToScreen(f.list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
    ASSERT_FALSE(f.parent.selections.empty());
    EXPECT_EQ(f.parent.selections.back(), f.list.GetTopIndex());
}

TEST(ImageListBox, ThousandCyclesGiveEverythingBack) {
    Pictures pics;
    const LiveCounts start = CurrentLiveCounts();
    {
        Parent parent;
        for (int i = 0; i < 1000; ++i) {
            PSImageListBox list;
            list.SetRows(2);
            ASSERT_TRUE(list.Create({.parent = parent, .rect = RECT{0, 0, 120, 150}, .id = 10}));
            list.AddPicture("red", pics.red);
            list.AddPicture("a long name for a tooltip", pics.green);
            list.AddPicture("broken", pics.broken);
            list.PicturesChanged();
            list.SelectPicture(i % 3);
            UpdateWindow(list);
            if (i % 2) list.RemoveAllPictures();
        }
    }
    EXPECT_EQ(CurrentLiveCounts(), start) << FormatLiveCounts(CurrentLiveCounts());
}
}  // namespace
