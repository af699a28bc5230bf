/*
 * Forwards each selector of a HostSession to the plug-in's entry point, with the dialog responder
 * armed only for the length of the Start call.
 */
#include "RefHost.h"

#include "EntryCall.h"

RefHost::RefHost(PluginModule& plugin, HostImage image, HostOptions options,
                 DialogResponder::Options dialogs)
    : HostSession(std::move(image), options), plugin_(plugin), dialogs_(dialogs) {}

void RefHost::Invoke(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) {
    if (selector == ps::kSelectorStart) dialogs_.Arm();
    CallEntry(plugin_.Entry(), selector, record, data, result, Options().misalignedStack);
    if (selector == ps::kSelectorStart) dialogs_.Disarm();
}
