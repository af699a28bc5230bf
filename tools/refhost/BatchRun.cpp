/*
 * Runs a plug-in filter over many PNG files. RunBatch reads the options and builds one settings
 * record: the defaults, then any params file, then each --set. In worker mode (--batch-child) it
 * runs the lines of a list file and prints one report line for each. Otherwise Plan expands the
 * inputs and finds the files that must not run. The rest run one after another in this process, or
 * are split among copies of this executable that read their list and settings from temporary
 * files. Progress prints one line per file and a summary, and the exit code is 0 only when no file
 * failed.
 */
#include "BatchRun.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BatchWorkers.h"
#include "HostQuirks.h"
#include "ParameterText.h"
#include "RefHost.h"

namespace {
// The largest count --jobs accepts.
constexpr int kMaxJobs = 32;
// The dialog is answered as soon as it shows.
constexpr int kAnswerDelayMs = 5;

// One input file or folder and where its result goes. output stays empty for a refused empty
// folder.
struct Item {
    std::string input, output, name;
    std::string refusal;  // why the file is not run; empty when it is
};

// habits are the options passed through unchanged to each worker's command line.
struct BatchOptions {
    std::string pluginPath, outDir, paramsFile, childList;
    std::vector<std::string> assignments, inputs, habits;
    int jobs = 1;
    bool overwrite = false;
    bool noFilter = false;  // read and write only: the cost of the files themselves
    HostOptions host;
};

// "C:\in/a.png" gives "a.png"; a path with no separator comes back whole.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The full path in one spelling, to compare paths as the file system does.
std::string PathKey(const std::string& path) {
    // When GetFullPathNameA fails, or the full path does not fit, the key falls back to the path
    // as given.
    char full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    std::string key = n > 0 && n < sizeof full ? std::string(full, n) : path;
    // Lower case with backslashes, so "C:/In/A.PNG" and "c:\in\a.png" give one key.
    for (char& c : key) c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// A name in a folder, with the separator the folder is written with, so a
// Unix-style path (which Wine takes too) stays one.
std::string Join(const std::string& folder, const std::string& name) {
    // "out/x" with "a.png" gives "out/x/a.png", "out" gives "out\a.png", and "out\" gives
    // "out\a.png".
    const char last = folder.empty() ? '\0' : folder.back();
    if (last == '/' || last == '\\') return folder + name;
    const bool unix =
        folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
    return folder + (unix ? "/" : "\\") + name;
}

bool IsFolder(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The *.png files of a folder, in name order.
std::vector<std::string> FolderPngs(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*.png").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    for (std::string& n : names) n = Join(folder, n);
    return names;
}

// Inputs expanded, each with its output path and, for a file that must not
// run, the reason.
std::vector<Item> Plan(const BatchOptions& o) {
    // Works in two passes. The first expands inputs and drops repeated paths; the second gives
    // each runnable item its output and refuses it when that clashes.
    std::vector<Item> items;
    std::map<std::string, std::string> inputs, outputs;  // path key -> input
    // A file named twice (alone and through its folder) is run once.
    auto add = [&](const std::string& file) {
        // emplace fails on a key already seen, so the first spelling of a file is the one kept.
        if (inputs.emplace(PathKey(file), file).second)
            items.push_back({file, "", BaseName(file), ""});
    };
    for (const std::string& in : o.inputs) {
        if (!IsFolder(in)) {
            add(in);
            continue;
        }
        const std::vector<std::string> files = FolderPngs(in);
        // An empty folder becomes a refused item of its own, so it shows in the count as a
        // failure.
        if (files.empty()) items.push_back({in, "", BaseName(in), "the folder has no .png files"});
        for (const std::string& f : files) add(f);
    }
    // The checks run in this order: an output taken by an earlier item, an output that is one of
    // the inputs, and an existing file. For inputs a/x.png and b/x.png, both go to out\x.png, and
    // the second is refused as "same output as a/x.png".
    for (Item& item : items) {
        if (!item.refusal.empty()) continue;
        item.output = Join(o.outDir, item.name);
        const std::string key = PathKey(item.output);
        const auto input = inputs.find(key);
        const auto earlier = outputs.find(key);
        if (earlier != outputs.end())
            item.refusal = "same output as " + earlier->second + " (" + item.output + ")";
        else if (!o.overwrite && input != inputs.end())
            item.refusal =
                "the output would replace the input " + input->second + " (--overwrite allows it)";
        else if (!o.overwrite && Exists(item.output))
            item.refusal = item.output + " exists (--overwrite replaces it)";
        // Recorded for refused items too. emplace keeps the first, so a third clash still names
        // the first input.
        outputs.emplace(key, item.input);
    }
    return items;
}

// Builds the failure reason from the result's name, the plug-in's error text when it reported a
// string, any text its dialogs showed, and the last refused host request.
std::string FailureText(RefHost& host, ps::OSErr result) {
    std::string text = "the filter ended with " + ResultName(result);
    if (result == ps::errReportString && !host.ErrorText().empty()) text += ": " + host.ErrorText();
    for (const auto& seen : host.Dialogs().SeenWindows())
        if (!seen.text.empty()) text += " (it said: " + seen.text + ")";
    if (!host.lastRequestError.empty()) text += " (refused request: " + host.lastRequestError + ")";
    return text;
}

// Runs the filter on one file and writes the output beside a temporary
// name first, so a failed write leaves no half file under the output's name.
WorkerReport RunOne(PluginModule& plugin, const std::vector<char>& settings, const BatchOptions& o,
                    const Item& item) {
    WorkerReport r;
    const auto started = std::chrono::steady_clock::now();
    auto finish = [&](bool ok, std::string reason) {
        r.ok = ok;
        r.reason = std::move(reason);
        // The time covers reading, filtering and writing.
        r.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return r;
    };
    HostImage image;
    std::string error;
    if (!ReadPng(item.input, 0, image, error)) return finish(false, error);
    // Larger images are refused before the filter runs.
    if (image.width > 32767 || image.height > 32767)
        return finish(false, "images are limited to 32767 pixels a side");
    auto write = [&](const HostImage& result) {
        // Written under a .part name and then moved over the output, replacing any old file. On
        // either failure the part file is deleted.
        const std::string part = item.output + ".part";
        if (!WritePng(part, result, error)) {
            DeleteFileA(part.c_str());
            return finish(false, "cannot write " + part + ": " + error);
        }
        if (!MoveFileExA(part.c_str(), item.output.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            DeleteFileA(part.c_str());
            return finish(false, "cannot write " + item.output);
        }
        return finish(true, "");
    };
    // Writes the image back unfiltered, so the time is only the cost of reading and writing.
    if (o.noFilter) return write(image);
    DialogResponder::Options dialogs;
    // Any dialog the filter shows is answered OK after kAnswerDelayMs.
    dialogs.answer = DialogResponder::Answer::Ok;
    dialogs.delayMs = kAnswerDelayMs;
    RefHost host(plugin, std::move(image), o.host, dialogs);
    // The settings are restored before Run, so each file runs with the same record.
    host.RestoreParameters(settings);
    const ps::OSErr result = host.Run();
    if (result != ps::noErr) return finish(false, FailureText(host, result));
    return write(host.Image());
}

// Prints one progress line per file, with the count and the time left
// estimated from the wall-clock rate so far (which counts every job).
class Progress {
public:
    explicit Progress(int total) : total_(total), started_(std::chrono::steady_clock::now()) {}

    // Refused items count as done and failed too. The estimate is elapsed / done × (total − done):
    // 4 of 10 done in 20 s gives 5 s each, so 30 s left.
    void Report(const Item& item, const WorkerReport& r) {
        ++done_;
        failed_ += !r.ok;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        if (!r.ok) {
            std::printf("[%d/%d] %s FAILED: %s\n", done_, total_, item.input.c_str(),
                        r.reason.c_str());
        } else if (done_ < total_) {
            const double left = elapsed / done_ * (total_ - done_);
            std::printf("[%d/%d] %s ok %.2f s, about %.0f s left\n", done_, total_,
                        item.name.c_str(), r.seconds, std::ceil(left));
        } else {
            std::printf("[%d/%d] %s ok %.2f s\n", done_, total_, item.name.c_str(), r.seconds);
        }
        std::fflush(stdout);
    }

    int Failed() const { return failed_; }
    int Done() const { return done_; }
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }

private:
    int total_, done_ = 0, failed_ = 0;
    std::chrono::steady_clock::time_point started_;
};

// Reads the whole file; an empty file gives an empty vector and true.
bool ReadBytes(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// True only when the stream is still good after the write.
bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// GetTempFileNameA with 0 creates the empty file and returns its name. Any failure gives an empty
// string, which the callers check.
std::string TempFile(const std::string& prefix) {
    char folder[MAX_PATH], file[MAX_PATH];
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, prefix.c_str(), 0, file))
        return std::string();
    return file;
}

// Always returns exit code 2.
int Usage(const std::string& message) {
    std::fprintf(stderr,
                 "velmora-host: %s\n"
                 "usage: velmora-host PLUGIN.8bf --batch --out-dir DIR [--params-file FILE]\n"
                 "         [--set NAME=VALUE]... [--jobs N] [--overwrite] [host habits] INPUT...\n",
                 message.c_str());
    return 2;
}

// A worker: the files of its list file, each reported as one line.
int RunChild(PluginModule& plugin, const std::vector<char>& settings, const BatchOptions& o) {
    // Each line is "input<TAB>output", and a trailing CR is dropped for CRLF files. A line with no
    // tab gets an empty output. The index counts lines from 0 so that the parent can match each
    // report to its share.
    std::ifstream list(o.childList, std::ios::binary);
    if (!list) return Usage("cannot read " + o.childList);
    std::string line;
    bool allOk = true;
    for (int index = 0; std::getline(list, line); ++index) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto tab = line.find('\t');
        Item item{line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1), "",
                  ""};
        const WorkerReport r = RunOne(plugin, settings, o, item);
        allOk = allOk && r.ok;
        std::printf("%s\n", WorkerLine(index, r).c_str());
        std::fflush(stdout);
    }
    return allOk ? 0 : 1;
}

