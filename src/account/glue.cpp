#include "account/glue.h"

#include <QCoreApplication>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAccount, "morkalin.account")

namespace feat {

void with_state_later(std::function<void(AppState&)> fn, int tries_left)
{
    {
        StateBorrow b;
        if (b) {
            fn(*b);
            return;
        }
    }
    // An empty slot and a busy one look alike from here; a busy one frees up
    // as soon as the handler that holds it returns.
    if (tries_left <= 0 || !QCoreApplication::instance())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(),
        [fn = std::move(fn), tries_left] { with_state_later(fn, tries_left - 1); });
}

void request(ApiRequest req, QObject* owner, std::function<void(AppState&, const ApiResult&)> apply)
{
    net::net_request(std::move(req), owner, [apply = std::move(apply)](const ApiResult& r) {
        with_state_later([apply, r](AppState& s) { apply(s, r); });
    });
}

void ask_confirmation(AppState& s, const QString& icon, const QString& title, const QString& body,
    const QString& accept_text, bool danger, std::function<void(AppState&)> action)
{
    AppBridgeFeaturesView v = view(s);
    v.set_dlg_icon(icon);
    v.set_dlg_title(title);
    v.set_dlg_text(body);
    v.set_dlg_ok(accept_text);
    v.set_dlg_danger(danger);
    s.pending_confirm = std::move(action);
    v.set_dlg_open(true);
}

void push_toast(AppState& s, const QString& text, bool alert)
{
    s.notices.push_toast(text, alert ? 1 : 0);
}

RequestOwner RequestOwner::now(const AppState& s)
{
    return { s.me, net::net_base_url(), net::net_token() };
}

bool RequestOwner::still_current(const AppState& s) const
{
    return steam_id == s.me && base == net::net_base_url() && token == net::net_token();
}

} // namespace feat
