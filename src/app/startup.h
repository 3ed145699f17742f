// The process's start-up and shut-down in their fixed order.
#pragma once

// Returns the exit status: 0 after every orderly end, the quiet exit of a
// second copy included.
int run_app(int argc, char** argv);