// Shares the runnable items among workers, round robin, and reports their
// lines as they come; a worker that ends early fails the files it left.
void RunParallel(const BatchOptions& o, const std::string& settingsFile,
                 const std::vector<const Item*>& runnable, Progress& progress) {
    // RunBatch calls this only with more than one job and more than one runnable file, so jobs is
    // at least 2 and the modulo below is safe.
    const int jobs = std::min<int>(o.jobs, int(runnable.size()));
    char self[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::vector<std::vector<const Item*>> shares;
    shares.resize(std::size_t(jobs));
    // Round robin: with 5 files and 2 jobs, worker 0 gets files 0, 2 and 4, and worker 1 gets 1
    // and 3.
    for (std::size_t k = 0; k < runnable.size(); ++k)
        shares[k % std::size_t(jobs)].push_back(runnable[k]);
    std::vector<std::string> lists;
    std::vector<std::vector<std::string>> commands;
    for (const auto& share : shares) {
        std::string text;
        for (const Item* item : share) text += item->input + "\t" + item->output + "\n";
        // Pushed even when empty, so lists stays aligned with shares by index.
        const std::string list = TempFile("vhl");
        lists.push_back(list);
        if (list.empty() || !WriteBytes(list, text)) {
            commands.push_back({});  // cannot start: every file of the share fails below
            continue;
        }
        // The same executable again. The plug-in path and --batch come first because RunBatch
        // reads the plug-in from argv[1] and its options from argv[3] on.
        std::vector<std::string> command{std::string(self, n), o.pluginPath, "--batch",
                                         "--batch-child",      list,         "--params-file",
                                         settingsFile};
        command.insert(command.end(), o.habits.begin(), o.habits.end());
        commands.push_back(command);
    }
    // Reports with an index out of range, or for a file already reported, are ignored, so each
    // file is counted once.
    std::vector<std::vector<bool>> reported(shares.size());
    for (std::size_t w = 0; w < shares.size(); ++w) reported[w].assign(shares[w].size(), false);
    const std::vector<int> codes =
        RunWorkers(commands, [&](int w, int index, const WorkerReport& r) {
            if (index < 0 || std::size_t(index) >= shares[std::size_t(w)].size() ||
                reported[std::size_t(w)][std::size_t(index)])
                return;
            reported[std::size_t(w)][std::size_t(index)] = true;
            progress.Report(*shares[std::size_t(w)][std::size_t(index)], r);
        });
    // Every file a worker did not report fails. Exit code -1 is taken to mean the worker never
    // started.
    for (std::size_t w = 0; w < shares.size(); ++w) {
        for (std::size_t k = 0; k < shares[w].size(); ++k)
            if (!reported[w][k]) {
                WorkerReport r;
                r.reason = codes[w] == -1 ? "the worker process could not start"
                                          : "the worker process ended (exit code " +
                                                std::to_string(codes[w]) + ") before this file";
                progress.Report(*shares[w][k], r);
            }
        if (!lists[w].empty()) DeleteFileA(lists[w].c_str());
    }
}
}  // namespace

