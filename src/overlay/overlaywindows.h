// The overlay windows over the game as program code drives them: one wrapper
// per window component that creates it, places, shows and hides it, switches
// mouse pass-through and writes what it shows. Each window reads one typed
// value, `view` (bridge/overlayviews.h), which its wrapper keeps and writes
// whole (the HUD's wrapper field by field); row models sit in the value and
// are updated in place. The HUD
// feeder fills them; the placement and timing rules are in overlaylogic.h.
#pragma once

#include "bridge/overlayviews.h"
#include "overlay/overlaywindow.h"

#include <functional>

namespace map {

// A wrapper whose window reads the typed value View.
template <class View> class ViewOverlay : public OverlayWindow
{
public:
    // What the window holds, read back from it.
    virtual View view() const { return property("view").template value<View>(); }
    // Changes the value and writes it to the window. The row model fields
    // belong to the wrapper: leave them as they are.
    template <class Change> void update(Change&& change)
    {
        const View before = m_view;
        change(m_view);
        push_changes(before);
    }

protected:
    ViewOverlay() = default;
    // Writes the whole value.
    virtual void push() { set("view", QVariant::fromValue(m_view)); }
    // Writes what differs from `before`; by default the whole value.
    virtual void push_changes(const View& before)
    {
        Q_UNUSED(before);
        push();
    }
    // Creates the component's window (hidden) and gives it the first value.
    template <class Overlay>
    static std::unique_ptr<Overlay> open_view(
        std::unique_ptr<Overlay> overlay, QQmlEngine& engine, const char* file, QString* error)
    {
        if (!overlay->open(engine, QStringLiteral("overlays/") + QLatin1String(file), error))
            return nullptr;
        static_cast<ViewOverlay*>(overlay.get())->push();
        return overlay;
    }
    // A model the value points at for as long as the wrapper lives.
    template <class Row> std::unique_ptr<RowModel<Row>> adopt(RowModelBase*& field)
    {
        auto model = std::make_unique<RowModel<Row>>();
        field = model.get();
        return model;
    }

    View m_view;
};

// A row model of the value: set_<name>(rows) updates the rows in place.
#define MORKALIN_OVERLAY_ROWS(Row, name)                                                                     \
public:                                                                                                      \
    void set_##name(const QList<Row>& rows)                                                                  \
    {                                                                                                        \
        m_##name->set_rows(rows);                                                                            \
    }                                                                                                        \
    QList<Row> name() const                                                                                  \
    {                                                                                                        \
        return m_##name->rows();                                                                             \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    std::unique_ptr<RowModel<Row>> m_##name = adopt<Row>(m_view.name);                                       \
                                                                                                             \
public:

// `HudOverlayWindow`: the HUD frame hosting one of the seven looks. Unlike
// the other windows it is written field by field: a refresh changes a few
// of its values, and only the bindings reading those are evaluated again.
class HudOverlay final : public ViewOverlay<HudView>
{
public:
    static std::unique_ptr<HudOverlay> create(QQmlEngine& engine, QString* error);

    HudView view() const override;

    // The look, scale and move mode, with the sizes they give (hud_frame).
    void set_frame(const HudFrame& frame);
    void set_content(const HudContent& content);
    void set_minimap_image(const QImage& picture);
    void set_hex_minimap_image(const QImage& picture);
    void set_zone_text(const QString& text);
    MORKALIN_OVERLAY_ROWS(HudStatRow, stat_rows)
    MORKALIN_OVERLAY_ROWS(MapShapeMarker, map_shapes)
    MORKALIN_OVERLAY_ROWS(MapLabelMarker, map_labels)
    MORKALIN_OVERLAY_ROWS(MapGroupMarker, map_groups)
    MORKALIN_OVERLAY_ROWS(MapPlayerMarker, map_players)
    MORKALIN_OVERLAY_ROWS(MapGroupMarker, hex_map_groups)
    MORKALIN_OVERLAY_ROWS(MapLabelMarker, hex_map_labels)

    // The window's size as its frame gives it.
    QSizeF window_size() const;
    // The one callback: a left press in move mode. A later handler replaces
    // the earlier one.
    void on_start_move(std::function<void()> handler);

private:
    HudOverlay() = default;
    void push() override;
    void push_changes(const HudView& before) override;
    std::shared_ptr<std::function<void()>> m_start_move = std::make_shared<std::function<void()>>();
};

// `KeyHintsWindow`: the strip of the four global keys.
class KeyHintsOverlay final : public ViewOverlay<KeyHintsView>
{
public:
    static std::unique_ptr<KeyHintsOverlay> create(QQmlEngine& engine, QString* error);

    void set_view(const KeyHintsView& view)
    {
        update([&](KeyHintsView& v) { v = view; });
    }

private:
    KeyHintsOverlay() = default;
};

// `PartyWindow`: the other party members at the right edge.
class PartyOverlay final : public ViewOverlay<PartyView>
{
public:
    static std::unique_ptr<PartyOverlay> create(QQmlEngine& engine, QString* error);

    // The HUD scale, with the window size it gives (party_frame).
    void set_scale(double scale);
    MORKALIN_OVERLAY_ROWS(HudPartyRow, members)

private:
    PartyOverlay() = default;
};

// `StashOverlayWindow`: one notification card; the status banner and the
// event banner are two of these.
class BannerOverlay final : public ViewOverlay<BannerView>
{
public:
    static std::unique_ptr<BannerOverlay> create(QQmlEngine& engine, QString* error);

    // The card's texts and accent; whether it is shown stays.
    void set_card(const QString& icon, const QString& title, const QString& text, const QColor& accent);
    void set_shown(bool shown);

private:
    BannerOverlay() = default;
};

// `BigMapWindow`: the round map disc shown while the map key is held.
class BigMapOverlay final : public ViewOverlay<BigMapView>
{
public:
    static std::unique_ptr<BigMapOverlay> create(QQmlEngine& engine, QString* error);

    // Rendered for open_size² logical pixels at the window's scale factor.
    void set_map_crop(const QImage& picture);
    MORKALIN_OVERLAY_ROWS(BigMapLabel, label_rows)
    MORKALIN_OVERLAY_ROWS(BigMapMarker, marker_rows)
    // Whether the disc stands fully open: grown to its size and faded in.
    bool disc_open() const;

private:
    BigMapOverlay() = default;
};

#undef MORKALIN_OVERLAY_ROWS

} // namespace map
