/*
 * Creates the overlay windows and writes what they show. A setter edits the value its wrapper
 * keeps inside update(), which then passes the former value to push_changes(). The HUD writes just
 * the fields that differ, while the other windows get their whole `view` again. Pictures travel as
 * image addresses and rows as model pointers, so neither is copied into a window property. The one
 * signal coming back, start_move, reaches program code through a relay object.
 */
#include "overlay/overlaywindows.h"

#include "bridge/hudlooks.h"

#include <QMetaProperty>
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
    // The window is the relay's parent and deletes it, so nobody else keeps a pointer to it.
    MoveRelay(QObject* window, std::shared_ptr<std::function<void()>> handler)
        : QObject(window)
        , m_handler(std::move(handler))
    {
        // Connected by name at run time: QQuickWindow declares no start_move in C++ that a member
        // pointer could name.
        connect(window, SIGNAL(start_move()), this, SLOT(fire()));
    }

public slots:
    void fire()
    {
        // The handler is empty until on_start_move() is called, and calling an empty std::function
        // throws.
        if (*m_handler)
            (*m_handler)();
    }

private:
    // Shared with HudOverlay, so a handler installed later is found here without connecting again.
    std::shared_ptr<std::function<void()>> m_handler;
};

// The window's object holding one part's fields ("hud_frame", "content").
QObject* fields_of(const OverlayWindow& overlay, const char* part)
{
    // Without a window the property is an invalid variant and this gives null, which write_fields
    // and read_fields both accept.
    return overlay.property(part).value<QObject*>();
}

// Writes each field of the gadget `now` that differs from `before` to the
// same-named property of `fields`: a binding reading one field is evaluated
// again only when that field changes.
template <class Part> void write_fields(QObject* fields, const Part& now, const Part* before)
{
    if (!fields)
        return;
    const QMetaObject& meta = Part::staticMetaObject;
    // Starts at propertyOffset(), so only properties declared by Part itself are copied, not
    // inherited ones.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty field = meta.property(i);
        const QVariant value = field.readOnGadget(&now);
        // With no `before` every field is written, as the first push needs; if one field of ten
        // changed, one setProperty call follows.
        if (!before || value != field.readOnGadget(before))
            fields->setProperty(field.name(), value);
    }
}

template <class Part> Part read_fields(const QObject* fields)
{
    Part part;
    // No object to read from leaves a default-constructed Part.
    if (!fields)
        return part;
    const QMetaObject& meta = Part::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty field = meta.property(i);
        field.writeOnGadget(&part, fields->property(field.name()));
    }
    return part;
}

} // namespace

std::unique_ptr<HudOverlay> HudOverlay::create(QQmlEngine& engine, QString* error)
{
    // The constructor is private, so make_unique cannot reach it; open_view takes ownership and
    // returns null if the window cannot be made.
    auto hud = open_view(std::unique_ptr<HudOverlay>(new HudOverlay), engine, "HudOverlayWindow.qml", error);
    if (hud)
        new MoveRelay(hud->window(), hud->m_start_move);
    return hud;
}

HudView HudOverlay::view() const
{
    // The copy supplies the row model pointers; everything else is overwritten with what the
    // window holds now, which can differ from m_view if the window changed it.
    HudView v = m_view;
    v.frame = read_fields<HudFrame>(fields_of(*this, "hud_frame"));
    v.content = read_fields<HudContent>(fields_of(*this, "content"));
    v.minimap_image = property("minimap_image").toString();
    v.hex_minimap_image = property("hex_minimap_image").toString();
    v.zone_text = property("zone_text").toString();
    return v;
}

void HudOverlay::push()
{
    // The models are handed over here alone, when the window opens. push_changes() leaves them
    // out, so replacing a model pointer through update() would not reach the window.
    for (const auto& [name, model] : { std::pair { "stat_rows", m_view.stat_rows },
             { "map_shapes", m_view.map_shapes }, { "map_labels", m_view.map_labels },
             { "map_groups", m_view.map_groups }, { "map_players", m_view.map_players },
             { "hex_map_groups", m_view.hex_map_groups }, { "hex_map_labels", m_view.hex_map_labels } })
        set(name, QVariant::fromValue<QObject*>(model));
    // The null pointer carries a type because Part is deduced from both arguments, and a bare
    // nullptr would not compile.
    write_fields(fields_of(*this, "hud_frame"), m_view.frame, static_cast<const HudFrame*>(nullptr));
    write_fields(fields_of(*this, "content"), m_view.content, static_cast<const HudContent*>(nullptr));
    set("minimap_image", m_view.minimap_image);
    set("hex_minimap_image", m_view.hex_minimap_image);
    set("zone_text", m_view.zone_text);
}

void HudOverlay::push_changes(const HudView& before)
{
    // Comparing the whole part first spares an unchanged one the walk through its properties.
    if (!(m_view.frame == before.frame))
        write_fields(fields_of(*this, "hud_frame"), m_view.frame, &before.frame);
    if (!(m_view.content == before.content))
        write_fields(fields_of(*this, "content"), m_view.content, &before.content);
    // picture_address() counts its revision up for every picture stored, so a new picture differs
    // here even with equal pixels, while two null pictures in a row both give an empty address and
    // write nothing.
    if (m_view.minimap_image != before.minimap_image)
        set("minimap_image", m_view.minimap_image);
    if (m_view.hex_minimap_image != before.hex_minimap_image)
        set("hex_minimap_image", m_view.hex_minimap_image);
    if (m_view.zone_text != before.zone_text)
        set("zone_text", m_view.zone_text);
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
    // The picture is stored before its address is written, so the window finds it when it loads.
    // The slot name differs from the hex minimap's, or one would replace the other.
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
    // One update for all four fields means one write of `view`: the window never shows a new title
    // beside the old text.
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
    // Without a window the disc counts as open, so a caller waiting for it is not held up.
    if (!quick)
        return true;
    const auto* disc = quick->findChild<QQuickItem*>(QStringLiteral("bigMapDisc"));
    // Both must be complete: `opening` at 1.0 with the disc's opacity at 0.6 is still false. If no
    // item has that name, `opening` decides alone.
    return quick->property("opening").toReal() >= 1.0 && (!disc || disc->opacity() >= 1.0);
}

} // namespace map

#include "overlaywindows.moc"
