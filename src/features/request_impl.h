/*
 * Defines the request templates: service_run carries work to the network thread and its value back
 * to the UI thread, and feature_run puts the session check of in_session around the final
 * callback.
 */
#pragma once

#include "net/post.h"

#include <QPointer>

namespace features {

template <class T>
std::function<void(const T&)> in_session(
    net::SessionToken asked, std::function<void(const T&)> apply, std::function<void()> stale)
{
    return [asked, apply = std::move(apply), stale = std::move(stale)](const T& value) {
        // Tested when the answer arrives, not when it was asked for; without a stale step an old
        // answer is dropped silently.
        if (!asked.current()) {
            if (stale)
                stale();
            return;
        }
        apply(value);
    };
}

template <class T>
void service_run(net::ServiceClient& client, QObject* owner, std::function<void(std::function<void(T)>)> work,
    std::function<void(const T&)> done)
{
    // A QPointer turns null when its object is destroyed, so the way back can notice a gone owner
    // without keeping it alive.
    QPointer<QObject> guard(owner);
    client.spawn([work = std::move(work), guard, done = std::move(done)]() mutable {
        work([guard, done](
                 T value) { net::post_to_ui(guard, [done, value = std::move(value)] { done(value); }); });
    });
}

template <class T>
void feature_run(Requests& ctx, std::function<void(std::function<void(T)>)> work,
    std::function<void(const T&)> apply, std::function<void()> stale)
{
    service_run<T>(ctx.client, &ctx.owner, std::move(work),
        in_session<T>(ctx.client.session_now(), std::move(apply), std::move(stale)));
}

} // namespace features
