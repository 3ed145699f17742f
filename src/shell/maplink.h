// The map, its shared pins and the admin map panel in the running client: a
// link of the feature-services chain that owns the map state and installs
// the map page's callbacks in place of the stand-ins.
#pragma once

#include "shell/services.h"

#include <memory>

namespace net {
struct LiveSessionState;
}

// The map link in front of `next`. The map writes the live session's record
// (the map bounds it reads from each hello).
std::shared_ptr<FeatureServices> map_feature_services(
    AppBridge& bridge, std::shared_ptr<net::LiveSessionState> live, std::shared_ptr<FeatureServices> next);
