#include "features/request.h"

#include "net/image.h"

Q_LOGGING_CATEGORY(lcFeatures, "morkalin.features")

namespace features {

void feature_request(FeatureContext& ctx, net::ApiRequest request,
    std::function<void(const net::ApiResult&)> apply, std::function<void()> stale)
{
    feature_run<net::ApiResult>(
        ctx,
        [request = std::move(request)](std::function<void(net::ApiResult)> done) mutable {
            net::net_send_json_request(std::move(request), std::move(done));
        },
        std::move(apply), std::move(stale));
}

void feature_fetch_picture(FeatureContext& ctx, const QString& path, quint32 max_side,
    const QString& undecodable, std::function<void(const PictureResult&)> apply, std::function<void()> stale)
{
    feature_run<PictureResult>(
        ctx,
        [path, max_side, undecodable](std::function<void(PictureResult)> done) {
            net::net_fetch_picture(path, max_side, [done, undecodable](net::PictureFetch r) {
                if (r.picture)
                    return done(PictureResult(r.picture->image));
                done(PictureResult(r.error.isEmpty() ? undecodable : r.error));
            });
        },
        std::move(apply), std::move(stale));
}

} // namespace features
