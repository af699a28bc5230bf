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

// The blend dialog's help-id map, in the order it is searched. After the
// template's controls come those the dialog builds or that had no topic: the
// source tab strip (id 10) takes the topic of the template item it stands on
// (11005), and the blend-mode list, both sliders and Toggle Navigation have
// their own. Every control the user can focus has a topic.
// Laid out a pair (control id, help id) at a time.
// clang-format off
inline constexpr std::uint32_t kBlendDialogHelpIds[] = {
    7002, 7002,   7001, 7001,   3039, 3039,   3040, 3040,   3041, 3041,   3042, 3042,
    3043, 3043,   3044, 3044,   3047, 3047,   3048, 3048,   3049, 3049,   3050, 3050,
    3045, 3045,   3046, 3046,   3022, 3022,   7010, 7010,   7012, 7012,   7004, 7004,
    7027, 7027,   11001, 11001, 11002, 11002, 11005, 11005, 1, 1,         2, 2,
    7000, 7000,   10, 11005,    11006, 11006, 11009, 11009, 11010, 11010, 11014, 11014,
    0, 0};

// The gradient page's controls: the strip, the layouts and the handle buttons.
inline constexpr std::uint32_t kGradientPageHelpIds[] = {
    1009, 1009,   11015, 11015, 11016, 11016, 1010, 1010,   1011, 1011,   1074, 1074,
    0, 0};

// The image page's controls: the groups, the thumbnails (id 10, created over
// the placeholder 11003, whose topic it takes), the file name box and
// "Browse...".
inline constexpr std::uint32_t kImagePageHelpIds[] = {
    11004, 11004, 10, 11003,    1003, 1003,   1004, 1004,
    0, 0};
// clang-format on

}  // namespace help
