// What each overlay window over the game shows, as one typed value per
// window: program code writes the whole value, the window's QML reads its
// fields (view.frame.window_w, view.content.online_text, …). Row models sit
// in the values as pointers to models that the window's wrapper owns and
// updates in place, so delegates survive the refreshes.
#pragma once

#include "bridge/rowmodel.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The HUD window's look and scale and the sizes they give (hudlooks.h).
struct HudFrame
{
    Q_GADGET
    QML_VALUE_TYPE(hudFrame)
    // The window is written field by field in this order: the look last, so
    // that it is made at its scale and sizes.
    Q_PROPERTY(float scale MEMBER scale)
    Q_PROPERTY(bool move_mode MEMBER move_mode)
    Q_PROPERTY(float unit MEMBER unit)
    Q_PROPERTY(float window_w MEMBER window_w)
    Q_PROPERTY(float window_h MEMBER window_h)
    Q_PROPERTY(float content_w MEMBER content_w)
    Q_PROPERTY(float content_h MEMBER content_h)
    Q_PROPERTY(QString style MEMBER style)
public:
    QString style = QStringLiteral("numbers");
    float scale = 0.75f;
    bool move_mode = false;
    float unit = 1.05f;
    float window_w = 474.0f;
    float window_h = 257.3f;
    float content_w = 462.0f;
    float content_h = 195.3f;
    bool operator==(const HudFrame&) const = default;
};

// The HUD's header and the looks' values, as the feeder computes them.
struct HudContent
{
    Q_GADGET
    QML_VALUE_TYPE(hudContent)
    Q_PROPERTY(QString online_text MEMBER online_text)
    Q_PROPERTY(QString prime_text MEMBER prime_text)
    Q_PROPERTY(bool prime_ready MEMBER prime_ready)
    Q_PROPERTY(bool transmitting MEMBER transmitting)
    Q_PROPERTY(bool in_game MEMBER in_game)
    Q_PROPERTY(QString species MEMBER species)
    Q_PROPERTY(float growth MEMBER growth)
    Q_PROPERTY(QString stage_text MEMBER stage_text)
    Q_PROPERTY(QString growth_text MEMBER growth_text)
    Q_PROPERTY(float world_w MEMBER world_w)
    Q_PROPERTY(float world_h MEMBER world_h)
    Q_PROPERTY(float map_image_scale MEMBER map_image_scale)
    Q_PROPERTY(float player_x MEMBER player_x)
    Q_PROPERTY(float player_y MEMBER player_y)
    Q_PROPERTY(float view_span MEMBER view_span)
    Q_PROPERTY(QString area_text MEMBER area_text)
    Q_PROPERTY(int party_count MEMBER party_count)
    Q_PROPERTY(QString ptt_key_name MEMBER ptt_key_name)
    Q_PROPERTY(QString map_key_name MEMBER map_key_name)
    Q_PROPERTY(QString overlay_key_name MEMBER overlay_key_name)
    Q_PROPERTY(QString app_key_name MEMBER app_key_name)
public:
    QString online_text;
    QString prime_text;
    bool prime_ready = false;
    bool transmitting = false;
    bool in_game = false;
    QString species;
    float growth = 0.0f;
    QString stage_text;
    QString growth_text;
    float world_w = 1024.0f;
    float world_h = 1024.0f;
    float map_image_scale = 1.0f;
    float player_x = 512.0f;
    float player_y = 512.0f;
    float view_span = 1024.0f;
    // Refreshed only in the "hex" style.
    QString area_text;
    int party_count = 0;
    QString ptt_key_name = QStringLiteral("T");
    QString map_key_name = QStringLiteral("M");
    QString overlay_key_name = QStringLiteral("F4");
    QString app_key_name = QStringLiteral("F3");
    bool operator==(const HudContent&) const = default;
};

// `HudOverlayWindow`: frame from the overlay driver, content from the feeder,
// pictures (image://overlay/… addresses) and models from the wrapper.
struct HudView
{
    Q_GADGET
    QML_VALUE_TYPE(hudView)
    Q_PROPERTY(HudFrame frame MEMBER frame)
    Q_PROPERTY(HudContent content MEMBER content)
    Q_PROPERTY(QString minimap_image MEMBER minimap_image)
    Q_PROPERTY(QString hex_minimap_image MEMBER hex_minimap_image)
    Q_PROPERTY(QString zone_text MEMBER zone_text)
    Q_PROPERTY(RowModelBase* stat_rows MEMBER stat_rows)
    Q_PROPERTY(RowModelBase* map_shapes MEMBER map_shapes)
    Q_PROPERTY(RowModelBase* map_labels MEMBER map_labels)
    Q_PROPERTY(RowModelBase* map_groups MEMBER map_groups)
    Q_PROPERTY(RowModelBase* map_players MEMBER map_players)
    Q_PROPERTY(RowModelBase* hex_map_groups MEMBER hex_map_groups)
    Q_PROPERTY(RowModelBase* hex_map_labels MEMBER hex_map_labels)
public:
    HudFrame frame;
    HudContent content;
    QString minimap_image;
    QString hex_minimap_image;
    QString zone_text;
    RowModelBase* stat_rows = nullptr;
    RowModelBase* map_shapes = nullptr;
    RowModelBase* map_labels = nullptr;
    RowModelBase* map_groups = nullptr;
    RowModelBase* map_players = nullptr;
    RowModelBase* hex_map_groups = nullptr;
    RowModelBase* hex_map_labels = nullptr;
    bool operator==(const HudView&) const = default;
};

