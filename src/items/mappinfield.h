// The shared pins on the map page as one layer (see MapLookField): each
// pin's disc in its kind's colour with the kind's glyph, and its name tag
// while `show_label` holds; a thousand pins cost placing squares, not items.
#pragma once

#include "bridge/rows.h"
#include "items/maplookfield.h"
#include "items/mapsource.h"

class MapPinField : public MapLookField
{
    Q_OBJECT
    QML_ELEMENT
    // The bridge's pin rows (x, y, kind, label, ...).
    Q_PROPERTY(QObject* model READ model WRITE set_model NOTIFY model_changed)
    Q_PROPERTY(bool show_label MEMBER m_show_label WRITE set_show_label NOTIFY view_changed)
    // What the last placing holds: the discs, and the name tags among them.
    Q_PROPERTY(int drawn_count READ drawn_count NOTIFY drawn)
    Q_PROPERTY(int drawn_labels READ drawn_labels NOTIFY drawn)

public:
    explicit MapPinField(QQuickItem* parent = nullptr);

    QObject* model() const { return m_source.model(); }
    void set_model(QObject* model);
    void set_show_label(bool on);
    int drawn_count() const { return m_drawn; }
    int drawn_labels() const { return m_drawn_labels; }

signals:
    void model_changed();
    void drawn();

protected:
    void collect(QList<Spot>& spots) override;
    QImage look_picture(const Look& look, qreal scale, QPointF* anchor) const override;

private:
    void changed() { polish(); }

    MapSource<SharedPinRow> m_source;
    bool m_show_label = false;
    int m_drawn = 0, m_drawn_labels = 0;
};
