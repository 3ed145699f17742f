#include "features/confirm.h"

namespace features {

void app_ask_confirmation(FeatureContext& ctx, const Confirmation& c, std::function<void()> action)
{
    ctx.dialog.set_dlg_icon(c.icon);
    ctx.dialog.set_dlg_title(c.title);
    ctx.dialog.set_dlg_text(c.body);
    ctx.dialog.set_dlg_ok(c.accept);
    ctx.dialog.set_dlg_danger(c.danger);
    ctx.dialog.set_dlg_open(true);
    ctx.host.set_pending_action(std::move(action));
}

} // namespace features
