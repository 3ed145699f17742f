// Overlay windows over the game: frameless, stay-on-top tool windows that
// take no focus and, once shown, let the mouse through; without a compositing
// manager they are cut to what they draw (overlaymask.h). The wrapper every
// overlay window has, and the kill-feed window built on it.
#pragma once

#include "bridge/rowmodel.h"
#include "bridge/rows.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <utility>

class PictureStore;
class QQmlEngine;

namespace map {

// The window attributes every overlay gets, with or without mouse pass-through.
void overlay_window_apply(QWindow& window, bool click_through);
// Creates a window component of the UI module (e.g. "overlays/KillFeedWindow.qml");
// null and *error set when it cannot be made.
QQuickWindow* overlay_window_create(QQmlEngine& engine, const QString& file, QString* error);

// A shape that grows makes the X server expose the area it adds, and an
// expose of a shown window redraws all of it. The frame that grew the shape
// draws that area itself, sent after the shape, so its expose is dropped: a
// row that slides in would otherwise draw the whole window again each frame.
class OverlayShapeExposures final : public QObject
{
public:
    explicit OverlayShapeExposures(QQuickWindow& window)
        : m_window(window)
    {
        window.installEventFilter(this);
    }

    // The area the shape added; the frame being made draws in it.
    void grown(const QRegion& added) { m_added += added; }
    void forget() { m_added = {}; }
    // Called each time the window comes on the screen, mapped (and framed).
    void on_shown(std::function<void()> shown) { m_on_shown = std::move(shown); }
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QQuickWindow& m_window;
    QRegion m_added;
    std::function<void()> m_on_shown;
    bool m_shown = false;
};

// What every overlay window wrapper does with its window.
class OverlayWindow
{
public:
    virtual ~OverlayWindow();
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    QQuickWindow* window() const { return m_window.data(); }
    void set_position(QPointF logical);
    // Shows the window; where no compositing manager runs (looked at each
    // time), its shape follows what it draws from frame to frame.
    void show();
    void hide();
    void set_click_through(bool on);
    // The window's outer top-left corner in physical pixels and its device
    // scale factor; dividing one by the other gives the logical corner.
    std::pair<QPoint, double> outer_geometry() const;
    // Physical pixels per logical pixel; 1 without a window.
    double device_scale() const;
    QImage snapshot();
    // A property of the component by its own name (for tests and review).
    QVariant property(const char* name) const;

    // Creates the component's window (hidden); the wrappers' create() call it.
    bool open(QQmlEngine& engine, const QString& file, QString* error);

protected:
    OverlayWindow() = default;
    void set(const char* name, const QVariant& value);
    // Stores the picture under `slot` and returns the address the window
    // loads it from; empty for no picture. The store lets go of it with the
    // window, unless another window stored a picture there since.
    QString picture_address(const QString& slot, const QImage& picture);

private:
    void follow_drawn_area(bool masked);
    void fit_mask();

    QPointer<QQuickWindow> m_window;
    std::shared_ptr<PictureStore> m_pictures; // the engine's overlay pictures
    QHash<QString, quint64> m_stored; // slot -> the number of this window's last write there
    QMetaObject::Connection m_mask_follow;
    std::unique_ptr<OverlayShapeExposures> m_shape_exposures;
    bool m_click_through = false;
};

class KillFeedOverlay final : public OverlayWindow
{
public:
    static std::unique_ptr<KillFeedOverlay> create(QQmlEngine& engine, QString* error);

    void set_rows(const QList<KillFeedRow>& rows);
    const RowModel<KillFeedRow>& rows() const { return *m_rows; }

private:
    KillFeedOverlay() = default;
    std::unique_ptr<RowModel<KillFeedRow>> m_rows;
};

} // namespace map
