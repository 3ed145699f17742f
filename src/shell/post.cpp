/*
 * Runs the closure on a later event-loop pass, even for callers already on that thread.
 */
#include "shell/post.h"

#include <QCoreApplication>
#include <QMetaObject>

void shell_post(std::function<void()> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}
