// A whole filter run in the reference host with its dialog played by a script
// of real input: what the tests of the dialog read back afterwards (the
// run's result, the stored record, the output image and what the script
// reported).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BlendParameters.h"
#include "DialogScript.h"
#include "RefHost.h"

struct ScriptedRun {
    ps::OSErr result = 0;
    BlendParameters params{};
    HostImage output;
    std::vector<std::string> report;
};

// Plays `scriptText` on the dialog of a run over `image`, from the stored
// record `stored` when given (else from the run's own parameters), with the
// selection `mask` when given.
inline ScriptedRun PlayScriptedRun(PluginModule& plugin, const HostImage& image,
                                   const std::string& scriptText,
                                   const BlendParameters* stored = nullptr,
                                   const HostImage* mask = nullptr) {
    ScriptedRun run;
    DialogScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(scriptText, error)) << error;
    HostOptions options;
    options.runParameters = stored == nullptr;
    DialogResponder::Options dialogs;
    dialogs.delayMs = 20;
    dialogs.script = &script;
    RefHost host(plugin, image, options, dialogs);
    if (mask) host.SetMask(*mask);
    if (stored) {
        const auto* bytes = reinterpret_cast<const char*>(stored);
        host.RestoreParameters(std::vector<char>(bytes, bytes + sizeof *stored));
    }
    run.result = host.Run();
    run.report = host.Dialogs().ScriptReport();
    const std::vector<char> bytes = host.ParameterBytes();
    EXPECT_EQ(bytes.size(), sizeof(BlendParameters));
    if (bytes.size() == sizeof(BlendParameters))
        std::memcpy(&run.params, bytes.data(), sizeof run.params);
    run.output = host.Image();
    return run;
}
