// Diagnostics: whether the process that loaded us asked the library to
// publish what it holds and what it found (the live owner counts, the
// catalogue Start built), for checks made from outside through the process
// environment rather than through exports beyond the entry point.
#pragma once

// True when the environment variable VELMORA_DIAGNOSTICS was "1" at the first
// call; the answer then stays the same for the life of the library.
bool DiagnosticsWanted();
