// Overlay windows over the game: frameless, stay-on-top tool windows that
// take no focus and, once shown, let the mouse through; and the kill-feed
// window built on them.
#pragma once

#include "bridge/rowmodel.h"
#include "bridge/rows.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

class QQmlEngine;

namespace map {

// The window attributes every overlay gets, with or without mouse pass-through.
void overlay_window_apply(QWindow& window, bool click_through);
// Creates a window component of the UI module (e.g. "overlays/KillFeedWindow.qml");
// null and *error set when it cannot be made.
QQuickWindow* overlay_window_create(QQmlEngine& engine, const QString& file, QString* error);

class KillFeedOverlay
{
public:
    static std::unique_ptr<KillFeedOverlay> create(QQmlEngine& engine, QString* error);
    ~KillFeedOverlay();

    void set_rows(const QList<KillFeedRow>& rows);
    const RowModel<KillFeedRow>& rows() const { return *m_rows; }
    void set_position(QPointF logical);
    void show();
    void hide();
    void set_click_through(bool on);
    QImage snapshot();
    QQuickWindow* window() const { return m_window.data(); }

private:
    KillFeedOverlay() = default;
    std::unique_ptr<RowModel<KillFeedRow>> m_rows;
    QPointer<QQuickWindow> m_window;
};

} // namespace map
