// The overlay windows in the running client: the link of the feature chain
// that opens, places and times the HUD, key-hints, party, banner and big-map
// windows, and offers them to the HUD feeder through overlay_windows().
#pragma once

#include "map/overlaylogic.h"
#include "shell/featurewiring.h"

struct Settings;

std::shared_ptr<FeatureServices> overlay_feature_services(std::shared_ptr<FeatureServices> next);
// The HUD's look, place and key names as the settings hold them.
map::HudSettings hud_settings(const Settings& st);
