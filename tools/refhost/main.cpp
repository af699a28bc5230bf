// velmora-host: applies a filter plug-in to a PNG, the way an image editor does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "RefHost.h"

namespace {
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
        "  --abort-after N         the abort test answers true from its N-th call\n"
        "  --fail-advance-after N[:CODE]  advanceState fails after N calls (default memFullErr)\n"
        "  --no-error-string       offer no errorString buffer\n"
        "  --new-fails             newProc answers null\n"
        "  --zero-handle-size      getSizeProc answers 0, as some hosts do\n"
        "  --misaligned-stack      x86: call the entry with an 8-byte aligned stack\n"
        "  --time                  print how long the selectors took (PNG reading and\n"
        "                          writing are outside the timed part)");
}

bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        Usage();
        return 2;
    }
    const std::string pluginPath = argv[1], inputPath = argv[2], outputPath = argv[3];
    HostOptions options;
    DialogResponder::Options dialogs;
    std::string maskPath, paramsFile;
    bool zeroSize = false, newFails = false, timed = false;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--mask") maskPath = next();
        else if (a == "--filter-rect") {
            int l, t, r, b;
            if (std::sscanf(next().c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4 ||
                std::min({l, t, r, b}) < -32768 || std::max({l, t, r, b}) > 32767) {
                std::fprintf(stderr, "--filter-rect wants L,T,R,B\n");
                return 2;
            }
            options.hasFilterRect = true;
            options.filterRect = {ps::int16(t), ps::int16(l), ps::int16(b), ps::int16(r)};
        } else if (a == "--parameters") options.runParameters = true;
        else if (a == "--params-file") paramsFile = next();
        else if (a == "--answer") {
            const std::string v = next();
            dialogs.answer = v == "cancel" ? DialogResponder::Answer::Cancel
                                    : v == "none" ? DialogResponder::Answer::None
                                                  : DialogResponder::Answer::Ok;
        } else if (a == "--delay") dialogs.delayMs = std::atoi(next().c_str());
        else if (a == "--screenshot") dialogs.screenshotPath = next();
        else if (a == "--abort-after") options.abortAfterTiles = std::atoi(next().c_str());
        else if (a == "--fail-advance-after") {
            const std::string v = next();
            options.failAdvanceAfter = std::atoi(v.c_str());
            const auto colon = v.find(':');
            if (colon != std::string::npos)
                options.failAdvanceCode = ps::OSErr(std::atoi(v.c_str() + colon + 1));
        } else if (a == "--no-error-string") options.noErrorString = true;
        else if (a == "--new-fails") newFails = true;
        else if (a == "--zero-handle-size") zeroSize = true;
        else if (a == "--misaligned-stack") options.misalignedStack = true;
        else if (a == "--time") timed = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }

    std::string error;
    PluginModule plugin;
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
    RefHost host(plugin, std::move(image), options, dialogs);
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
    if (!paramsFile.empty() && ReadFile(paramsFile, stored) && !stored.empty())
        host.RestoreParameters(stored);

    const auto started = std::chrono::steady_clock::now();
    const ps::OSErr result = host.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    for (const auto& seen : host.Dialogs().SeenWindows())
        std::printf("dialog: \"%s\"%s%s\n", seen.title.c_str(), seen.text.empty() ? "" : ": ",
                    seen.text.c_str());
    if (!dialogs.screenshotPath.empty()) {
        if (host.Dialogs().ScreenshotSaved())
            std::printf("screenshot: %s\n", dialogs.screenshotPath.c_str());
        else
            std::printf("screenshot: none (%s)\n", host.Dialogs().screenshotError.empty()
                                                       ? "no dialog was shown"
                                                       : host.Dialogs().screenshotError.c_str());
    }
    std::printf("result: %d (%s)\n", result, ResultName(result).c_str());
    if (timed) {
        const ps::Rect& r = host.Record().filterRect;
        const double pixels = double(r.right - r.left) * double(r.bottom - r.top);
        std::printf("selectors: %.1f ms, %.1f Mpx/s over the filter rectangle\n", seconds * 1e3,
                    pixels / seconds / 1e6);
    }
    if (result == ps::errReportString) std::printf("error string: %s\n", host.ErrorText().c_str());
    if (!host.lastRequestError.empty())
        std::printf("refused request: %s\n", host.lastRequestError.c_str());

    if (!paramsFile.empty() && host.Record().parameters &&
        !WriteFile(paramsFile, host.ParameterBytes()))
        std::fprintf(stderr, "velmora-host: cannot write %s\n", paramsFile.c_str());
    if (!WritePng(outputPath, host.Image(), error)) {
        std::fprintf(stderr, "velmora-host: %s: %s\n", outputPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("output: %s\n", outputPath.c_str());
    return result == ps::noErr ? 0 : 3;
}
