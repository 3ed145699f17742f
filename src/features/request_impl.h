#pragma once

#include "net/post.h"

#include <QPointer>

namespace features {

template <class T>
void feature_run(FeatureContext& ctx, std::function<void(std::function<void(T)>)> work,
    std::function<void(const T&)> apply, std::function<void()> stale)
{
    QPointer<QObject> guard(&ctx.owner);
    const uint64_t generation = net::net_account_generation();
    net::net_spawn([work = std::move(work), guard, generation, apply = std::move(apply),
                       stale = std::move(stale)]() mutable {
        work([guard, generation, apply, stale](T value) {
            net::post_to_ui(guard, [generation, apply, stale, value = std::move(value)] {
                if (generation != net::net_account_generation()) {
                    if (stale)
                        stale();
                    return;
                }
                apply(value);
            });
        });
    });
}

} // namespace features
