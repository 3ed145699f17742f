#include "overlay/overlaywindow.h"

#include "overlay/overlaymask.h"
#include "pictures/imageprovider.h"
#include "platform/nativewindow.h"

#include <QExposeEvent>
#include <QQmlComponent>
#include <QQmlEngine>

namespace map {

namespace {

// The overlay windows' pictures, served as image://overlay/<slot>/<revision>:
// one store per engine, which its provider and every window of it share.
std::shared_ptr<PictureStore> overlay_pictures(QQmlEngine& engine)
{
    static const QString id = QStringLiteral("overlay");
    if (auto* existing = dynamic_cast<BridgeImageProvider*>(engine.imageProvider(id)))
        return existing->pictures();
    auto store = std::make_shared<PictureStore>();
    engine.addImageProvider(id, new BridgeImageProvider(store));
    return store;
}

} // namespace

void overlay_window_apply(QWindow& window, bool click_through)
{
    Qt::WindowFlags flags
        = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    if (click_through)
        flags |= Qt::WindowTransparentForInput;
    if (window.flags() != flags)
        window.setFlags(flags);
}

QQuickWindow* overlay_window_create(QQmlEngine& engine, const QString& file, QString* error)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Morkalin/Ui/") + file));
    QObject* object = component.create();
    auto* window = qobject_cast<QQuickWindow*>(object);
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

// ---- OverlayWindow --------------------------------------------------------

bool OverlayShapeExposures::eventFilter(QObject* object, QEvent* event)
{
    if (object != &m_window || event->type() != QEvent::Expose)
        return false;
    const bool shown = m_shown;
    m_shown = m_window.isExposed();
    if (!shown && m_shown && m_on_shown)
        m_on_shown();
    if (!shown || !m_shown) {
        m_added = {};
        return false;
    }
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
    QT_WARNING_POP
    if (exposed.isEmpty() || !exposed.subtracted(m_added).isEmpty())
        return false;
    m_added -= exposed;
    return true;
}

OverlayWindow::~OverlayWindow()
{
    m_shape_exposures.reset();
    delete m_window.data();
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        m_pictures->forget(it.key(), it.value());
}

bool OverlayWindow::open(QQmlEngine& engine, const QString& file, QString* error)
{
    m_window = overlay_window_create(engine, file, error);
    m_pictures = overlay_pictures(engine);
    if (!m_window)
        return false;
    m_shape_exposures = std::make_unique<OverlayShapeExposures>(*m_window);
    // A window manager frames the window anew each time it shows: the frame
    // must let the mouse through too.
    m_shape_exposures->on_shown([this] {
        if (m_click_through)
            window_pass_pointer_native(m_window);
    });
    return true;
}

void OverlayWindow::set_position(QPointF logical)
{
    if (m_window)
        m_window->setPosition(logical.toPoint());
}

void OverlayWindow::show()
{
    if (!m_window)
        return;
    follow_drawn_area(overlay_windows_need_masks());
    m_window->show();
}

void OverlayWindow::follow_drawn_area(bool masked)
{
    QObject::disconnect(m_mask_follow);
    m_mask_follow = {};
    m_shape_exposures->forget();
    if (!masked) {
        m_window->setMask(QRegion());
        return;
    }
    fit_mask();
    // Every frame is laid out by the time this is sent, before it is drawn.
    m_mask_follow = QObject::connect(
        m_window.data(), &QQuickWindow::afterAnimating, m_window.data(), [this] { fit_mask(); });
}

void OverlayWindow::fit_mask()
{
    QRegion drawn = overlay_drawn_region(*m_window);
    // An empty mask is none, the whole window: one pixel outside it shows nothing.
    if (drawn.isEmpty())
        drawn = QRegion(-1, -1, 1, 1);
    const QRegion shape = m_window->mask();
    if (drawn == shape)
        return;
    // Only a shape the window already had can grow: the first one is set
    // before the window shows, whose expose must draw it.
    if (!shape.isEmpty())
        m_shape_exposures->grown(drawn.subtracted(shape));
    m_window->setMask(drawn);
}

void OverlayWindow::hide()
{
    if (m_window)
        m_window->hide();
}

void OverlayWindow::set_click_through(bool on)
{
    if (!m_window)
        return;
    m_click_through = on;
    overlay_window_apply(*m_window, on);
    if (on && m_window->isExposed())
        window_pass_pointer_native(m_window);
}

double OverlayWindow::device_scale() const
{
    return m_window ? m_window->devicePixelRatio() : 1.0;
}

std::pair<QPoint, double> OverlayWindow::outer_geometry() const
{
    if (!m_window)
        return { {}, 1.0 };
    const double ratio = device_scale();
    return { (QPointF(m_window->framePosition()) * ratio).toPoint(), ratio };
}

QImage OverlayWindow::snapshot()
{
    return m_window ? m_window->grabWindow() : QImage();
}

QVariant OverlayWindow::property(const char* name) const
{
    return m_window ? m_window->property(name) : QVariant();
}

void OverlayWindow::set(const char* name, const QVariant& value)
{
    if (m_window)
        m_window->setProperty(name, value);
}

QString OverlayWindow::picture_address(const QString& slot, const QImage& picture)
{
    static quint64 revision = 0;
    if (picture.isNull() || !m_pictures)
        return {};
    // Kept with an alpha channel even when it has no clear pixel: the
    // software scene graph takes an opaque picture to cover all of its box,
    // also where a turned clip (the discs' cut) hides it, and would leave
    // out whatever lies under that box.
    m_stored.insert(slot,
        m_pictures->store(slot,
            picture.hasAlphaChannel() ? picture
                                      : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    return QStringLiteral("image://overlay/%1/%2").arg(slot).arg(++revision);
}

// ---- KillFeedOverlay ------------------------------------------------------

std::unique_ptr<KillFeedOverlay> KillFeedOverlay::create(QQmlEngine& engine, QString* error)
{
    std::unique_ptr<KillFeedOverlay> overlay(new KillFeedOverlay);
    if (!overlay->open(engine, QStringLiteral("overlays/KillFeedWindow.qml"), error))
        return nullptr;
    overlay->m_rows = std::make_unique<RowModel<KillFeedRow>>();
    overlay->set("kill_rows", QVariant::fromValue(static_cast<QObject*>(overlay->m_rows.get())));
    return overlay;
}

void KillFeedOverlay::set_rows(const QList<KillFeedRow>& rows)
{
    m_rows->set_rows(rows);
}

} // namespace map
