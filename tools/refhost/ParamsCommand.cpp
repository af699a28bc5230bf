/*
 * Runs the --print-params mode: it starts from the filter's defaults, replaces them with a
 * settings file's bytes when one is named, applies each --set assignment in command-line order,
 * prints every field, and writes the record to the --save file when one is asked for. Any failure
 * prints a message and stops with exit code 2.
 */
#include "ParamsCommand.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ParameterText.h"

namespace {
// Every failure of this mode prints one prefixed line and returns exit code 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "velmora-host: %s\n", message.c_str());
    return 2;
}
}  // namespace

int RunParamsCommand(int argc, char** argv) {
    std::string file, save, error;
    std::vector<std::string> assignments;
    // Starts at index 2, after the mode's own name in argv[1].
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Checked before either option takes its value, so a trailing "--set" fails instead of
        // reading past argv.
        if ((a == "--set" || a == "--save") && i + 1 >= argc) return Fail(a + " needs a value");
        if (a == "--set")
            assignments.push_back(argv[++i]);
        else if (a == "--save")
            save = argv[++i];
        else if (a.rfind("--", 0) == 0 || !file.empty())
            return Fail(
                "usage: velmora-host --print-params [FILE] [--set NAME=VALUE]... "
                "[--save OUT]");
        else
            file = a;
    }
    BlendParameters p;
    // Zeroing first means bytes that SetDefaultParameters does not set, padding included, are zero
    // in a saved file.
    std::memset(&p, 0, sizeof p);
    SetDefaultParameters(p);
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return Fail("cannot read " + file);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
        // A file replaces the defaults wholesale; it must be exactly the record's size.
        if (!ParametersFromBytes(bytes, p, error)) return Fail(file + ": " + error);
    }
    // The first bad assignment stops the run: later ones are not applied and nothing is printed or
    // saved.
    for (const std::string& assignment : assignments)
        if (!SetParameter(p, assignment, error)) return Fail("--set " + error);
    std::fputs(FormatParameters(p).c_str(), stdout);
    if (!save.empty()) {
        const std::vector<char> bytes = ParametersToBytes(p);
        std::ofstream out(save, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open or write shows in the stream's state; the fields have already been printed
        // by then.
        if (!out) return Fail("cannot write " + save);
    }
    return 0;
}
