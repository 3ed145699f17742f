// The skin editor's link of the feature chain: it owns pelmora_show, the
// creation attempts and the cannot-open panel's retry, over a browser view in
// the main window.
#pragma once

#include "shell/services.h"

#include <memory>

std::shared_ptr<FeatureServices> skin_editor_services(std::shared_ptr<FeatureServices> next);
