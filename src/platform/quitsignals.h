// Quits the program the ordinary way (the event loop ends, state is saved,
// threads are joined) when the session asks it to end with SIGTERM, SIGINT
// or SIGHUP, as a desktop log-out or `kill` does.
#pragma once

// Call once, on the UI thread, after the application object exists.
void quit_on_terminate_signals();
