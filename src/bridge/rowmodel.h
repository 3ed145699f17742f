// RowModel<Row>: the list model behind every AppBridge model property.
// Rows are Q_GADGET structs; their properties become the roles. Replacing the
// rows updates the model in place (changed rows, then inserts or removals at
// the end), so delegates, hover state and animations survive a refresh.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaProperty>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class RowModelBase : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY count_changed)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    // One row as a map of its fields, for bindings that need a single row.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void count_changed();

protected:
    QHash<int, QByteArray> roles_of(const QMetaObject& meta) const;
    virtual QVariant field(int row, int property_index) const = 0;
    virtual const QMetaObject& row_meta() const = 0;
};

template <class Row> class RowModel final : public RowModelBase
{
public:
    using RowModelBase::RowModelBase;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const int property = role - Qt::UserRole;
        if (property < 0 || property >= Row::staticMetaObject.propertyCount())
            return {};
        return field(index.row(), property);
    }

    QHash<int, QByteArray> roleNames() const override { return roles_of(Row::staticMetaObject); }

    const QList<Row>& rows() const { return m_rows; }
    const Row& at(int i) const { return m_rows.at(i); }

    void set_rows(const QList<Row>& rows)
    {
        const qsizetype common = std::min(rows.size(), m_rows.size());
        qsizetype first_changed = -1;
        QList<int> roles; // the fields that changed in the run of changed rows
        for (qsizetype i = 0; i < common; ++i) {
            if (m_rows[i] == rows[i]) {
                flush_changed(first_changed, i, roles);
                continue;
            }
            add_changed_roles(m_rows[i], rows[i], roles);
            m_rows[i] = rows[i];
            if (first_changed < 0)
                first_changed = i;
        }
        flush_changed(first_changed, common, roles);
        const qsizetype old_size = m_rows.size();
        if (rows.size() > old_size) {
            beginInsertRows({}, int(old_size), int(rows.size() - 1));
            for (qsizetype i = old_size; i < rows.size(); ++i)
                m_rows.append(rows[i]);
            endInsertRows();
        } else if (rows.size() < old_size) {
            beginRemoveRows({}, int(rows.size()), int(old_size - 1));
            m_rows.resize(rows.size());
            endRemoveRows();
        }
        if (rows.size() != old_size)
            emit count_changed();
    }

protected:
    QVariant field(int row, int property_index) const override
    {
        return Row::staticMetaObject.property(property_index).readOnGadget(&m_rows[row]);
    }
    const QMetaObject& row_meta() const override { return Row::staticMetaObject; }

private:
    // Only the changed fields are told, so a delegate re-evaluates only the
    // bindings that read them (a marker that moves keeps its text and colour).
    static void add_changed_roles(const Row& before, const Row& after, QList<int>& roles)
    {
        const QMetaObject& meta = Row::staticMetaObject;
        for (int p = 0; p < meta.propertyCount(); ++p) {
            const QMetaProperty property = meta.property(p);
            if (property.readOnGadget(&before) != property.readOnGadget(&after)
                && !roles.contains(Qt::UserRole + p))
                roles.append(Qt::UserRole + p);
        }
    }

    void flush_changed(qsizetype& first, qsizetype end, QList<int>& roles)
    {
        if (first < 0)
            return;
        emit dataChanged(index(int(first)), index(int(end - 1)), roles);
        first = -1;
        roles.clear();
    }

    QList<Row> m_rows;
};
