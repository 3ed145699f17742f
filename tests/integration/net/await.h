// Runs one network-thread operation of a client and waits on the UI thread
// for its result.
#pragma once

#include "net/client.h"
#include "net/post.h"
#include "waits.h"

#include <functional>
#include <memory>
#include <optional>

// The result lives in shared storage, so an answer that comes after the time-out still writes to
// valid memory. It is both written and polled on the UI thread, so it needs no lock. Returns
// nullopt when nothing arrived within timeout_ms; the client is held by reference and must outlive
// the task.
template <typename T>
std::optional<T> await_net(net::ServiceClient& client,
    std::function<void(net::ServiceClient&, std::function<void(T)>)> op, int timeout_ms = 15000)
{
    auto out = std::make_shared<std::optional<T>>();
    client.spawn([&client, op, out] {
        op(client, [out](T v) { net::post_to_ui([out, v = std::move(v)] { *out = v; }); });
    });
    wait_until([&] { return out->has_value(); }, timeout_ms);
    return *out;
}

inline net::ApiResult await_json(net::ServiceClient& client, net::ApiRequest r)
{
    // T is spelled out because it cannot be deduced from a lambda. A time-out becomes a failure
    // reading "no result", so callers never handle an empty optional.
    return await_net<net::ApiResult>(client, [r](net::ServiceClient& c, auto done) {
        c.send_json_request(r, done);
    }).value_or(net::ApiResult::failure(QStringLiteral("no result")));
}

inline net::ByteResult await_bytes(
    net::ServiceClient& client, QString address, bool with_token, qint64 max_bytes = 32LL * 1024 * 1024)
{
    return await_net<net::ByteResult>(client,
        [address, with_token, max_bytes](
            net::ServiceClient& c, auto done) { c.get_bytes(address, with_token, max_bytes, done); })
        .value_or(net::ByteResult { std::nullopt, QStringLiteral("no result") });
}

inline net::ByteResult await_audio(net::ServiceClient& client, QString path)
{
    return await_net<net::ByteResult>(client, [path](net::ServiceClient& c, auto done) {
        c.fetch_announcement_audio(path, done);
    }).value_or(net::ByteResult { std::nullopt, QStringLiteral("no result") });
}
