#pragma once

// Calls `changed` on `receiver` whenever a row model's rows change in any
// way: the map items draw from all of their rows at once.

#include <QAbstractItemModel>

template <class Receiver, class Changed>
void on_any_row_change(QAbstractItemModel* model, Receiver* receiver, Changed changed)
{
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, changed);
}
