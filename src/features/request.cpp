/*
 * Sends the features' calls in two layers. The lower one hands work to the client's network thread
 * through service_run and takes a callback that knows nothing of sessions. The upper one takes the
 * session token at the moment of the call, wraps the callbacks in in_session and passes them down.
 * Small helpers turn a result into the mark or text shown to the player, or into the read state a
 * hold is told.
 */
#include "features/request.h"

#include "net/image.h"

Q_LOGGING_CATEGORY(lcFeatures, "morkalin.features")

namespace features {

void service_request(net::ServiceClient& client, QObject* owner, net::ApiRequest request,
    std::function<void(const net::ApiResult&)> done)
{
    service_run<net::ApiResult>(
        client, owner,
        [&client, request = std::move(request)](std::function<void(net::ApiResult)> sent) mutable {
            // The request is moved out of the lambda, so this work can run once; a second run
            // would send a moved-from request.
            client.send_json_request(std::move(request), std::move(sent));
        },
        std::move(done));
}

void service_fetch_picture(net::ServiceClient& client, QObject* owner, const QString& path, quint32 max_side,
    const QString& undecodable, std::function<void(const PictureResult&)> done)
{
    service_run<PictureResult>(
        client, owner,
        [&client, path, max_side, undecodable](std::function<void(PictureResult)> fetched) {
            net::net_fetch_picture(client, path, max_side, [fetched, undecodable](net::PictureFetch r) {
                if (r.picture)
                    return fetched(PictureResult(r.picture->image));
                // No picture and no error text means the bytes could not be decoded, so the
                // caller's wording fills in; a given error goes through as it is.
                fetched(PictureResult(r.error.isEmpty() ? undecodable : r.error));
            });
        },
        std::move(done));
}

void feature_request(Requests& ctx, net::ApiRequest request, std::function<void(const net::ApiResult&)> apply,
    std::function<void()> stale)
{
    // The token is taken here, before the work is queued, so a session change while the request is
    // under way makes its answer stale.
    service_request(ctx.client, &ctx.owner, std::move(request),
        in_session<net::ApiResult>(ctx.client.session_now(), std::move(apply), std::move(stale)));
}

void feature_change(Requests& ctx, net::ApiRequest request, std::function<void(const net::ApiResult&)> apply,
    std::function<void()> reload, std::function<void()> stale)
{
    feature_request(
        ctx, std::move(request),
        [apply = std::move(apply), reload = std::move(reload)](const net::ApiResult& r) {
            // Both steps sit in the one session-checked callback, so a changed session skips them
            // together and runs stale instead.
            apply(r);
            if (r.outcome_unknown && reload)
                reload();
        },
        std::move(stale));
}

QString failure_mark(const net::ApiResult& r)
{
    return r.outcome_unknown ? QStringLiteral("⚠️ ") : QStringLiteral("❌ ");
}

QString failure_text(const net::ApiResult& r, const QString& failed)
{
    return r.outcome_unknown ? failure_mark(r) + r.error : failed;
}

QString unknown_outcome_text()
{
    return QStringLiteral("⚠️ ") + net::kTextOutcomeUnknown;
}

ChangeHold::Read hold_read(const net::ApiResult& r)
{
    return r.ok() ? ChangeHold::Read::Answered : ChangeHold::Read::Failed;
}

void read_ended(const ChangeHold::ReadEnded& ended, ChangeHold::Read how)
{
    if (ended)
        ended(how);
}

void feature_fetch_picture(Requests& ctx, const QString& path, quint32 max_side, const QString& undecodable,
    std::function<void(const PictureResult&)> apply, std::function<void()> stale)
{
    service_fetch_picture(ctx.client, &ctx.owner, path, max_side, undecodable,
        in_session<PictureResult>(ctx.client.session_now(), std::move(apply), std::move(stale)));
}

} // namespace features
