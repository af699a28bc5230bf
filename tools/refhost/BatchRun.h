// BatchRun: velmora-host's --batch mode, the same settings applied to many
// PNG files, each written under the same name into an output folder.
//
//   velmora-host PLUGIN.8bf --batch --out-dir DIR [--params-file FILE]
//                [--set NAME=VALUE]... [--jobs N] [--overwrite] [host habits] INPUT...
//
// An INPUT is a PNG file or a folder (its *.png files, in name order). The
// dialog is answered OK at once. Every file gets one progress line; a file
// that fails is named with the reason and the batch goes on. No input and no
// existing file is replaced without --overwrite. With --jobs N the list is
// shared among N child processes of this program (one plug-in instance each).
//
// --no-filter reads and writes every file as the batch does but leaves the
// plug-in out: the cost of the files alone, for benchmarks.
//
// Exit codes: 0 every file written, 1 some file failed, 2 nothing was run
// (bad options, unreadable settings, the plug-in does not load).
#pragma once

// argv[1] is the plug-in, argv[2] "--batch".
int RunBatch(int argc, char** argv);
