#include "features/confirm.h"

namespace features {

void app_ask_confirmation(FeatureContext& ctx, const Confirmation& c, std::function<void()> action)
{
    ctx.view.set_dlg_icon(c.icon);
    ctx.view.set_dlg_title(c.title);
    ctx.view.set_dlg_text(c.body);
    ctx.view.set_dlg_ok(c.accept);
    ctx.view.set_dlg_danger(c.danger);
    ctx.view.set_dlg_open(true);
    ctx.host.set_pending_action(std::move(action));
}

} // namespace features
