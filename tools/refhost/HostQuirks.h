// HostQuirks: the command-line options that make velmora-host behave like
// the less complete hosts plug-ins meet, one option per behaviour, each
// setting one HostOptions flag. Shared by single runs and batches.
#pragma once

#include <string>

#include "HostSession.h"

// Sets the flag `arg` names; false when `arg` is not one of these options.
bool ParseQuirkOption(const std::string& arg, HostOptions& options);

// The options' lines for the usage text.
const char* QuirkUsage();
