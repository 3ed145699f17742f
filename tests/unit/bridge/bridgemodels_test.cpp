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

// Writes every field of one row gadget from the seed.
void fill_row(const QMetaObject& meta, void* row, int seed)
{
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty field = meta.property(i);
        const std::optional<QVariant> value = sample(field.metaType(), seed + i);
        if (!value) {
            ADD_FAILURE() << meta.className() << "." << field.name() << ": no sample for "
                          << field.metaType().name();
            continue;
        }
        EXPECT_TRUE(field.writeOnGadget(row, *value)) << meta.className() << "." << field.name();
    }
}

template <class Row> QList<Row> make_rows(const QList<int>& seeds)
{
    QList<Row> rows;
    for (int seed : seeds) {
        Row row;
        fill_row(Row::staticMetaObject, &row, seed);
        rows.append(row);
    }
    return rows;
}

// Every row reads back through data() under its role names and through get():
// row r holds the fields its seed gave it.
void expect_rows(const RowModelBase& model, const QMetaObject& meta, const QList<int>& seeds)
{
    ASSERT_EQ(model.rowCount(), seeds.size());
    EXPECT_EQ(model.count(), seeds.size());
    const QHash<int, QByteArray> roles = model.roleNames();
    ASSERT_EQ(roles.size(), meta.propertyCount());
    for (int r = 0; r < seeds.size(); ++r) {
        const QVariantMap got = model.get(r);
        for (int i = 0; i < meta.propertyCount(); ++i) {
            const QMetaProperty field = meta.property(i);
            const std::optional<QVariant> want = sample(field.metaType(), seeds[r] + i);
            if (!want)
                continue; // fill_row has reported the field
            const int role = roles.key(field.name(), -1);
            ASSERT_NE(role, -1) << field.name();
            EXPECT_EQ(model.data(model.index(r), role), *want) << "row " << r << " " << field.name();
            EXPECT_EQ(got.value(QString::fromLatin1(field.name())), *want)
                << "row " << r << " " << field.name();
        }
    }
}

// Fills, replaces, grows, shrinks and empties one model under the tester.
template <class Row> void exercise(RowModel<Row>& model)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::vector<QList<int>> steps = {
        { 0, 10, 20 }, // filled
        { 1, 11, 21 }, // every row replaced
        { 1, 12, 21, 30, 40 }, // one replaced, two added
        { 2, 12 }, // shrunk, the first replaced
        {}, // emptied
        { 5 }, // filled again
    };
    for (const QList<int>& seeds : steps) {
        model.set_rows(make_rows<Row>(seeds));
        expect_rows(model, Row::staticMetaObject, seeds);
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
