/*
 * Creates overlay windows from the UI module's components, gives them their common flags and wraps
 * one as the kill feed. The wrapper owns both the window and the row model the window displays. It
 * reaches the window through a guarded pointer, so placing, showing, hiding and switching
 * pass-through do nothing once the window is gone.
 */
#include "map/overlaywindow.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace map {

void overlay_window_apply(QWindow& window, bool click_through)
{
    Qt::WindowFlags flags
        = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    if (click_through)
        flags |= Qt::WindowTransparentForInput;
    // Asking again for the mode already set leaves the native window untouched.
    if (window.flags() != flags)
        window.setFlags(flags);
}

QQuickWindow* overlay_window_create(QQmlEngine& engine, const QString& file, QString* error)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Morkalin/Ui/") + file));
    QObject* object = component.create();
    auto* window = qobject_cast<QQuickWindow*>(object);
    // Covers a failed creation, where object is null and the delete does nothing, and a root
    // object that is not a window, which must be freed here.
    if (!window) {
        delete object;
        if (error)
            *error = component.errorString().isEmpty() ? QStringLiteral("not a window")
                                                       : component.errorString();
        return nullptr;
    }
    overlay_window_apply(*window, false);
    return window;
}

std::unique_ptr<KillFeedOverlay> KillFeedOverlay::create(QQmlEngine& engine, QString* error)
{
    QQuickWindow* window
        = overlay_window_create(engine, QStringLiteral("overlays/KillFeedWindow.qml"), error);
    if (!window)
        return nullptr;
    std::unique_ptr<KillFeedOverlay> overlay(new KillFeedOverlay);
    overlay->m_window = window;
    overlay->m_rows = std::make_unique<RowModel<KillFeedRow>>();
    // The window gets only a plain pointer to the model; the overlay's unique_ptr keeps ownership.
    window->setProperty("kill_rows", QVariant::fromValue(static_cast<QObject*>(overlay->m_rows.get())));
    return overlay;
}

// The body runs before the members are destroyed, so the window goes while its row model still
// exists.
KillFeedOverlay::~KillFeedOverlay()
{
    delete m_window.data();
}

void KillFeedOverlay::set_rows(const QList<KillFeedRow>& rows)
{
    m_rows->set_rows(rows);
}

void KillFeedOverlay::set_position(QPointF logical)
{
    if (m_window)
        m_window->setPosition(logical.toPoint());
}

void KillFeedOverlay::show()
{
    if (m_window)
        m_window->show();
}

void KillFeedOverlay::hide()
{
    if (m_window)
        m_window->hide();
}

void KillFeedOverlay::set_click_through(bool on)
{
    if (m_window)
        overlay_window_apply(*m_window, on);
}

QImage KillFeedOverlay::snapshot()
{
    return m_window ? m_window->grabWindow() : QImage();
}

} // namespace map
