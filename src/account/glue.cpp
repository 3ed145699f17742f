/*
 * Runs requests whose results reach AppState only while their owner object lives, fills and opens
 * the confirm dialog, queues toasts, and records the account, base address and token of a request
 * for a later check.
 */
#include "account/glue.h"

#include <QPointer>

Q_LOGGING_CATEGORY(lcAccount, "morkalin.account")

namespace feat {

void request(ApiRequest req, QObject* owner, std::function<void(AppState&, const ApiResult&)> apply)
{
    // A result that waits for a busy state checks its owner again when it runs.
    net::net_request(std::move(req), owner,
        [apply = std::move(apply), owner = QPointer<QObject>(owner)](const ApiResult& r) {
            with_state_or_repost([apply, r, owner](AppState& s) {
                if (owner)
                    apply(s, r);
            });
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
    // Opened last, when the texts and the action already belong to the new question.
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
    // One difference is enough: the same account with a new token no longer matches.
    return steam_id == s.me && base == net::net_base_url() && token == net::net_token();
}

} // namespace feat
