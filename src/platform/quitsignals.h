// Quits the program the ordinary way (the event loop ends, state is saved,
// threads are joined) when the session asks it to end with SIGTERM, SIGINT
// or SIGHUP, as a desktop log-out or `kill` does; and ends it at once, with
// one line in the terminal and the log, when its X server is gone.
#pragma once

#include <functional>

// Call once, first thing: from here on a terminate signal waits for the
// event loop, which quits at once when it runs.
void quit_on_terminate_signals();
// Call once, on the UI thread, after the application object exists: the
// loop hears the terminate signals from here on.
void quit_on_terminate_signals_follow();

// Whether the X server the program would draw on (DISPLAY) answers, for a
// program that draws through X11 (QT_QPA_PLATFORM unset or xcb); when it does
// not, the terminal and the log are told so in one line. Call before the
// program touches anything of the session (its runtime folder, its lock).
bool x_server_answers_or_say_so();

// While the application object is made: when Qt's X11 layer cannot reach
// the X server after all (it went in the moment since the check above), it
// says so in a few lines and aborts; this ends the program instead with the
// check's one line and status 1, after `release` (what the start holds of
// the session). Qt's other messages of that moment are told as they would
// have been once it is gone.
class EndInOneLineWithoutDisplay
{
public:
    explicit EndInOneLineWithoutDisplay(std::function<void()> release);
    ~EndInOneLineWithoutDisplay();
    EndInOneLineWithoutDisplay(const EndInOneLineWithoutDisplay&) = delete;
    EndInOneLineWithoutDisplay& operator=(const EndInOneLineWithoutDisplay&) = delete;
};

// Qt's X11 layer and Xlib end the process with exit() when the X server
// goes away, from whichever thread sees it first (Qt's on the UI thread,
// Xlib's in the hotkey listener's thread); the static destructors would then
// run under threads still at work. While this guard lives, the loss is
// caught where it is seen, the X connection's I/O error (every Xlib display
// of the process) and Qt's report of its broken connection, and the process
// ends from there, with one line, status 1 and no destructor run. Made once,
// after the application object; once it is gone (the program's own end),
// Qt's handling is back.
class EndAtOnceOnDisplayLoss
{
public:
    EndAtOnceOnDisplayLoss();
    ~EndAtOnceOnDisplayLoss();
    EndAtOnceOnDisplayLoss(const EndAtOnceOnDisplayLoss&) = delete;
    EndAtOnceOnDisplayLoss& operator=(const EndAtOnceOnDisplayLoss&) = delete;
};
