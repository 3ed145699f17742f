// The other players on the map page as one layer (see MapLookField): each
// player's blue dot (its glow, white ring and species silhouette) and name
// pill, as a MapPlayerRow draws another player, so that a live state of
// hundreds of players only places squares again. The own row is not drawn
// here: its values are handed on (own_*) to the one MapPlayerRow that turns
// its arrow.
#pragma once

#include "bridge/rows.h"
#include "items/maplookfield.h"
#include "items/mapsource.h"

class MapPlayerField : public MapLookField
{
    Q_OBJECT
    QML_ELEMENT
    // The bridge's player rows (label, species, heading, x, y, own).
    Q_PROPERTY(QObject* model READ model WRITE set_model NOTIFY model_changed)
    // Names are left out while the map is zoomed out.
    Q_PROPERTY(bool zoomed_out MEMBER m_zoomed_out WRITE set_zoomed_out NOTIFY view_changed)
    // The own row, the first one that has the own flag.
    Q_PROPERTY(bool has_own READ has_own NOTIFY own_changed)
    Q_PROPERTY(QString own_label READ own_label NOTIFY own_changed)
    Q_PROPERTY(QString own_species READ own_species NOTIFY own_changed)
    Q_PROPERTY(double own_heading READ own_heading NOTIFY own_changed)
    Q_PROPERTY(double own_x READ own_x NOTIFY own_changed)
    Q_PROPERTY(double own_y READ own_y NOTIFY own_changed)
    // What the last placing holds: the dots, and the names among them.
    Q_PROPERTY(int drawn_count READ drawn_count NOTIFY drawn)
    Q_PROPERTY(int drawn_names READ drawn_names NOTIFY drawn)

public:
    explicit MapPlayerField(QQuickItem* parent = nullptr);

    QObject* model() const { return m_source.model(); }
    void set_model(QObject* model);
    void set_zoomed_out(bool on);

    bool has_own() const { return m_has_own; }
    QString own_label() const { return m_own.label; }
    QString own_species() const { return m_own.species; }
    double own_heading() const { return m_own.heading; }
    double own_x() const { return m_own.x; }
    double own_y() const { return m_own.y; }
    int drawn_count() const { return m_drawn; }
    int drawn_names() const { return m_drawn_names; }

signals:
    void model_changed();
    void own_changed();
    void drawn();

protected:
    void collect(QList<Spot>& spots) override;
    QImage look_picture(const Look& look, qreal scale, QPointF* anchor) const override;

private:
    void changed();

    MapSource<PositionRow> m_source;
    bool m_zoomed_out = false;
    bool m_has_own = false;
    PositionRow m_own;
    int m_drawn = 0, m_drawn_names = 0;
};
