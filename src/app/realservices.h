// The composition root of the running client: the service client, the voice
// engine and the kill-feed window of the shell's services, and every feature
// module in `app.features`, each made once.
#pragma once

#include "app/services.h"

class QQmlEngine;

// The overlay windows (the kill feed) are made in `ui_engine`, the main
// window's engine; without one there are none.
ShellServices real_services(AppState& app, QQmlEngine* ui_engine = nullptr);
