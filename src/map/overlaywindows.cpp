/*
 * Builds each typed overlay from its window component through one shared helper, and writes the
 * pictures that the header's property macros do not cover. The HUD also gets a relay that carries
 * the window's move signal to a handler held jointly by relay and overlay, so the handler can be
 * set or replaced at any time after creation.
 */
#include "map/overlaywindows.h"

#include <QQmlEngine>

namespace map {

namespace {

// Owns the overlay while opening it, so a failed open destroys it and the caller gets null. The
// factories pass in the new object themselves because the constructors are private.
template <class Overlay>
std::unique_ptr<Overlay> open_overlay(
    std::unique_ptr<Overlay> overlay, QQmlEngine& engine, const char* file, QString* error)
{
    if (!overlay->open(engine, QStringLiteral("overlays/") + QLatin1String(file), error))
        return nullptr;
    return overlay;
}

// Hands the window's start_move signal to the handler program code installed.
class MoveRelay final : public QObject
{
    Q_OBJECT
public:
    // The window is the parent, so Qt deletes the relay together with it.
    MoveRelay(QObject* window, std::shared_ptr<std::function<void()>> handler)
        : QObject(window)
        , m_handler(std::move(handler))
    {
        // The window is known here only as a QObject, so its signal has to be connected by name;
        // fire() must therefore stay a declared slot.
        connect(window, SIGNAL(start_move()), this, SLOT(fire()));
    }

public slots:
    void fire()
    {
        // The function is empty until a handler is installed, and calling an empty std::function
        // throws.
        if (*m_handler)
            (*m_handler)();
    }

private:
    std::shared_ptr<std::function<void()>> m_handler;
};

} // namespace

std::unique_ptr<HudOverlay> HudOverlay::create(QQmlEngine& engine, QString* error)
{
    auto hud
        = open_overlay(std::unique_ptr<HudOverlay>(new HudOverlay), engine, "HudOverlayWindow.qml", error);
    // No pointer is kept, since the window owns the relay.
    if (hud)
        new MoveRelay(hud->window(), hud->m_start_move);
    return hud;
}

// Assigns into the shared function instead of replacing the pointer, because the relay holds that
// same pointer and would otherwise go on calling the old handler. An empty handler switches the
// callback off.
void HudOverlay::on_start_move(std::function<void()> handler)
{
    *m_start_move = std::move(handler);
}

QSizeF HudOverlay::window_size() const
{
    return { property("window_w").toDouble(), property("window_h").toDouble() };
}

void HudOverlay::set_minimap_image(const QImage& picture)
{
    set_picture("minimap_image", QStringLiteral("hud_minimap"), picture);
}

void HudOverlay::set_hex_minimap_image(const QImage& picture)
{
    set_picture("hex_minimap_image", QStringLiteral("hud_hex_minimap"), picture);
}

std::unique_ptr<KeyHintsOverlay> KeyHintsOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_overlay(
        std::unique_ptr<KeyHintsOverlay>(new KeyHintsOverlay), engine, "KeyHintsWindow.qml", error);
}

std::unique_ptr<PartyOverlay> PartyOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_overlay(std::unique_ptr<PartyOverlay>(new PartyOverlay), engine, "PartyWindow.qml", error);
}

std::unique_ptr<BannerOverlay> BannerOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_overlay(
        std::unique_ptr<BannerOverlay>(new BannerOverlay), engine, "StashOverlayWindow.qml", error);
}

std::unique_ptr<BigMapOverlay> BigMapOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_overlay(std::unique_ptr<BigMapOverlay>(new BigMapOverlay), engine, "BigMapWindow.qml", error);
}

void BigMapOverlay::set_map_crop(const QImage& picture)
{
    set_picture("map_crop", QStringLiteral("bigmap_crop"), picture);
}

} // namespace map

#include "overlaywindows.moc"
