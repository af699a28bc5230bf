// DialogScript: what a user does in a plug-in's dialog, written down so that a
// test or the demo can replay it through real input. One action a line,
// `#` starts a comment; IDs are control ids, of the dialog's own items first,
// else of a visible control anywhere inside it (a page's controls); points are
// client pixels of that control.
//
//   wait MS                      let the dialog run for MS milliseconds
//   click ID [X Y]               left click at the control's centre, or at
//                                its client point (X, Y)
//   press ID [X Y], release      the left button goes down on the control's
//                                centre (or client point), and up again later
//                                (the script goes on between them)
//   moveto ID X Y                the pointer moves there in steps (a drag,
//                                between press and release)
//   keydown ID NAME, keyup NAME  a key held: the control takes the focus and
//                                NAME goes down; later it comes up
//   drag ID X0 Y0 X1 Y1 [right]  press at (X0, Y0), move there in steps, release
//   hold ID MS                   left press on the control's centre for MS ms
//   key ID NAME [COUNT] [shift] [ctrl]   the control takes the focus, then
//                                NAME (left, right, up, down, home, end,
//                                pageup, pagedown, space, enter, escape, tab,
//                                delete, f1, f2) is pressed COUNT times;
//                                ID 0: to the focused control, as it is
//   wheel ID COUNT [shift] [ctrl] [alt]   COUNT notches (negative: towards the
//                                user) over the control with the keys held
//   bench ID STEPS               navigation steps: wheel notches (alternately
//                                forwards and back) sent straight to the
//                                control, each one timed; prints the figures
//   item ID INDEX                left click at the centre of item INDEX of
//                                the visible list box ID (a page's list)
//   type ID TEXT                 the control takes the focus, then TEXT is
//                                typed into it, a character at a time
//   choose FILE                  the next click that opens a file chooser
//                                types FILE into its name box and confirms
//   remove PATH                  deletes a file, or a folder and its content
//                                (the files under the dialog change)
//   focus                        reports "focus: ID" of the focused control
//   helpcall                     reports "help: ..." of the library's last call
//                                of the help viewer (command, control, help
//                                id, topic; with diagnostics on), or "none"
//   helpwalk N                   N times: Tab, report the focus, F1, report
//                                the help call (the focus stays where Tab
//                                put it, whatever the help viewer does)
//   probe ID                     reports "probe ID: client W H enabled|disabled"
//   texts                        reports what each visible control needs to
//                                show its text whole (DialogTextFit.h)
//   dpichanged DX DY             sends the dialog WM_DPICHANGED for the
//                                session's DPI, suggesting its rectangle moved
//                                by (DX, DY); reports "window: L T R B" after
//   screenshot FILE.png          the dialog, repainted, as it shows now
//   pixels ID FILE.png           the control as it shows now, not repainted
//                                first (what was left unpainted shows so);
//                                `pixels popup FILE.png`: the popup window the
//                                dialog has open (the locator, a drop-down);
//                                `pixels client FILE.png`: the dialog's
//                                client area
//   soak SEED N                  N random actions of a careless user
//                                anywhere in the dialog (DialogSoak.h)
//   ok | cancel                  press the button; ends the script
//
// Input goes through SendInput, so key state, capture and double clicks are
// real. The script runs inside the dialog's own message loop.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ScriptAction {
    std::string verb;
    std::vector<int> numbers;
    std::vector<std::string> words;  // flags and file names
    int line = 0;
};

class DialogScript {
public:
    // False with `error` set ("line N: ...") when the text is not a script.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    bool Empty() const { return actions_.empty(); }

    // Plays the script on `dialog`; returns the answer it ended with (IDOK,
    // IDCANCEL) or 0 when it ended without one or the dialog closed during it
    // (the remaining lines are then reported, not played). Lines it printed (bench
    // figures, failures) go to `report`.
    int Play(HWND dialog, std::vector<std::string>& report) const;

private:
    std::vector<ScriptAction> actions_;
};
