// Runs one network-thread operation and waits on the UI thread for its result.
#pragma once

#include "net/client.h"
#include "net/post.h"
#include "waits.h"

#include <functional>
#include <memory>
#include <optional>

template <typename T>
std::optional<T> await_net(std::function<void(std::function<void(T)>)> op, int timeout_ms = 15000)
{
    auto out = std::make_shared<std::optional<T>>();
    net::net_spawn([op, out] { op([out](T v) { net::post_to_ui([out, v = std::move(v)] { *out = v; }); }); });
    wait_until([&] { return out->has_value(); }, timeout_ms);
    return *out;
}

inline net::ApiResult await_json(net::ApiRequest r)
{
    return await_net<net::ApiResult>([r](auto done) {
        net::net_send_json_request(r, done);
    }).value_or(net::ApiResult::failure(QStringLiteral("no result")));
}

inline net::ByteResult await_bytes(QString address, bool with_token, qint64 max_bytes = 32LL * 1024 * 1024)
{
    return await_net<net::ByteResult>([address, with_token, max_bytes](auto done) {
        net::net_get_bytes(address, with_token, max_bytes, done);
    }).value_or(net::ByteResult { std::nullopt, QStringLiteral("no result") });
}
