// Quits the program the ordinary way (the event loop ends, state is saved,
// threads are joined) when the session asks it to end with SIGTERM, SIGINT
// or SIGHUP, as a desktop log-out or `kill` does; and ends it at once, with
// a line in the log, when its X server goes away.
#pragma once

// Call once, on the UI thread, after the application object exists.
void quit_on_terminate_signals();

// Qt's X11 layer and Xlib end the process with exit() when the X server
// goes away, from whichever thread sees it first; the static destructors
// then run under threads still at work, and the process crashed. Such an
// exit logs why and ends the process at once with status 1, while
// this guard lives; made once, after the application object. Once it is
// gone (the program's own end), an exit runs its ordinary course.
class EndAtOnceOnDisplayLoss
{
public:
    EndAtOnceOnDisplayLoss();
    ~EndAtOnceOnDisplayLoss();
    EndAtOnceOnDisplayLoss(const EndAtOnceOnDisplayLoss&) = delete;
    EndAtOnceOnDisplayLoss& operator=(const EndAtOnceOnDisplayLoss&) = delete;
};
