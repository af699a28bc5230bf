// The help file's fixed topics and the blend dialog's help-id map (see
// HelpIdMap.h for the map's form). In the blend dialog every
// control's help context id equals its control id, and each id has a pop-up
// text of that number in the text topic.
#pragma once

#include <cstdint>

namespace help {

// The help window's start page, opened by the dialog's "Help" button.
inline constexpr const char kWelcomeTopic[] = "::/Welcome.htm";
// The pop-up texts for single controls (F1 over a control).
inline constexpr const char kDialogTextTopic[] = "::/Text/VelmoraDialog.txt";

// The blend dialog's help-id map, in the order it is searched.
inline constexpr std::uint32_t kBlendDialogHelpIds[] = {
    7002,  7002,  7001,  7001,  3039,  3039, 3040, 3040, 3041, 3041, 3042, 3042, 3043,
    3043,  3044,  3044,  3047,  3047,  3048, 3048, 3049, 3049, 3050, 3050, 3045, 3045,
    3046,  3046,  3022,  3022,  7010,  7010, 7012, 7012, 7004, 7004, 7027, 7027, 11001,
    11001, 11002, 11002, 11005, 11005, 1,    1,    2,    2,    7000, 7000, 0,    0};

}  // namespace help
