/*
 * Runs batch workers as child processes and turns their output back into per-file reports. Each
 * worker's standard output and error go into one pipe, and its command line is built with `Quote`.
 * A single polling loop splits each pipe's bytes into lines and hands `@file` lines to the
 * callback through `ParseReport`; other lines go to standard error. `WorkerLine` writes the same
 * format on the worker side. Once every pipe has closed, the exit codes are collected.
 */
#include "BatchWorkers.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
// One argument as the C runtime splits command lines back: quoted when it
// holds blanks or quotes, with backslashes doubled before a quote.
std::string Quote(const std::string& arg) {
    // An argument with no blank, tab or quote passes unchanged. Anything else is wrapped in
    // quotes, so an empty argument becomes `""` and `a b` becomes `"a b"`.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string q = "\"";
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes count as literal unless a quote follows them. Before a quote they are
        // doubled and one more escapes the quote: `say "hi"` becomes `"say \"hi\""`.
        q.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        q += c;
    }
    // Trailing backslashes are doubled because the closing quote follows them: `a b\` becomes `"a
    // b\\"`.
    q.append(slashes * 2, '\\');
    return q + '"';
}

bool ParseReport(const std::string& line, int& index, WorkerReport& r) {
    // Accepts only lines that begin with the prefix; the search is anchored at position 0.
    if (line.rfind("@file\t", 0) != 0) return false;
    std::string fields[4];
    std::size_t at = 6;
    for (int k = 0; k < 4; ++k) {
        const std::size_t tab = line.find('\t', at);
        // The first three fields must end in a tab. The fourth takes the rest of the line, tabs
        // included. For example, `@file\t3\tok\t1.250\tdone` gives the fields 3, ok, 1.250 and
        // done.
        if (tab == std::string::npos && k < 3) return false;
        fields[k] = line.substr(at, k < 3 ? tab - at : std::string::npos);
        at = tab + 1;
    }
    char* end = nullptr;
    index = int(std::strtol(fields[0].c_str(), &end, 10));
    // The index must be the whole first field in decimal. `3x` or an empty field rejects the line.
    if (*end != '\0' || fields[0].empty()) return false;
    r.ok = fields[1] == "ok";
    // Seconds are not checked: text that is not a number reads as 0.
    r.seconds = std::strtod(fields[2].c_str(), nullptr);
    r.reason = fields[3];
    return true;
}

struct Worker {
    HANDLE process = nullptr;
    HANDLE output = nullptr;  // our end of the pipe; null once the worker closed its end
    std::string pending;      // bytes after the last complete line
};
}  // namespace

std::string WorkerLine(int index, const WorkerReport& result) {
    std::string reason = result.reason;
    for (char& c : reason)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", result.seconds);
    return "@file\t" + std::to_string(index) + "\t" + (result.ok ? "ok" : "failed") + "\t" +
           seconds + "\t" + reason;
}

std::vector<int> RunWorkers(const std::vector<std::vector<std::string>>& commands,
                            const std::function<void(int, int, const WorkerReport&)>& report) {
    std::vector<Worker> workers(commands.size());
    // Stays -1 for a worker whose pipe or process could not be created.
    std::vector<int> codes(commands.size(), -1);
    for (std::size_t w = 0; w < commands.size(); ++w) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) continue;
        // Only the write end is inheritable, so the child never holds our read end.
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        // Standard output and standard error share the pipe, so a worker's own messages arrive
        // among its report lines.
        startup.hStdOutput = startup.hStdError = writeEnd;
        std::string line;
        for (const std::string& arg : commands[w]) line += (line.empty() ? "" : " ") + Quote(arg);
        std::vector<char> commandLine(line.begin(), line.end());
        commandLine.push_back('\0');
        PROCESS_INFORMATION info{};
        const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &info);
        // Only the worker may hold the write end, or the pipe never reports its end;
        // closing it before the next worker starts also keeps it out of that one.
        CloseHandle(writeEnd);
        if (!started) {
            CloseHandle(readEnd);
            continue;
        }
        CloseHandle(info.hThread);
        workers[w].process = info.hProcess;
        workers[w].output = readEnd;
    }

    // One thread reads every pipe in turn, so reports need no locking.
    auto deliver = [&](int w, const std::string& text) {
        int index = 0;
        WorkerReport r;
        if (ParseReport(text, index, r))
            report(w, index, r);
        else if (!text.empty())
            std::fprintf(stderr, "%s\n", text.c_str());
    };
    for (;;) {
        bool open = false, read = false;
        for (std::size_t w = 0; w < workers.size(); ++w) {
            Worker& worker = workers[w];
            if (!worker.output) continue;
            DWORD available = 0;
            // On failure the pipe is closed, and any last text without a newline is still
            // delivered. Empty leftover text is dropped by `deliver`.
            if (!PeekNamedPipe(worker.output, nullptr, 0, nullptr, &available, nullptr)) {
                CloseHandle(worker.output);  // the worker ended and closed its end
                worker.output = nullptr;
                deliver(int(w), worker.pending);
                continue;
            }
            open = true;
            // Skipping empty pipes keeps the loop from blocking on one quiet worker while others
            // have output.
            if (available == 0) continue;
            char buffer[4096];
            DWORD got = 0;
            // Reads no more than is already waiting, so `ReadFile` returns at once.
            if (!ReadFile(worker.output, buffer,
                          available < sizeof buffer ? available : sizeof buffer, &got, nullptr))
                continue;
            read = true;
            worker.pending.append(buffer, got);
            for (std::size_t nl; (nl = worker.pending.find('\n')) != std::string::npos;) {
                std::string text = worker.pending.substr(0, nl);
                worker.pending.erase(0, nl + 1);
                // Strips the carriage return of a CRLF line ending.
                if (!text.empty() && text.back() == '\r') text.pop_back();
                deliver(int(w), text);
            }
        }
        // Ends once no pipe is open. Workers that never started have no pipe and do not hold the
        // loop.
        if (!open) break;
        // Sleeps only when no pipe gave data this pass, so busy workers are drained without delay.
        if (!read) Sleep(5);
    }
    for (std::size_t w = 0; w < workers.size(); ++w) {
        if (!workers[w].process) continue;
        // Waits without limit for each started process after all pipes are closed.
        WaitForSingleObject(workers[w].process, INFINITE);
        DWORD code = 0;
        // A failed exit-code query is reported as -1, the same as a worker that never started.
        codes[w] = GetExitCodeProcess(workers[w].process, &code) ? int(code) : -1;
        CloseHandle(workers[w].process);
    }
    return codes;
}
