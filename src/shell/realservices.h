// The shell's interfaces filled by the service client, the voice engine and
// the community features of this build; the map logic and the modules not
// built yet are still the stand-ins of unbuilt.cpp.
#pragma once

#include "shell/services.h"

class QQmlEngine;

// The overlay windows (the kill feed) are made in `ui_engine`, the main
// window's engine; without one there are none.
ShellServices real_services(AppBridge& bridge, QQmlEngine* ui_engine = nullptr);
