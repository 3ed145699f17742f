// The overlay windows over the game as program code drives them: one wrapper
// per window component that creates it, places, shows and hides it, switches
// mouse pass-through and writes its properties and row models under the
// component's own property names. The HUD feeder fills them through these
// setters; the placement and timing rules are in overlaylogic.h.
#pragma once

#include "map/overlaywindow.h"

#include <functional>

namespace map {

// A plain property: set_<name>(value) and <name>() read back from the window.
#define MORKALIN_OVERLAY_PROP(type, name)                                                                    \
    void set_##name(const type& value)                                                                       \
    {                                                                                                        \
        set(#name, QVariant::fromValue(value));                                                              \
    }                                                                                                        \
    type name() const                                                                                        \
    {                                                                                                        \
        return property(#name).value<type>();                                                                \
    }
// A row model property: set_<name>(rows) updates the rows in place.
#define MORKALIN_OVERLAY_ROWS(Row, name)                                                                     \
public:                                                                                                      \
    void set_##name(const QList<Row>& rows)                                                                  \
    {                                                                                                        \
        set_rows(m_##name, #name, rows);                                                                     \
    }                                                                                                        \
    QList<Row> name() const                                                                                  \
    {                                                                                                        \
        return m_##name ? m_##name->rows() : QList<Row>();                                                   \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    std::unique_ptr<RowModel<Row>> m_##name;                                                                 \
                                                                                                             \
public:

// `HudOverlayWindow`: the HUD frame hosting one of the seven looks.
class HudOverlay final : public OverlayWindow
{
public:
    static std::unique_ptr<HudOverlay> create(QQmlEngine& engine, QString* error);

    MORKALIN_OVERLAY_PROP(QString, style)
    MORKALIN_OVERLAY_PROP(double, scale)
    MORKALIN_OVERLAY_PROP(bool, move_mode)
    MORKALIN_OVERLAY_PROP(QString, online_text)
    MORKALIN_OVERLAY_PROP(QString, prime_text)
    MORKALIN_OVERLAY_PROP(bool, prime_ready)
    MORKALIN_OVERLAY_PROP(bool, transmitting)
    MORKALIN_OVERLAY_PROP(bool, in_game)
    MORKALIN_OVERLAY_PROP(QString, species)
    MORKALIN_OVERLAY_PROP(double, growth)
    MORKALIN_OVERLAY_PROP(QString, stage_text)
    MORKALIN_OVERLAY_PROP(QString, growth_text)
    MORKALIN_OVERLAY_ROWS(HudStatRow, stat_rows)
    void set_minimap_image(const QImage& picture);
    MORKALIN_OVERLAY_PROP(double, world_w)
    MORKALIN_OVERLAY_PROP(double, world_h)
    MORKALIN_OVERLAY_PROP(double, map_image_scale)
    MORKALIN_OVERLAY_PROP(double, player_x)
    MORKALIN_OVERLAY_PROP(double, player_y)
    MORKALIN_OVERLAY_PROP(double, view_span)
    MORKALIN_OVERLAY_ROWS(MapShapeMarker, map_shapes)
    MORKALIN_OVERLAY_ROWS(MapLabelMarker, map_labels)
    MORKALIN_OVERLAY_ROWS(MapGroupMarker, map_groups)
    MORKALIN_OVERLAY_ROWS(MapPlayerMarker, map_players)
    void set_hex_minimap_image(const QImage& picture);
    MORKALIN_OVERLAY_ROWS(MapGroupMarker, hex_map_groups)
    MORKALIN_OVERLAY_ROWS(MapLabelMarker, hex_map_labels)
    MORKALIN_OVERLAY_PROP(QString, zone_text)
    MORKALIN_OVERLAY_PROP(QString, area_text)
    MORKALIN_OVERLAY_PROP(int, party_count)
    MORKALIN_OVERLAY_PROP(QString, ptt_key_name)
    MORKALIN_OVERLAY_PROP(QString, map_key_name)
    MORKALIN_OVERLAY_PROP(QString, overlay_key_name)
    MORKALIN_OVERLAY_PROP(QString, app_key_name)

    // The window's size as it computed it from style and scale.
    QSizeF window_size() const;
    // The one callback: a left press in move mode. A later handler replaces
    // the earlier one.
    void on_start_move(std::function<void()> handler);

private:
    HudOverlay() = default;
    std::shared_ptr<std::function<void()>> m_start_move = std::make_shared<std::function<void()>>();
};

// `KeyHintsWindow`: the strip of the four global keys.
class KeyHintsOverlay final : public OverlayWindow
{
public:
    static std::unique_ptr<KeyHintsOverlay> create(QQmlEngine& engine, QString* error);

    MORKALIN_OVERLAY_PROP(QString, ptt_key_name)
    MORKALIN_OVERLAY_PROP(QString, app_key_name)
    MORKALIN_OVERLAY_PROP(QString, overlay_key_name)
    MORKALIN_OVERLAY_PROP(QString, map_key_name)
    MORKALIN_OVERLAY_PROP(bool, transmitting)

private:
    KeyHintsOverlay() = default;
};

// `PartyWindow`: the other party members at the right edge.
class PartyOverlay final : public OverlayWindow
{
public:
    static std::unique_ptr<PartyOverlay> create(QQmlEngine& engine, QString* error);

    MORKALIN_OVERLAY_PROP(double, scale)
    MORKALIN_OVERLAY_ROWS(HudPartyRow, members)

private:
    PartyOverlay() = default;
};

// `StashOverlayWindow`: one notification card; the status banner and the
// event banner are two of these.
class BannerOverlay final : public OverlayWindow
{
public:
    static std::unique_ptr<BannerOverlay> create(QQmlEngine& engine, QString* error);

    MORKALIN_OVERLAY_PROP(QString, banner_icon)
    MORKALIN_OVERLAY_PROP(QString, banner_title)
    MORKALIN_OVERLAY_PROP(QString, banner_text)
    MORKALIN_OVERLAY_PROP(QColor, banner_color)
    MORKALIN_OVERLAY_PROP(bool, banner_shown)

private:
    BannerOverlay() = default;
};

// `BigMapWindow`: the round map disc shown while the map key is held.
class BigMapOverlay final : public OverlayWindow
{
public:
    static std::unique_ptr<BigMapOverlay> create(QQmlEngine& engine, QString* error);

    MORKALIN_OVERLAY_PROP(double, window_w)
    MORKALIN_OVERLAY_PROP(double, window_h)
    MORKALIN_OVERLAY_PROP(double, open_size)
    MORKALIN_OVERLAY_PROP(double, open_x)
    MORKALIN_OVERLAY_PROP(double, open_y)
    MORKALIN_OVERLAY_PROP(double, closed_size)
    MORKALIN_OVERLAY_PROP(double, closed_x)
    MORKALIN_OVERLAY_PROP(double, closed_y)
    MORKALIN_OVERLAY_PROP(bool, is_open)
    // Rendered for open_size² logical pixels at the window's scale factor.
    void set_map_crop(const QImage& picture);
    MORKALIN_OVERLAY_ROWS(BigMapLabel, label_rows)
    MORKALIN_OVERLAY_ROWS(BigMapMarker, marker_rows)
    MORKALIN_OVERLAY_PROP(bool, heading_visible)
    MORKALIN_OVERLAY_PROP(double, heading)
    MORKALIN_OVERLAY_PROP(QString, zone_name)

private:
    BigMapOverlay() = default;
};

#undef MORKALIN_OVERLAY_PROP
#undef MORKALIN_OVERLAY_ROWS

} // namespace map
