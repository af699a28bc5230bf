/*
 * A double-click jumps to resetValue, then reports position and scroll end.
 */
#include "VexaSliderCtrl.h"

void VexaSliderCtrl::OnLeftDoubleClick(POINT, UINT) {
    SetPos(resetValue, true);
    Report(kSliderThumbPosition);
    Report(kSliderEndScroll);
}
