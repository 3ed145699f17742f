// The process's start-up and shut-down in their fixed order.
#pragma once

struct AppState;

// Returns the exit status: 0 after every orderly end, the quiet exit of a
// second copy included. `review` (the screenshot reviews' switches) runs
// once the state is set up, so its steps see the set-up complete.
int run_app(int argc, char** argv, void (*review)(AppState&) = nullptr);
