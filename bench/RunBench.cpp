// The whole filter run natively, through the host simulation the tests use,
// on an 8192 x 8192 RGBA layer with the default blend (with and without a
// selection), split into its parts: the host's side of advanceState (copying
// each tile into its input and output buffers and the last one back), the
// blend of each tile, the abort and progress calls, and the rest (Prepare,
// Start and the framework). Each part is given as a share of the run, and the
// run's rate as a share of the kernel's rate over the same tiles.
//   velmora_run_bench [runs]
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ConfirmDialog.h"
#include "InProcessHost.h"
#include "VexaPlugin.h"

namespace {
// The thread's processor time: other work on a shared machine does not count.
double Now() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Parts {
    double advance = 0, render = 0, abort = 0, progress = 0;
};
Parts parts;

ps::AdvanceStateProc hostAdvance;
ps::TestAbortProc hostAbort;
ps::ProgressProc hostProgress;

ps::OSErr PS_CALLBACK TimedAdvance() {
    const double t = Now();
    const ps::OSErr e = hostAdvance();
    parts.advance += Now() - t;
    return e;
}
ps::Boolean PS_CALLBACK TimedAbort() {
    const double t = Now();
    const ps::Boolean b = hostAbort();
    parts.abort += Now() - t;
    return b;
}
void PS_CALLBACK TimedProgress(ps::int32 done, ps::int32 total) {
    const double t = Now();
    hostProgress(done, total);
    parts.progress += Now() - t;
}

class TimedPlugin : public VexaPlugin {
public:
    TimedPlugin() : VexaPlugin(ConfirmDialog) {}
    void RenderTile(const PixelBlock& s, const PixelBlock& d, const TQRect& area) override {
        const double t = Now();
        VexaPlugin::RenderTile(s, d, area);
        parts.render += Now() - t;
    }
    void RenderTileMasked(const PixelBlock& s, const PixelBlock& d, const MaskBlock& m,
                          const TQRect& area) override {
        const double t = Now();
        VexaPlugin::RenderTileMasked(s, d, m, area);
        parts.render += Now() - t;
    }
};

// The host with its callbacks wrapped in timers before each selector.
class TimedHost : public InProcessHost {
public:
    using InProcessHost::InProcessHost;

protected:
    void Invoke(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) override {
        ps::FilterRecord& r = Record();
        if (r.advanceState != &TimedAdvance) {
            hostAdvance = r.advanceState;
            hostAbort = r.abortProc;
            hostProgress = r.progressProc;
            r.advanceState = &TimedAdvance;
            r.abortProc = &TimedAbort;
            r.progressProc = &TimedProgress;
        }
        InProcessHost::Invoke(selector, record, data, result);
    }
};

constexpr int kSize = 8192;

void RunOnce(bool masked) {
    HostImage image{kSize, kSize, 4, {}};
    image.pixels.assign(std::size_t(kSize) * kSize * 4, 0);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = std::uint8_t(i * 7);
    TimedPlugin plugin;
    TimedHost host(plugin, std::move(image));
    if (masked) {
        HostImage mask{kSize, kSize, 1, {}};
        mask.pixels.assign(std::size_t(kSize) * kSize, 0);
        for (int y = kSize / 8; y < kSize * 7 / 8; ++y)
            for (int x = kSize / 8; x < kSize * 7 / 8; ++x)
                mask.pixels[std::size_t(y) * kSize + x] = 255;
        host.SetMask(std::move(mask));
    }
    parts = {};
    const double t0 = Now();
    const ps::OSErr result = host.Run();
    const double total = Now() - t0;
    const double rest = total - parts.advance - parts.render - parts.abort - parts.progress;
    std::printf(
        "%-9s result %d  run %.0f ms  shares: host advanceState %.3f, blend %.3f, "
        "abort %.4f, progress %.4f, rest %.3f  run rate / blend rate %.3f\n",
        masked ? "masked" : "unmasked", result, total * 1e3, parts.advance / total,
        parts.render / total, parts.abort / total, parts.progress / total, rest / total,
        parts.render / total);
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int i = 0; i < runs; ++i) {
        RunOnce(false);
        RunOnce(true);
    }
    return 0;
}
