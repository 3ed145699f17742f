// What a map item draws from: the bridge's rows of one kind and the part of
// the map its view spans. The map items hold one each and forward their
// model and view properties to it.
#pragma once

#include "bridge/rowmodel.h"
#include "items/rowchanges.h"

#include <QList>
#include <QPointer>

#include <cmath>

// Sets value to v; whether that changed it (not-a-number stays as it is).
inline bool set_map_value(double& value, double v)
{
    if (value == v || (std::isnan(value) && std::isnan(v)))
        return false;
    value = v;
    return true;
}

template <class Row> class MapSource
{
public:
    // Point (x, y) of the map lies at ((x - view_left) / view_span_x,
    // (y - view_top) / view_span_y) of the sides of the item's drawing.
    double view_left = 0, view_top = 0, view_span_x = 1, view_span_y = 1;

    QObject* model() const { return m_model; }
    // The model's rows; none while the model is gone or holds other rows.
    const QList<Row>* rows() const { return m_model && m_rows ? &m_rows->rows() : nullptr; }

    // Follows model in place of the one before: the item says its model
    // changed, and `read` runs on it now and after every change of the rows.
    template <class Item> void set_model(Item* item, QObject* model, void (Item::*read)())
    {
        if (model == m_model)
            return;
        if (m_model)
            QObject::disconnect(m_model, nullptr, item, nullptr);
        m_model = model;
        m_rows = dynamic_cast<RowModel<Row>*>(model);
        if (m_rows)
            on_any_row_change(m_rows, item, read);
        emit item->model_changed();
        (item->*read)();
    }

private:
    QPointer<QObject> m_model;
    RowModel<Row>* m_rows = nullptr;
};
