#include "bridge/appbridge.h"
#include "bridge/appbridge_models.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QMetaProperty>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
// A value for a row field of the given type; seeds differ in every field, so
// a changed seed changes the whole row. Empty for a type the rows do not use yet.
std::optional<QVariant> sample(QMetaType type, int seed)
{
    switch (type.id()) {
    case QMetaType::QString:
        return QVariant(QStringLiteral(u"ค่า %1").arg(seed));
    case QMetaType::Bool:
        return QVariant(seed % 2 == 1);
    case QMetaType::Int:
        return QVariant(seed);
    case QMetaType::Float:
        return QVariant(float(seed) * 0.5f);
    case QMetaType::QColor:
        return QVariant(QColor::fromHsv(seed * 37 % 360, 200, 150));
    case QMetaType::QVariantList:
        return QVariant(QVariantList { seed, QString::number(seed) });
    default:
        return std::nullopt;
    }
}

template <class Row> Row make_row(int seed)
{
    Row row;
    const QMetaObject& meta = Row::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty field = meta.property(i);
        const std::optional<QVariant> value = sample(field.metaType(), seed + i);
        if (!value) {
            ADD_FAILURE() << meta.className() << "." << field.name() << ": no sample for "
                          << field.metaType().name();
            continue;
        }
        EXPECT_TRUE(field.writeOnGadget(&row, *value)) << meta.className() << "." << field.name();
    }
    return row;
}

template <class Row> QList<Row> make_rows(std::initializer_list<int> seeds)
{
    QList<Row> rows;
    for (int seed : seeds)
        rows.append(make_row<Row>(seed));
    return rows;
}

// Every row reads back through data() under its role names and through get().
template <class Row> void expect_rows(const RowModel<Row>& model, const QList<Row>& rows)
{
    ASSERT_EQ(model.rowCount(), rows.size());
    EXPECT_EQ(model.count(), rows.size());
    const QMetaObject& meta = Row::staticMetaObject;
    const QHash<int, QByteArray> roles = model.roleNames();
    ASSERT_EQ(roles.size(), meta.propertyCount());
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap got = model.get(r);
        for (int i = 0; i < meta.propertyCount(); ++i) {
            const QMetaProperty field = meta.property(i);
            const QVariant want = field.readOnGadget(&rows[r]);
            const int role = roles.key(field.name(), -1);
            ASSERT_NE(role, -1) << field.name();
            EXPECT_EQ(model.data(model.index(r), role), want) << "row " << r << " " << field.name();
            EXPECT_EQ(got.value(QString::fromLatin1(field.name())), want)
                << "row " << r << " " << field.name();
        }
    }
}

// Fills, replaces, grows, shrinks and empties one model under the tester.
template <class Row> void exercise(RowModel<Row>& model)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::vector<QList<Row>> steps = {
        make_rows<Row>({ 0, 10, 20 }), // filled
        make_rows<Row>({ 1, 11, 21 }), // every row replaced
        make_rows<Row>({ 1, 12, 21, 30, 40 }), // one replaced, two added
        make_rows<Row>({ 2, 12 }), // shrunk, the first replaced
        {}, // emptied
        make_rows<Row>({ 5 }), // filled again
    };
    for (const QList<Row>& rows : steps) {
        model.set_rows(rows);
        expect_rows(model, rows);
    }
}
} // namespace

// Every model property of the bridge, as the member table lists them, keeps the
// item-model contract while its rows change the ways program code changes them.
TEST(BridgeModels, EveryModelPassesTheModelTester)
{
    AppBridge bridge;
    int models = 0;
    for_each_model(bridge, [&](const char* name, auto* model) {
        SCOPED_TRACE(name);
        ASSERT_NE(model, nullptr);
        exercise(*model);
        ++models;
    });
    EXPECT_GT(models, 40);
}
