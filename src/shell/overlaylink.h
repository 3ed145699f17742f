// The overlay windows in the running client: the link of the feature chain
// that opens, places and times the HUD, key-hints, party, banner and big-map
// windows, and offers them to the HUD feeder through overlay_windows().
#pragma once

#include "map/overlaylogic.h"
#include "shell/featurewiring.h"
#include "stash/stash.h"

class QQmlEngine;
struct Settings;

// `engine` makes the windows; without one, the main window's engine is used.
std::shared_ptr<FeatureServices> overlay_feature_services(
    std::shared_ptr<FeatureServices> next, QQmlEngine* engine = nullptr);
// The HUD's look, place and key names as the settings hold them.
map::HudSettings hud_settings(const Settings& st);
// The stash's status card, drawn on the overlay link's status banner, so the
// stash and the help requests share the one window. `overlay_link` is filled
// once that link exists; until then, and after it is gone, nothing is shown.
StashOverlayFactory stash_status_banner_factory(
    std::shared_ptr<const std::weak_ptr<FeatureServices>> overlay_link);
