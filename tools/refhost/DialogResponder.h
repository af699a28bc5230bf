// DialogResponder: answers the dialogs and message boxes a plug-in opens on
// the host's thread, as a user would, and can photograph them first.
//
// Armed around a selector call, a thread timer looks for new visible dialog
// windows (#32770) of this thread every `delayMs`, records their title and
// text, saves a screenshot of the first one when asked, and presses OK or Cancel.
#pragma once

#include <windows.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

class DialogScript;

class DialogResponder {
public:
    enum class Answer { None, Ok, Cancel };
    struct Options {
        Answer answer = Answer::Ok;
        int delayMs = 50;
        std::string screenshotPath;  // empty: no screenshot
        // Played on the first dialog that is not a message box, after the
        // screenshot; its ok or cancel is the answer (else `answer`).
        const DialogScript* script = nullptr;
    };
    struct Seen {
        std::string title;
        std::string text;  // a message box's message; empty for other dialogs
    };

    explicit DialogResponder(const Options& options) : options_(options) {}
    ~DialogResponder() { Disarm(); }

    void Arm();
    void Disarm();

    Options& Settings() { return options_; }
    const std::vector<Seen>& SeenWindows() const { return seen_; }
    bool ScreenshotSaved() const { return screenshotSaved_; }
    // What the script printed, and whether it was played.
    const std::vector<std::string>& ScriptReport() const { return scriptReport_; }
    bool ScriptPlayed() const { return scriptPlayed_; }
    // When the last answer was sent (zero before any), so the host can time
    // the run that follows OK apart from the time the dialog was open.
    std::chrono::steady_clock::time_point LastAnswerTime() const { return lastAnswer_; }
    std::string screenshotError;

    // Called from the timer with each visible dialog of the thread.
    void Visit(HWND dialog);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    bool SaveScreenshot(HWND window);

    Options options_;
    UINT_PTR timer_ = 0;
    std::set<HWND> answered_;
    std::vector<Seen> seen_;
    bool screenshotSaved_ = false;
    bool scriptPlayed_ = false;
    std::vector<std::string> scriptReport_;
    std::chrono::steady_clock::time_point lastAnswer_{};
};
