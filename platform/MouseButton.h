// The three mouse buttons, numbered as the controls store their active button.
#pragma once

enum class MouseButton : int { None = 0, Left = 1, Middle = 2, Right = 3 };
