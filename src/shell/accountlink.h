// The link of the stash, season pass and admin centre in the running
// client's chain of feature services (see featurewiring.h).
#pragma once

#include "shell/services.h"
#include "stash/stash.h"

#include <memory>

// `overlay` makes the status overlay window over the game; without one the
// status is not shown.
std::shared_ptr<FeatureServices> account_feature_services(
    std::shared_ptr<FeatureServices> next, StashOverlayFactory overlay);
