#include "features/request.h"

#include "net/image.h"

Q_LOGGING_CATEGORY(lcFeatures, "morkalin.features")

namespace features {

void service_request(QObject* owner, net::ApiRequest request, std::function<void(const net::ApiResult&)> done)
{
    service_run<net::ApiResult>(
        owner,
        [request = std::move(request)](std::function<void(net::ApiResult)> sent) mutable {
            net::net_send_json_request(std::move(request), std::move(sent));
        },
        std::move(done));
}

void service_fetch_picture(QObject* owner, const QString& path, quint32 max_side, const QString& undecodable,
    std::function<void(const PictureResult&)> done)
{
    service_run<PictureResult>(
        owner,
        [path, max_side, undecodable](std::function<void(PictureResult)> fetched) {
            net::net_fetch_picture(path, max_side, [fetched, undecodable](net::PictureFetch r) {
                if (r.picture)
                    return fetched(PictureResult(r.picture->image));
                fetched(PictureResult(r.error.isEmpty() ? undecodable : r.error));
            });
        },
        std::move(done));
}

void feature_request(FeatureContext& ctx, net::ApiRequest request,
    std::function<void(const net::ApiResult&)> apply, std::function<void()> stale)
{
    service_request(
        &ctx.owner, std::move(request), in_session<net::ApiResult>(std::move(apply), std::move(stale)));
}

void feature_fetch_picture(FeatureContext& ctx, const QString& path, quint32 max_side,
    const QString& undecodable, std::function<void(const PictureResult&)> apply, std::function<void()> stale)
{
    service_fetch_picture(&ctx.owner, path, max_side, undecodable,
        in_session<PictureResult>(std::move(apply), std::move(stale)));
}

} // namespace features
