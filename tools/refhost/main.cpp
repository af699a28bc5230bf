// velmora-host: applies a filter plug-in to a PNG, the way an image editor does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include "BatchRun.h"
#include "DialogScript.h"
#include "HostQuirks.h"
#include "ParamsCommand.h"
#include "RefHost.h"

namespace {
// Prints the option list to standard output, followed by the host habit options and the batch and
// --print-params forms.
void Usage() {
    std::puts(
        "usage: velmora-host PLUGIN.8bf INPUT.png OUTPUT.png [options]\n"
        "  INPUT is RGBA (4 planes) or RGB (3 planes)\n"
        "  --mask FILE.png         selection mask, 8-bit grey, 255 selected\n"
        "  --filter-rect L,T,R,B   the filter rectangle (default: the whole image)\n"
        "  --parameters            call the Parameters selector first\n"
        "  --params-file FILE      keep the parameter record in FILE between runs\n"
        "  --answer ok|cancel|none answer the plug-in's dialogs (default ok)\n"
        "  --delay MS              wait before answering (default 50)\n"
        "  --screenshot FILE.png   save the first dialog as it shows\n"
        "  --script FILE           play the user actions in FILE on the plug-in's dialog\n"
        "                          (see DialogScript.h); its ok or cancel answers it.\n"
        "                          Sets VELMORA_DIAGNOSTICS=1, so that bench can report\n"
        "                          the parts of a navigation step\n"
        "  --abort-after N         the abort test answers true from its N-th call\n"
        "  --fail-advance-after N[:CODE]  advanceState fails after N calls (default memFullErr)\n"
        "  --no-error-string       offer no errorString buffer\n"
        "  --no-sampling           a host that cannot sample (samplingSupport 0): the rates\n"
        "                          are left 0 and ignored, and every request is served at\n"
        "                          full resolution for the same rectangle numbers\n"
        "  --new-fails             newProc answers null\n"
        "  --zero-handle-size      getSizeProc answers 0, as some hosts do\n"
        "  --misaligned-stack      x86: call the entry with esp at 4 (mod 16)\n"
        "  --time                  print how long the selectors took (PNG reading and\n"
        "                          writing are outside the timed part), and how long\n"
        "                          from the dialog's answer to the end of Finish\n"
        "  --repeat N              run the filter N times in this process, as a host that\n"
        "                          keeps the library loaded: the same input and record each\n"
        "                          time, every run a whole selector sequence with the dialog\n"
        "                          answered. Sets VELMORA_DIAGNOSTICS=1 for the library and\n"
        "                          prints, before run 1, after run 1 and after run N:\n"
        "                            repeat <when>: handles=H locks=L parameters=P owners: ...\n"
        "                          H: handles made through the host's procedures and not\n"
        "                          disposed, besides the parameter record (P: 1 if held);\n"
        "                          L: locks not given back; owners: the library's live\n"
        "                          counts from VELMORA_LIVE_OWNERS, or \"not reported\"\n"
        "  --rss-handshake         at each of those three points also print\n"
        "                            rss-point before|first|last\n"
        "                          and wait for a line on standard input, so that the\n"
        "                          program that started us can read VmRSS from\n"
        "                          /proc/PID/status of our Linux process (under Wine the\n"
        "                          process's own memory counters answer 0)\n"
        "  --list-catalogue        after the run, print the picture catalogue and the help\n"
        "                          file as the library found them beside itself at Start:\n"
        "                            catalogue: Category/Group: N   (one line per group)\n"
        "                            help file: PATH (found|missing)\n"
        "                          Sets VELMORA_DIAGNOSTICS=1 for the library");
    std::puts(QuirkUsage());
    std::puts(
        "\n"
        "velmora-host PLUGIN.8bf --batch --out-dir DIR [--params-file FILE] [--set NAME=VALUE]...\n"
        "             [--jobs N] [--overwrite] [host habits] INPUT.png|FOLDER...\n"
        "  applies the same settings to every file (see BatchRun.h); exit 1 when a file failed\n"
        "velmora-host --print-params [FILE] [--set NAME=VALUE]... [--save OUT]\n"
        "  prints (and with --save writes) a settings file, the defaults without FILE");
}

// False only when the file cannot be opened; an empty file gives an empty vector and true.
bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The plug-in's live owner counts ("gdi=0 dc=0 ..."), which it publishes in
// the process environment after every selector when diagnostics are on.
std::string OwnerCounts() {
    char value[1024] = {};
    const DWORD n = GetEnvironmentVariableA("VELMORA_LIVE_OWNERS", value, sizeof value);
    // A result of sizeof value or more means the value did not fit; it is then treated like an
    // absent value.
    if (n == 0 || n >= sizeof value) return "not reported";
    return value;
}

// The parameter record's handle is counted apart: with 3 live handles, one of them the record, the
// line shows handles=2 parameters=1.
void ReportHeld(const char* when, RefHost& host) {
    HostHandles& handles = host.Handles();
    const ps::Handle params = host.Record().parameters;
    const int kept = params && handles.Owns(params) ? 1 : 0;
    std::printf("repeat %s: handles=%d locks=%d parameters=%d owners: %s\n", when,
                handles.LiveCount() - kept, handles.HeldLocks(), kept, OwnerCounts().c_str());
    std::fflush(stdout);
}

// The environment variable the library published, or empty.
std::string Published(const char* name) {
    // 32768 characters hold the largest value Windows lets an environment variable have.
    std::vector<char> value(32768);
    const DWORD n = GetEnvironmentVariableA(name, value.data(), DWORD(value.size()));
    return n == 0 || n >= value.size() ? std::string() : std::string(value.data(), n);
}

// What Start found beside the library (see --list-catalogue).
void ListCatalogue() {
    const std::string catalogue = Published("VELMORA_CATALOGUE");
    // An empty value prints one "not reported" line and the loop below does not run.
    if (catalogue.empty()) std::printf("catalogue: not reported\n");
    std::size_t start = 0;
    // Each newline-separated piece gets its own "catalogue:" line; "A\nB\n" gives two lines, as a
    // trailing newline leaves no empty piece.
    while (start < catalogue.size()) {
        std::size_t end = catalogue.find('\n', start);
        if (end == std::string::npos) end = catalogue.size();
        std::printf("catalogue: %s\n", catalogue.substr(start, end - start).c_str());
        start = end + 1;
    }
    const std::string help = Published("VELMORA_HELP_FILE");
    if (help.empty()) {
        std::printf("help file: not reported\n");
        return;
    }
    const DWORD attributes = GetFileAttributesA(help.c_str());
    // A directory at that path counts as missing.
    const bool found =
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    std::printf("help file: %s (%s)\n", help.c_str(), found ? "found" : "missing");
}

// Blocks until the parent writes a line; end of input only prints a warning and the run goes on.
void Handshake(bool wanted, const char* point) {
    if (!wanted) return;
    std::printf("rss-point %s\n", point);
    std::fflush(stdout);
    char line[64];
    if (!std::fgets(line, sizeof line, stdin))
        std::fprintf(stderr, "velmora-host: no answer at %s\n", point);
}

// Success means the stream was still good after the write.
bool WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    // Modes are told apart by position: --print-params as the first argument, or --batch as the
    // second after the plug-in.
    if (argc >= 2 && std::strcmp(argv[1], "--print-params") == 0)
        return RunParamsCommand(argc, argv);
    if (argc >= 3 && std::strcmp(argv[2], "--batch") == 0) return RunBatch(argc, argv);
    if (argc < 4) {
        Usage();
        return 2;
    }
    const std::string pluginPath = argv[1], inputPath = argv[2], outputPath = argv[3];
    HostOptions options;
    DialogResponder::Options dialogs;
    DialogScript script;
    std::string maskPath, paramsFile;
    bool zeroSize = false, newFails = false, timed = false, handshake = false;
    bool listCatalogue = false;
    int repeat = 0;  // 0: one run, no report
    // Options start after the three positional paths.
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        // A missing value ends the program at once with exit code 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--mask")
            maskPath = next();
        else if (a == "--filter-rect") {
            int l, t, r, b;
            // Each corner must fit the host's 16-bit coordinates; nothing checks that right
            // exceeds left or bottom exceeds top.
            if (std::sscanf(next().c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4 ||
                std::min({l, t, r, b}) < -32768 || std::max({l, t, r, b}) > 32767) {
                std::fprintf(stderr, "--filter-rect wants L,T,R,B\n");
                return 2;
            }
            options.hasFilterRect = true;
            // Given as L,T,R,B, the braces list them as top, left, bottom, right: "10,20,110,220"
            // gives {20, 10, 220, 110}.
            options.filterRect = {ps::int16(t), ps::int16(l), ps::int16(b), ps::int16(r)};
        } else if (a == "--parameters")
            options.runParameters = true;
        else if (a == "--params-file")
            paramsFile = next();
        else if (a == "--answer") {
            const std::string v = next();
            // Any value other than "cancel" or "none", a misspelling included, answers Ok.
            dialogs.answer = v == "cancel" ? DialogResponder::Answer::Cancel
                             : v == "none" ? DialogResponder::Answer::None
                                           : DialogResponder::Answer::Ok;
        } else if (a == "--delay")
            dialogs.delayMs = std::atoi(next().c_str());
        else if (a == "--screenshot")
            dialogs.screenshotPath = next();
        else if (a == "--script") {
            std::string error;
            if (!script.Load(next(), error)) {
                std::fprintf(stderr, "velmora-host: %s\n", error.c_str());
                return 2;
            }
            // The responder holds a pointer to `script`, which lives until main returns.
            dialogs.script = &script;
        } else if (a == "--abort-after")
            options.abortAfterTiles = std::atoi(next().c_str());
        else if (a == "--fail-advance-after") {
            const std::string v = next();
            // atoi stops at the colon, so "5:-1" gives 5 calls and code -1; without a colon only
            // the count changes.
            options.failAdvanceAfter = std::atoi(v.c_str());
            const auto colon = v.find(':');
            if (colon != std::string::npos)
                options.failAdvanceCode = ps::OSErr(std::atoi(v.c_str() + colon + 1));
        } else if (a == "--no-error-string")
            options.noErrorString = true;
        else if (a == "--no-sampling")
            options.noSampling = true;
        else if (a == "--new-fails")
            newFails = true;
        else if (a == "--zero-handle-size")
            zeroSize = true;
        else if (a == "--misaligned-stack")
            options.misalignedStack = true;
        else if (a == "--time")
            timed = true;
        else if (a == "--repeat") {
            repeat = std::atoi(next().c_str());
            if (repeat < 1) {
                std::fprintf(stderr, "--repeat wants a count of 1 or more\n");
                return 2;
            }
        } else if (a == "--rss-handshake")
            handshake = true;
        else if (a == "--list-catalogue")
            listCatalogue = true;
        else if (ParseQuirkOption(a, options))
            continue;
        else {
            // Reached when ParseQuirkOption did not take the option either.
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }

    // A value left in the environment must not pass for the library's report.
    SetEnvironmentVariableA("VELMORA_LIVE_OWNERS", nullptr);
    // Cleared like the owner counts, so that --list-catalogue reports only what this run's library
    // published.
    SetEnvironmentVariableA("VELMORA_CATALOGUE", nullptr);
    SetEnvironmentVariableA("VELMORA_HELP_FILE", nullptr);
    if (repeat > 0 || dialogs.script || listCatalogue)
        SetEnvironmentVariableA("VELMORA_DIAGNOSTICS", "1");  // read at load
    // Reports are printed only when --repeat is given, even as --repeat 1.
    const bool reporting = repeat > 0;
    if (repeat == 0) repeat = 1;

    std::string error;
    PluginModule plugin;
    // Failures from here on exit with 1, while usage errors exit with 2.
    if (!plugin.Load(pluginPath, error)) {
        std::fprintf(stderr, "velmora-host: %s\n", error.c_str());
        return 1;
    }
    HostImage image;
    if (!ReadPng(inputPath, 0, image, error)) {
        std::fprintf(stderr, "velmora-host: %s: %s\n", inputPath.c_str(), error.c_str());
        return 1;
    }
    // The host interface counts in 16 bits.
    if (image.width > 32767 || image.height > 32767) {
        std::fprintf(stderr, "velmora-host: images are limited to 32767 pixels a side\n");
        return 1;
    }
    // Only a repeated run needs the untouched input, as runs after the first start from it again;
    // a single run keeps no copy.
    const HostImage input = reporting ? image : HostImage{};
    RefHost host(plugin, std::move(image), options, dialogs);
    // Set before any selector runs, so the first handle request already sees them.
    host.Handles().reportZeroSize = zeroSize;
    host.Handles().failNew = newFails;
    if (!maskPath.empty()) {
        HostImage mask;
        if (!ReadPng(maskPath, 1, mask, error)) {
            std::fprintf(stderr, "velmora-host: %s: %s\n", maskPath.c_str(), error.c_str());
            return 1;
        }
        if (mask.width != host.Image().width || mask.height != host.Image().height) {
            std::fprintf(stderr, "velmora-host: the mask is not the size of the image\n");
            return 1;
        }
        host.SetMask(std::move(mask));
    }
    std::vector<char> stored;
    // A missing or empty parameter file is not an error; the host then keeps its fresh record.
    if (!paramsFile.empty() && ReadFile(paramsFile, stored) && !stored.empty())
        host.RestoreParameters(stored);

    if (reporting) ReportHeld("before", host);
    Handshake(handshake, "before");
    ps::OSErr result = ps::noErr;
    int succeeded = 0;
    double seconds = 0, afterAnswer = 0;
    for (int run = 1; run <= repeat; ++run) {
        if (run > 1) host.ReplaceImage(input);
        // Cleared before each run so that a report shows what this run published, not an earlier
        // one.
        SetEnvironmentVariableA("VELMORA_LIVE_OWNERS", nullptr);  // this run's report only
        const auto started = std::chrono::steady_clock::now();
        result = host.Run();
        const auto ended = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(ended - started).count();
        // Only an answer given during this run counts: started at 0 s, answered at 1.2 s and ended
        // at 1.5 s adds 0.3 s.
        const auto answered = host.Dialogs().LastAnswerTime();
        if (answered > started)
            afterAnswer += std::chrono::duration<double>(ended - answered).count();
        succeeded += result == ps::noErr;
        // With --repeat 1 the first and last reports both come after run 1.
        if (reporting && run == 1) {
            ReportHeld("after run 1", host);
            Handshake(handshake, "first");
        }
    }
    if (reporting) {
        const std::string when = "after run " + std::to_string(repeat);
        ReportHeld(when.c_str(), host);
        Handshake(handshake, "last");
        std::printf("runs: %d of %d ended with noErr\n", succeeded, repeat);
    }

    // Every dialog the responder saw is listed, whether or not the runs succeeded.
    for (const auto& seen : host.Dialogs().SeenWindows())
        std::printf("dialog: \"%s\"%s%s\n", seen.title.c_str(), seen.text.empty() ? "" : ": ",
                    seen.text.c_str());
    for (const auto& line : host.Dialogs().ScriptReport()) std::printf("%s\n", line.c_str());
    if (dialogs.script && !host.Dialogs().ScriptPlayed())
        std::printf("script: not played (no dialog was shown)\n");
    if (!dialogs.screenshotPath.empty()) {
        if (host.Dialogs().ScreenshotSaved())
            std::printf("screenshot: %s\n", dialogs.screenshotPath.c_str());
        else
            std::printf("screenshot: none (%s)\n", host.Dialogs().screenshotError.empty()
                                                       ? "no dialog was shown"
                                                       : host.Dialogs().screenshotError.c_str());
    }
    if (listCatalogue) ListCatalogue();
    std::printf("result: %d (%s)\n", result, ResultName(result).c_str());
    if (timed) {
        const ps::Rect& r = host.Record().filterRect;
        // Throughput counts the filter rectangle once per run: a 1000 by 1000 rectangle, 2 runs
        // and 0.5 s give 4.0 Mpx/s.
        const double pixels = double(r.right - r.left) * double(r.bottom - r.top);
        std::printf("selectors: %.1f ms, %.1f Mpx/s over the filter rectangle\n", seconds * 1e3,
                    pixels * repeat / seconds / 1e6);
        if (afterAnswer > 0)
            std::printf("from the dialog's answer to the end of Finish: %.1f ms, %.1f Mpx/s\n",
                        afterAnswer * 1e3, pixels * repeat / afterAnswer / 1e6);
    }
    if (result == ps::errReportString) std::printf("error string: %s\n", host.ErrorText().c_str());
    if (!host.lastRequestError.empty())
        std::printf("refused request: %s\n", host.lastRequestError.c_str());

    // Saved only when the record holds a parameter handle; a write failure warns but does not
    // change the exit code.
    if (!paramsFile.empty() && host.Record().parameters &&
        !WriteFile(paramsFile, host.ParameterBytes()))
        std::fprintf(stderr, "velmora-host: cannot write %s\n", paramsFile.c_str());
    // The output image is written even when a run failed.
    if (!WritePng(outputPath, host.Image(), error)) {
        std::fprintf(stderr, "velmora-host: %s: %s\n", outputPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("output: %s\n", outputPath.c_str());
    // Exit 3 when any run ended with a result other than noErr.
    return succeeded == repeat ? 0 : 3;
}
