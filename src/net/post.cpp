/*
 * Both overloads end in one queued call, so the closure runs later from the event loop, even when
 * posted from the UI thread.
 */
#include "net/post.h"

#include <QCoreApplication>

namespace net {

void post_to_ui(std::function<void()> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void post_to_ui(QPointer<QObject> owner, std::function<void()> fn)
{
    post_to_ui([owner, fn = std::move(fn)] {
        if (owner)
            fn();
    });
}

} // namespace net
