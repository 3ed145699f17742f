// What the community features of the stash, pass, admin and account modules
// share: the borrow of AppState for handlers and posted results, requests
// whose answers come back with the state borrowed, the confirm dialog, toasts
// and the signed-in identity.
#pragma once

#include "bridge/appbridge_views.h"
#include "features/format.h"
#include "net/client.h"
#include "shell/app.h"

#include <QLoggingCategory>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcAccount)

namespace feat {

using net::ApiRequest;
using net::ApiResult;
using net::Json;

// One JSON request; `apply` runs on the UI thread with the state borrowed,
// unless `owner` has gone or a session reset happened meanwhile.
void request(ApiRequest req, QObject* owner, std::function<void(AppState&, const ApiResult&)> apply);

// The one confirm dialog: stores the action, which runs from dialog_accept
// when the user accepts; a newer question drops an unanswered older one.
void ask_confirmation(AppState& s, const QString& icon, const QString& title, const QString& body,
    const QString& accept_text, bool danger, std::function<void(AppState&)> action);

void push_toast(AppState& s, const QString& text, bool alert);

inline AppBridgeFeaturesView view(AppState& s)
{
    return AppBridgeFeaturesView(s.bridge);
}

// The signed-in account named by the live session's greeting.
inline const std::optional<QString>& my_steam_id(const AppState& s)
{
    return s.me;
}

// Copies of who a request was made for: its answer is applied only while they
// still hold, so nothing of one account or service reaches another.
struct RequestOwner
{
    std::optional<QString> steam_id;
    QString base;
    QString token;
    static RequestOwner now(const AppState& s);
    bool still_current(const AppState& s) const;
};

using features::count_scalars;
using features::first_scalars;

} // namespace feat
