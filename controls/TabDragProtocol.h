// TabDragProtocol: the tab strip's press, rename and drag state between the
// user's mouse actions and the parent's answers, without a window. The strip
// asks its parent where this says to ask and hands the answers back in.
//   press on a tab -> click (may rename) | drag start -> drag over ... -> end | cancel
// Drop positions are tab indices 0..count (see TabStripModel::DropPosition).
#pragma once

#include <cstdint>

class TabDragProtocol {
public:
    // A press; `changedSelection` when it selected another tab.
    void Press(bool changedSelection) { justSelected_ = changedSelection; }
    bool JustSelected() const { return justSelected_; }
    // Whether a click ends in a rename question: a click on the tab that was
    // already selected before the press, with the click-to-rename style bit.
    bool ClickAsksRename(std::uint32_t style, bool onSelectedTab) const;
    // A double-click on the selected tab asks with the double-click bit.
    static bool DoubleClickAsksRename(std::uint32_t style, bool onSelectedTab);

    // The drag started; `allowed` is the parent's answer to "may it be dragged".
    void Start(bool allowed);
    bool Dragging() const { return dragging_; }
    // The pointer is over `position`. True when the parent must be asked
    // about it (a drag runs and the position changed); its answer goes to
    // Answer.
    bool Over(int position);
    void Answer(bool allowed) { allowed_ = allowed; }
    int DropPosition() const { return dropPosition_; }
    // Whether the drop under the pointer was last allowed (the cursor shows it).
    bool DropAllowed() const { return allowed_; }
    // The button was released: true when a drag ran, so the parent is asked
    // once more before the move. The state is reset either way.
    bool End();
    void Cancel();

private:
    bool justSelected_ = false;
    bool dragging_ = false;
    int dropPosition_ = -1;
    bool allowed_ = true;
};
