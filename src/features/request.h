// Request tasks of the features. A result is applied on the UI thread only
// while the session it was asked in is still current; a result of an older
// session (or whose context has gone) is dropped, and its `stale` step still
// runs so that the busy flag it guarded never stays set.
#pragma once

#include "features/context.h"
#include "net/client.h"

#include <QImage>

#include <functional>
#include <variant>

namespace features {

void feature_request(FeatureContext& ctx, net::ApiRequest request,
    std::function<void(const net::ApiResult&)> apply, std::function<void()> stale = {});

// GET of picture bytes from the service, decoded and scaled on the network
// thread; the image, or the error text.
using PictureResult = std::variant<QImage, QString>;
void feature_fetch_picture(FeatureContext& ctx, const QString& path, quint32 max_side,
    const QString& undecodable, std::function<void(const PictureResult&)> apply,
    std::function<void()> stale = {});

// Any work on the network thread whose result comes back the same way.
template <class T>
void feature_run(FeatureContext& ctx, std::function<void(std::function<void(T)>)> work,
    std::function<void(const T&)> apply, std::function<void()> stale = {});

} // namespace features

#include "features/request_impl.h"
