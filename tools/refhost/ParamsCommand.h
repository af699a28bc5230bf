// ParamsCommand: velmora-host's --print-params mode, which shows and edits a
// settings file (the parameter record's bytes as hosts keep them):
//
//   velmora-host --print-params [FILE] [--set NAME=VALUE]... [--save OUT]
//
// Prints every field of FILE (the filter's defaults without one) after the
// assignments, and writes the result to OUT when asked. Exit code 0, or 2 with
// a message for an unreadable file, an unknown field or a value out of range.
#pragma once

// argv[1] is "--print-params".
int RunParamsCommand(int argc, char** argv);
