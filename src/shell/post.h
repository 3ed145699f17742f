// Hands a closure to the UI thread. Dropped when no application object
// exists yet (or any more).
#pragma once

#include <functional>

void shell_post(std::function<void()> fn);
