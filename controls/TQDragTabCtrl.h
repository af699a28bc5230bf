// TQDragTabCtrl: the toolkit's owner-drawn tab strip (Windows only): a row of
// named tabs along the top of the control, or down its left side, above a
// body area, one of them selected. The user selects a tab with the mouse or
// the arrow keys; renames it in place and drags it to another place, each
// only when the parent agrees.
//
// The parent hears of it through WM_NOTIFY carrying a TabStripNotification.
// For the questions (101, 104, 105) the parent's answer is the message's
// result (through DWLP_MSGRESULT in a dialog): non-zero allows. The dragged
// tab and the drop position ride along with 104 to 107.
//
// When the tabs do not fit, two arrow buttons at the end of the row scroll
// them by one tab (held, they repeat at the keyboard's rate); the wheel
// scrolls too, and a tab selected by the keyboard or the program is scrolled
// into view. The geometry lives in TabStripModel; the rename box is owned
// and lives while a tab is renamed. Points are client pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "DisplayScale.h"
#include "HeldRepeatTimer.h"
#include "TQControlBase.h"
#include "TabDragProtocol.h"
#include "TabStripModel.h"

class TQTabRenameEdit;

// The notification record; `tab` and `position` are -1 where they mean nothing.
struct TabStripNotification {
    NMHDR header;
    std::int32_t tab;
    std::int32_t position;
};

class TQDragTabCtrl : public TQControlBase {
public:
    enum Code : int {
        kSelected = 100,
        kMayRename = 101,
        kRenamed = 102,
        kRenameCancelled = 103,
        kMayDrag = 104,
        kMayDrop = 105,
        kMoved = 106,
        kDropRefused = 107,
    };
    static constexpr UINT kRenameBoxId = 10;

    TQDragTabCtrl();
    ~TQDragTabCtrl() override;

    // A visible child (see ControlArgs; the text is not used).
    bool Create(const ControlArgs& args);

    int InsertTab(int index, const std::string& text);
    void RemoveTab(int index);
    void SetTabText(int index, const std::string& text);
    void SetTabData(int index, std::int32_t data) { model_.SetData(index, data); }
    // Clamped into the tabs; sends nothing.
    void SetSelection(int index);
    int GetSelection() const { return model_.Selection(); }
    int TabCount() const { return model_.TabCount(); }
    void SetStyle(std::uint32_t style);
    void SetTabHeight(int height);
    const TabStripModel& Model() const { return model_; }

    // Renames the selected tab in place when the parent allows it; true when
    // the rename box opened.
    bool BeginRename();
    bool Renaming() const { return rename_ != nullptr; }
    TQTabRenameEdit* RenameBox() const { return rename_.get(); }
    // Called by the rename box: accept (Enter, focus lost) or cancel (Escape).
    void EndRename(bool accept);

    bool TabDragging() const { return drag_.Dragging(); }
    int DropPositionNow() const { return drag_.DropPosition(); }
    int HotTab() const { return hot_; }

protected:
    bool OnCreate(const CREATESTRUCTA& cs) override;
    bool OnSize(UINT type, int width, int height) override;
    bool OnSetCursor(HWND over, int hitTest) override;
    bool OnMouseLeave() override;
    bool OnTimer(UINT_PTR id) override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftClick(POINT p, UINT keys) override;
    void OnLeftDoubleClick(POINT p, UINT keys) override;
    void OnLeftDragStart(POINT anchor, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    void OnLeftDragEnd(POINT p, UINT keys) override;
    void OnLeftDragCancel(POINT p, UINT keys) override;
    void OnMouseHover(POINT p, UINT keys) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;
    void OnKeyDown(UINT key, UINT previousState, UINT system) override;
    void Draw(HDC dc) override;

    // Creates the in-place editor over `rect` holding `text`; the one place
    // that knows which edit box renames.
    virtual std::unique_ptr<TQTabRenameEdit> CreateRenameBox(const RECT& rect,
                                                             const std::string& text);

private:
    LRESULT Ask(int code, int tab = -1, int position = -1);
    int Measure(const std::string& text) const;
    void Repaint();
    // Selects a tab as the user did: scrolled into view, reported with 100.
    void SelectByUser(int index);
    void ScrollStep(int which);
    void StopArrowRepeat();
    // 0 previous, 1 next while the button holds an arrow, else -1.
    int HeldArrow() const { return arrowRepeat_.Held() ? arrowRepeat_.Part() - 1 : -1; }
    // The model's pressed look follows the held arrow.
    void ShowHeldArrow();
    void DrawTab(HDC dc, int index) const;
    void DrawBody(HDC dc) const;
    void DrawArrows(HDC dc) const;
    void DrawDropMarker(HDC dc) const;
    void FillRow(HDC dc, const TQRect& rowRect, COLORREF colour) const;

    TabStripModel model_;
    TabDragProtocol drag_;
    int hot_ = -1;
    bool trackingLeave_ = false;
    UINT_PTR repeatId_ = 0;
    HeldRepeatTimer arrowRepeat_;  // part 1 the previous arrow, 2 the next
    FontOwner turnedFont_;
    FontOwner uprightFont_;  // the turned font's face, upright: for measuring
    DisplayScale scale_;     // of the dialog, read when created and sized
    void ApplyScale();
    std::unique_ptr<TQTabRenameEdit> rename_;
    // A rename box that ended inside its own handler; freed once that returns.
    std::unique_ptr<TQTabRenameEdit> retired_;
};
