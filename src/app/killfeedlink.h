// The kill feed in the running client: the kill-feed window made in the UI's
// own QML engine, and the live session's "killfeed" messages queued for it.
#pragma once

#include "app/services.h"
#include "overlay/killfeed.h"

#include <functional>
#include <optional>

class QQmlEngine;
struct AppState;

// Makes the window in the engine that `engine` gives when the first kill
// arrives; none (and a log line) while there is no engine or the window
// cannot be made, so that the next kill tries again.
KillFeedWindowFactory killfeed_window_factory(std::function<QQmlEngine*()> engine);

// An accepted message goes to the front of the queue (at most four) and the
// window follows within a frame; its row is revealed 40 ms later, and the
// expiry timer takes it off 10 s after it came.
void killfeed_accept(
    AppState& s, const net::Json& message, const std::optional<QString>& viewer, map::KillfeedSeen& seen);
// Marks the entry revealed and has its row updated in place within a frame;
// nothing when it is gone.
void killfeed_reveal(AppState& s, const QString& id);