// argv[1] is the plug-in, and options are read from argv[3] on. Returns 2 on a usage error, the
// worker's result in worker mode, and otherwise 0 only when every file was written.
int RunBatch(int argc, char** argv) {
    BatchOptions o;
    o.pluginPath = argv[1];
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option; false when there is none.
        auto next = [&](std::string& value) {
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        std::string value;
        if (a == "--out-dir") {
            if (!next(o.outDir)) return Usage("--out-dir needs a folder");
        } else if (a == "--params-file") {
            if (!next(o.paramsFile)) return Usage("--params-file needs a file");
        } else if (a == "--set") {
            if (!next(value)) return Usage("--set needs NAME=VALUE");
            o.assignments.push_back(value);
        } else if (a == "--jobs") {
            if (!next(value)) return Usage("--jobs needs a count");
            char* end = nullptr;
            const long jobs = std::strtol(value.c_str(), &end, 10);
            // "4x" is refused by the end check. An empty value parses as 0 and is refused, and so
            // are "0" and "33".
            if (*end != '\0' || jobs < 1 || jobs > kMaxJobs)
                return Usage("--jobs wants 1 to " + std::to_string(kMaxJobs));
            o.jobs = int(jobs);
        } else if (a == "--overwrite") {
            o.overwrite = true;
        } else if (a == "--no-filter") {
            o.noFilter = true;
            // --no-filter is also passed to the workers.
            o.habits.push_back(a);  // the workers skip it too
        } else if (a == "--batch-child") {
            if (!next(o.childList)) return Usage("--batch-child needs a list file");
        } else if (ParseQuirkOption(a, o.host)) {
            o.habits.push_back(a);
        } else if (a.rfind("--", 0) == 0) {
            return Usage("unknown batch option " + a);
        } else {
            o.inputs.push_back(a);
        }
    }

    // The settings: a stored record, or the filter's defaults, then the assignments.
    BlendParameters params;
    // Zeroed, then given the defaults; a params file replaces them and each --set applies in
    // order, so a later one wins.
    std::memset(&params, 0, sizeof params);
    SetDefaultParameters(params);
    std::string error;
    if (!o.paramsFile.empty()) {
        std::vector<char> bytes;
        if (!ReadBytes(o.paramsFile, bytes)) return Usage("cannot read " + o.paramsFile);
        if (!ParametersFromBytes(bytes, params, error)) return Usage(o.paramsFile + ": " + error);
    }
    for (const std::string& assignment : o.assignments)
        if (!SetParameter(params, assignment, error)) return Usage("--set " + error);
    // Encoded once: the in-process runs and the workers' settings file use the same bytes.
    const std::vector<char> settings = ParametersToBytes(params);

    PluginModule plugin;
    if (!plugin.Load(o.pluginPath, error)) return Usage(error);
    // A worker needs no output folder or inputs, because its list carries both paths.
    if (!o.childList.empty()) return RunChild(plugin, settings, o);

    if (o.outDir.empty()) return Usage("--out-dir is needed");
    if (o.inputs.empty()) return Usage("no input files or folders");
    // CreateDirectoryA makes only the last folder, so the parent of --out-dir must exist.
    if (!IsFolder(o.outDir) && !CreateDirectoryA(o.outDir.c_str(), nullptr))
        return Usage("cannot make the folder " + o.outDir);

    const std::vector<Item> items = Plan(o);
    Progress progress(int(items.size()));
    std::vector<const Item*> runnable;
    // Refused items are reported before anything runs and count as failures.
    for (const Item& item : items) {
        if (item.refusal.empty())
            runnable.push_back(&item);
        else
            progress.Report(item, WorkerReport{false, 0, item.refusal});
    }
    // Workers are used only when more than one job is asked for and more than one file can run;
    // otherwise the files run here, in order.
    if (o.jobs > 1 && runnable.size() > 1) {
        // The workers read the final settings from a file of their own.
        const std::string settingsFile = TempFile("vhp");
        if (settingsFile.empty() ||
            !WriteBytes(settingsFile, std::string(settings.begin(), settings.end())))
            return Usage("cannot write the settings for the workers");
        RunParallel(o, settingsFile, runnable, progress);
        DeleteFileA(settingsFile.c_str());
    } else {
        for (const Item* item : runnable)
            progress.Report(*item, RunOne(plugin, settings, o, *item));
    }
    // ok leaves out refused and failed files.
    const int ok = progress.Done() - progress.Failed();
    std::printf("batch: %d written, %d failed, %.2f s, %.2f files/s\n", ok, progress.Failed(),
                progress.Elapsed(), progress.Elapsed() > 0 ? ok / progress.Elapsed() : 0.0);
    return progress.Failed() == 0 ? 0 : 1;
}
