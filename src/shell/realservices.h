// The shell's interfaces filled by the service client and the voice engine
// of this build; the community features and the map logic are still the
// stand-ins of unbuilt.cpp.
#pragma once

#include "shell/services.h"

ShellServices real_services(AppBridge& bridge);
