// BatchWorkers: child velmora-host processes that each run part of a batch.
// A worker reads its files from a list file (one "INPUT<tab>OUTPUT" line
// each) and reports every file on standard output as one line
//   @file<tab>INDEX<tab>ok|failed<tab>SECONDS<tab>REASON
// where INDEX counts lines of its list from 0. The parent starts the
// workers, reads their lines as they come and notices a worker that ended
// before reporting all its files. Windows only.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct WorkerReport {
    bool ok = false;
    double seconds = 0;
    std::string reason;
};

// Starts one worker per command line (the program and its arguments, quoted
// here) and calls `report(worker, index, result)` for every file line,
// serialised, from reader threads. Lines that are not reports go to
// standard error. Answers each worker's exit code (-1: could not start).
std::vector<int> RunWorkers(const std::vector<std::vector<std::string>>& commands,
                            const std::function<void(int, int, const WorkerReport&)>& report);

// The line a worker prints for one file.
std::string WorkerLine(int index, const WorkerReport& result);
