// Hands work from any thread to the UI thread: a queued call on the
// application object. Without an application (before it exists or after it has
// gone) the closure is dropped; with an owner, it is dropped when the owner is
// gone by the time it would run.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace net {

void post_to_ui(std::function<void()> fn);
void post_to_ui(QPointer<QObject> owner, std::function<void()> fn);

} // namespace net
