// The filter framework's help service: the help file beside the library and
// the three ways of opening it.
#include "Diagnostics.h"
#include "HelpFilePath.h"
#include "HelpViewer.h"
#include "ProcessEnvironment.h"
#include "TQPSFilter.h"
#include "WhatsThisMenu.h"

std::string TQPSFilter::GetHelpFilePath() {
    return HelpFilePathFor(ModulePath());
}

void TQPSFilter::ShowHelp(const std::string& topic) {
    CallHelpViewer(nullptr, GetHelpFilePath() + topic, hh::kDisplayTopic, 0);
}

void TQPSFilter::ShowContextHelp(void* window, const std::string& topic, const std::uint32_t* map) {
    CallHelpViewer(window, GetHelpFilePath() + topic, hh::kHelpWmHelp,
                   reinterpret_cast<std::uintptr_t>(map));
}

bool TQPSFilter::ShowWhatsThisMenu(void* dialog, const std::string& topic, const std::uint32_t* map,
                                   std::int32_t x, std::int32_t y) {
    if (!ContextHelpEnabled()) return false;
    const std::uint32_t target = help::FindHelpTarget(map, x, y, help::DialogControlRects(dialog));
    if (target == 0) return false;
    if (help::TrackWhatsThisMenu(dialog, x, y)) {
        CallHelpViewer(help::DialogControl(dialog, target), GetHelpFilePath() + topic,
                       hh::kHelpContextMenu, reinterpret_cast<std::uintptr_t>(map));
    }
    return true;
}

std::intptr_t TQPSFilter::CallHelpViewer(void* owner, const std::string& fileAndTopic,
                                         unsigned command, std::uintptr_t data) {
    // A host that checks help from outside reads what was asked for: the
    // viewer shows pop-ups itself and reports nothing back.
    if (DiagnosticsWanted()) {
        const std::int32_t control = help::ControlIdOf(owner);
        const auto* map =
            command == hh::kDisplayTopic ? nullptr : reinterpret_cast<const std::uint32_t*>(data);
        WriteEnvironment(
            "VELMORA_LAST_HELP",
            "command=" + std::to_string(command) + " control=" + std::to_string(control) +
                " help=" + std::to_string(help::HelpIdFor(map, std::uint32_t(control))) +
                " topic=" + fileAndTopic);
    }
    return ProcessHelpViewer().Call(owner, fileAndTopic.c_str(), command, data);
}