// `KeyHintsWindow`: the four global keys; the first cap lights while talking.
struct KeyHintsView
{
    Q_GADGET
    QML_VALUE_TYPE(keyHintsView)
    Q_PROPERTY(QString ptt_key_name MEMBER ptt_key_name)
    Q_PROPERTY(QString app_key_name MEMBER app_key_name)
    Q_PROPERTY(QString overlay_key_name MEMBER overlay_key_name)
    Q_PROPERTY(QString map_key_name MEMBER map_key_name)
    Q_PROPERTY(bool transmitting MEMBER transmitting)
public:
    QString ptt_key_name = QStringLiteral("T");
    QString app_key_name = QStringLiteral("F3");
    QString overlay_key_name = QStringLiteral("F4");
    QString map_key_name = QStringLiteral("M");
    bool transmitting = false;
    bool operator==(const KeyHintsView&) const = default;
};

// The party window's scale and the sizes it gives (hudlooks.h).
struct PartyFrame
{
    Q_GADGET
    QML_VALUE_TYPE(partyFrame)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double unit MEMBER unit)
    Q_PROPERTY(int window_w MEMBER window_w)
    Q_PROPERTY(int window_h MEMBER window_h)
public:
    double scale = 0.75;
    double unit = 0.9;
    int window_w = 279;
    int window_h = 423;
    bool operator==(const PartyFrame&) const = default;
};

// `PartyWindow`: the other party members at the right edge.
struct PartyView
{
    Q_GADGET
    QML_VALUE_TYPE(partyView)
    Q_PROPERTY(PartyFrame frame MEMBER frame)
    Q_PROPERTY(RowModelBase* members MEMBER members)
public:
    PartyFrame frame;
    RowModelBase* members = nullptr;
    bool operator==(const PartyView&) const = default;
};

// `StashOverlayWindow`: one notification card.
struct BannerView
{
    Q_GADGET
    QML_VALUE_TYPE(bannerView)
    Q_PROPERTY(QString banner_icon MEMBER banner_icon)
    Q_PROPERTY(QString banner_title MEMBER banner_title)
    Q_PROPERTY(QString banner_text MEMBER banner_text)
    Q_PROPERTY(QColor banner_color MEMBER banner_color)
    Q_PROPERTY(bool banner_shown MEMBER banner_shown)
public:
    QString banner_icon = QStringLiteral("📍");
    QString banner_title;
    QString banner_text;
    QColor banner_color = QColor(0x4A, 0xA3, 0xDF);
    bool banner_shown = false;
    bool operator==(const BannerView&) const = default;
};

// `BigMapWindow`: the round map disc shown while the map key is held.
struct BigMapView
{
    Q_GADGET
    QML_VALUE_TYPE(bigMapView)
    Q_PROPERTY(double window_w MEMBER window_w)
    Q_PROPERTY(double window_h MEMBER window_h)
    Q_PROPERTY(double open_size MEMBER open_size)
    Q_PROPERTY(double open_x MEMBER open_x)
    Q_PROPERTY(double open_y MEMBER open_y)
    Q_PROPERTY(double closed_size MEMBER closed_size)
    Q_PROPERTY(double closed_x MEMBER closed_x)
    Q_PROPERTY(double closed_y MEMBER closed_y)
    Q_PROPERTY(bool is_open MEMBER is_open)
    Q_PROPERTY(QString map_crop MEMBER map_crop)
    Q_PROPERTY(RowModelBase* label_rows MEMBER label_rows)
    Q_PROPERTY(RowModelBase* marker_rows MEMBER marker_rows)
    Q_PROPERTY(bool heading_visible MEMBER heading_visible)
    Q_PROPERTY(double heading MEMBER heading)
    Q_PROPERTY(QString zone_name MEMBER zone_name)
public:
    double window_w = 1920;
    double window_h = 1080;
    double open_size = 760;
    double open_x = 0;
    double open_y = 0;
    double closed_size = 200;
    double closed_x = 0;
    double closed_y = 0;
    bool is_open = false;
    QString map_crop;
    RowModelBase* label_rows = nullptr;
    RowModelBase* marker_rows = nullptr;
    bool heading_visible = false;
    double heading = 0;
    QString zone_name;
    bool operator==(const BigMapView&) const = default;
};
