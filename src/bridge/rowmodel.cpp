/*
 * Reads a row struct's meta object to give its properties as role names and as a map from name to
 * value.
 */
#include "bridge/rowmodel.h"

QVariantMap RowModelBase::get(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= rowCount())
        return out;
    const QMetaObject& meta = row_meta();
    for (int i = 0; i < meta.propertyCount(); ++i)
        out.insert(QString::fromLatin1(meta.property(i).name()), field(row, i));
    return out;
}

QHash<int, QByteArray> RowModelBase::roles_of(const QMetaObject& meta) const
{
    QHash<int, QByteArray> roles;
    // RowModel::data() subtracts Qt::UserRole again to find the property index, so the two offsets
    // must stay equal.
    for (int i = 0; i < meta.propertyCount(); ++i)
        roles.insert(Qt::UserRole + i, meta.property(i).name());
    return roles;
}
