// NavigationMode: the gesture a left drag on the navigation pane performs,
// chosen by the handle under the press point. Values are stored as 32-bit.
#pragma once

enum NavigationMode : int {
    kNavigateMove = 0,
    kNavigateScale = 1,
    kNavigateScaleHorizontally = 2,
    kNavigateScaleVertically = 3,
    kNavigateRotate = 4,
    kNavigateNone = 5,
};
