// TQGridControl: the toolkit's owner-drawn list of text items in a grid of
// equal cells, one column by default (Windows only). It keeps one selected
// item, scrolls with two toolkit scroll bars of its own (ids 10 and 11,
// created when first needed), answers the arrow keys and the wheel, and tells
// its parent with command code 1 when the user changed the selection (with
// style 8). The items, layout and selection arithmetic live in ItemGridModel;
// this class measures the texts, places the bars, paints and routes input.
// Points and rectangles are client pixels.
#pragma once

#include <memory>
#include <string>

#include "DisplayScale.h"
#include "GridItemCalls.h"
#include "ItemGridModel.h"
#include "TQControlBase.h"
#include "TQCustomScrollBar.h"

class TQGridControl : public TQControlBase, public GridItemCalls {
public:
    static constexpr int kSelectionChanged = 1;
    static constexpr UINT kVerticalBarId = 10, kHorizontalBarId = 11;

    TQGridControl();
    ~TQGridControl() override;

    // A child window (see ControlArgs; clip-children added, the text not
    // used); a pop-up style replaces the child style, and then the id is
    // ignored.
    bool Create(const ControlArgs& args);
    // Takes the place of the parent's child `id` (its rectangle, id, tab
    // position and visible, disabled, group and tab-stop styles); false when
    // there is no such child or the window cannot be made.
    bool ReplaceDialogItem(HWND parent, int id, bool destroyTemplate = true);

    void SetStyle(std::uint32_t style);
    std::uint32_t Style() const { return model_.style; }
    void SetRows(int rows);
    void SetColumns(int columns);
    void SetCellWidth(int mode, int fixed = -1);
    void SetCellHeight(int mode, int fixed = -1);

    int GetSelection() const { return model_.Selection(); }
    // Whether a press or drag outside every item keeps the selection (a list
    // that always shows one choice) instead of clearing it.
    void SetKeepSelectionOutsideItems(bool keep) { keepSelectionOutsideItems_ = keep; }
    // Program changes: no notification.
    void SetSelection(int index);
    void ScrollToCell(int index);

    int HitTest(POINT p);
    RECT CellRect(int index);

    // Lays out now when the layout is out of date and the window exists.
    void EnsureLayout();
    const ItemGridModel& Model() const { return model_; }
    // The window height that shows the cells down to the one crossing
    // `limit` pixels, at a client width of `clientWidth`, with `border`
    // pixels of frame.
    int DropDownHeight(int clientWidth, int limit, int border);
    TQCustomScrollBar* VerticalBar() { return vertical_.get(); }
    TQCustomScrollBar* HorizontalBar() { return horizontal_.get(); }

protected:
    virtual void ComputeLayout();
    virtual void UpdateScrollBars();
    virtual int WidestItemWidth();
    virtual int ItemHeight();
    // After the first row or column changed.
    virtual void Scrolled() {}
    virtual void FillCellArea(HDC dc, const RECT& area);
    virtual void DrawItem(HDC dc, const RECT& cell, const std::string& text, bool disabled,
                          bool selected, bool focused);

    void Draw(HDC dc) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    // Released: code 1 when the selection changed since the press; cancelled:
    // the selection from before the press again.
    void OnLeftPressEnd(POINT p, UINT keys, bool cancelled) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;
    void OnKeyDown(UINT key, UINT previousState, UINT system) override;
    bool OnSize(UINT type, int width, int height) override;
    bool OnEnable(bool on) override;
    bool OnVScroll(int code, int position, HWND bar) override;
    bool OnHScroll(int code, int position, HWND bar) override;

    const ItemGridModel& Items() const override { return model_; }
    ItemGridModel& EditItems() override { return model_; }
    void ItemsChanged() override { Changed(); }
    // Selects as the user does: into view, repainted at once; code 1 when
    // `notify` and the selection changed.
    void UserSelect(int index, bool notify);
    void Changed();

private:
    void ApplyBar(std::unique_ptr<TQCustomScrollBar>& bar, const GridBar& state, UINT id,
                  std::uint32_t flags);
    void AfterScroll(bool moved);
    GridMeasures Measure();
    int TextHeight(const std::string& text);

    ItemGridModel model_;
    DisplayScale scale_;  // of the dialog, read when the grid is measured
    GridMeasures measures_;
    std::unique_ptr<TQCustomScrollBar> vertical_, horizontal_;
    int selectionAtPress_ = -1;
    bool keepSelectionOutsideItems_ = false;
};
