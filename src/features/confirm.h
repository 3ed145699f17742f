// The one confirm dialog: every handler that asks before it acts fills the
// dialog's texts and leaves its action with the host; the action runs from
// dialog_accept(true), never inside the handler that asked.
#pragma once

#include "features/context.h"

#include <functional>

namespace features {

struct Confirmation
{
    QString icon;
    QString title;
    QString body;
    QString accept;
    bool danger = false;
};

void app_ask_confirmation(FeatureContext& ctx, const Confirmation& c, std::function<void()> action);

} // namespace features
