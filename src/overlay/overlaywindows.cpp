#include "overlay/overlaywindows.h"

#include "bridge/hudlooks.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace map {

namespace {

// Hands the window's start_move signal to the handler program code installed.
class MoveRelay final : public QObject
{
    Q_OBJECT
public:
    MoveRelay(QObject* window, std::shared_ptr<std::function<void()>> handler)
        : QObject(window)
        , m_handler(std::move(handler))
    {
        connect(window, SIGNAL(start_move()), this, SLOT(fire()));
    }

public slots:
    void fire()
    {
        if (*m_handler)
            (*m_handler)();
    }

private:
    std::shared_ptr<std::function<void()>> m_handler;
};

} // namespace

std::unique_ptr<HudOverlay> HudOverlay::create(QQmlEngine& engine, QString* error)
{
    auto hud = open_view(std::unique_ptr<HudOverlay>(new HudOverlay), engine, "HudOverlayWindow.qml", error);
    if (hud)
        new MoveRelay(hud->window(), hud->m_start_move);
    return hud;
}

void HudOverlay::set_frame(const HudFrame& frame)
{
    update([&](HudView& v) { v.frame = frame; });
}

void HudOverlay::set_content(const HudContent& content)
{
    update([&](HudView& v) { v.content = content; });
}

void HudOverlay::set_minimap_image(const QImage& picture)
{
    update([&](HudView& v) { v.minimap_image = picture_address(QStringLiteral("hud_minimap"), picture); });
}

void HudOverlay::set_hex_minimap_image(const QImage& picture)
{
    update([&](HudView& v) {
        v.hex_minimap_image = picture_address(QStringLiteral("hud_hex_minimap"), picture);
    });
}

void HudOverlay::set_zone_text(const QString& text)
{
    update([&](HudView& v) { v.zone_text = text; });
}

void HudOverlay::on_start_move(std::function<void()> handler)
{
    *m_start_move = std::move(handler);
}

QSizeF HudOverlay::window_size() const
{
    const HudFrame frame = view().frame;
    return { double(frame.window_w), double(frame.window_h) };
}

std::unique_ptr<KeyHintsOverlay> KeyHintsOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_view(
        std::unique_ptr<KeyHintsOverlay>(new KeyHintsOverlay), engine, "KeyHintsWindow.qml", error);
}

std::unique_ptr<PartyOverlay> PartyOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_view(std::unique_ptr<PartyOverlay>(new PartyOverlay), engine, "PartyWindow.qml", error);
}

void PartyOverlay::set_scale(double scale)
{
    update([&](PartyView& v) { v.frame = party_frame(scale); });
}

std::unique_ptr<BannerOverlay> BannerOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_view(
        std::unique_ptr<BannerOverlay>(new BannerOverlay), engine, "StashOverlayWindow.qml", error);
}

void BannerOverlay::set_card(
    const QString& icon, const QString& title, const QString& text, const QColor& accent)
{
    update([&](BannerView& v) {
        v.banner_icon = icon;
        v.banner_title = title;
        v.banner_text = text;
        v.banner_color = accent;
    });
}

void BannerOverlay::set_shown(bool shown)
{
    update([&](BannerView& v) { v.banner_shown = shown; });
}

std::unique_ptr<BigMapOverlay> BigMapOverlay::create(QQmlEngine& engine, QString* error)
{
    return open_view(std::unique_ptr<BigMapOverlay>(new BigMapOverlay), engine, "BigMapWindow.qml", error);
}

void BigMapOverlay::set_map_crop(const QImage& picture)
{
    update([&](BigMapView& v) { v.map_crop = picture_address(QStringLiteral("bigmap_crop"), picture); });
}

bool BigMapOverlay::disc_open() const
{
    QQuickWindow* quick = window();
    if (!quick)
        return true;
    const auto* disc = quick->findChild<QQuickItem*>(QStringLiteral("bigMapDisc"));
    return quick->property("opening").toReal() >= 1.0 && (!disc || disc->opacity() >= 1.0);
}

} // namespace map

#include "overlaywindows.moc"
