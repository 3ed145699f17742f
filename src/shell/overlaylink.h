// The overlay windows in the running client: the link of the feature chain
// that opens, places and times the HUD, key-hints, party, banner and big-map
// windows, and offers them to the HUD feeder through overlay_windows().
#pragma once

#include "shell/featurewiring.h"

std::shared_ptr<FeatureServices> overlay_feature_services(std::shared_ptr<FeatureServices> next);
