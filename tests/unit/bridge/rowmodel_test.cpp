/*
 * Tests a list model whose roles come from the fields of its row type, and above all what it
 * signals when its rows are replaced. The replace tests load a first list, attach signal spies,
 * load a second list and then compare both the signals and the final rows. Views depend on those
 * signals: too many cost needless work, while too few leave stale rows on screen. In most tests
 * Qt's model tester watches the model and aborts the run if it breaks the item model contract.
 */
#include "bridge/rowmodel.h"
#include "bridge/rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Builds rows whose alert flag is off, so the replace cases differ in their text alone.
QList<ToastRow> toasts(std::initializer_list<const char*> texts)
{
    QList<ToastRow> rows;
    for (const char* t : texts)
        rows.append(ToastRow { QString::fromUtf8(t), false });
    return rows;
}
} // namespace

TEST(RowModel, RolesComeFromTheRowFields)
{
    RowModel<ToastRow> model;
    // Attached before the first rows are set, so that it sees the insertion too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set_rows({ ToastRow { "hello", true } });
    const auto roles = model.roleNames();
    ASSERT_EQ(roles.size(), 2);
    // Role numbers are looked up by field name, so the test does not depend on how the model
    // numbers them.
    EXPECT_EQ(model.data(model.index(0), roles.key("text")).toString(), "hello");
    EXPECT_TRUE(model.data(model.index(0), roles.key("alert")).toBool());
    EXPECT_EQ(model.get(0).value("text").toString(), "hello");
    // A row past the end gives an empty map.
    EXPECT_TRUE(model.get(5).isEmpty());
}

struct ReplaceCase
{
    const char* name;
    QList<ToastRow> before;
    QList<ToastRow> after;
    // These three count signals, not rows: growing from one row to three is a single insertion.
    int data_changed;
    int inserted;
    int removed;
};

class RowModelReplace : public ::testing::TestWithParam<ReplaceCase>
{
};

// Replacing rows keeps the model object and touches only what changed, so
// views keep their delegates across the periodic refreshes.
TEST_P(RowModelReplace, UpdatesInPlace)
{
    const ReplaceCase& c = GetParam();
    RowModel<ToastRow> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set_rows(c.before);
    // The spies are created after the first list is in place, so they record the second
    // replacement alone.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.set_rows(c.after);
    EXPECT_EQ(changed.count(), c.data_changed);
    EXPECT_EQ(inserted.count(), c.inserted);
    EXPECT_EQ(removed.count(), c.removed);
    // A reset would make views drop their delegates, so it must not happen even when the list is
    // cleared.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.rows(), c.after);
}

// Changed rows that touch share one signal, while an unchanged row between them splits it: in
// "two_ranges" rows 0 and 2 change around "b", which makes two. In "change_and_grow" row 0 is
// changed in place and "c" is inserted, one signal of each kind. The names become part of the test
// names, where googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RowModelReplace,
    ::testing::Values(ReplaceCase { "same", toasts({ "a", "b" }), toasts({ "a", "b" }), 0, 0, 0 },
        ReplaceCase { "one_changed", toasts({ "a", "b", "c" }), toasts({ "a", "x", "c" }), 1, 0, 0 },
        ReplaceCase { "two_ranges", toasts({ "a", "b", "c" }), toasts({ "x", "b", "y" }), 2, 0, 0 },
        ReplaceCase { "grow", toasts({ "a" }), toasts({ "a", "b", "c" }), 0, 1, 0 },
        ReplaceCase { "shrink", toasts({ "a", "b", "c" }), toasts({ "a" }), 0, 0, 1 },
        ReplaceCase { "clear", toasts({ "a", "b" }), {}, 0, 0, 1 },
        ReplaceCase { "change_and_grow", toasts({ "a" }), toasts({ "b", "c" }), 1, 1, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowModel, CountNotifiesOnlyWhenItChanges)
{
    RowModel<TextRow> model;
    QSignalSpy count(&model, &RowModelBase::count_changed);
    model.set_rows({ TextRow { "a" } });
    model.set_rows({ TextRow { "b" } });
    model.set_rows({});
    // The count goes 0 to 1, stays at 1 when "a" becomes "b", then drops to 0: two changes from
    // three calls.
    EXPECT_EQ(count.count(), 2);
    EXPECT_EQ(model.count(), 0);
}

struct RolesCase
{
    const char* name;
    QList<ToastRow> before;
    QList<ToastRow> after;
    // Kept in alphabetical order, as the test sorts the names it receives before comparing.
    QList<QByteArray> roles; // the roles the one change names
};

class RowModelRoles : public ::testing::TestWithParam<RolesCase>
{
};

// A change names only the fields that changed, so a delegate re-evaluates
// only the bindings that read them; a run of rows names every field changed
// in any of them.
TEST_P(RowModelRoles, NamesOnlyTheChangedFields)
{
    const RolesCase& c = GetParam();
    RowModel<ToastRow> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set_rows(c.before);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.set_rows(c.after);
    // Has to stop here on a wrong count, since the next step reads the first recorded signal.
    ASSERT_EQ(changed.count(), 1);
    QList<QByteArray> names;
    // The third argument of dataChanged is the list of role numbers, turned back into field names
    // here.
    for (int role : changed.at(0).at(2).value<QList<int>>())
        names.append(model.roleNames().value(role));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.roles);
    EXPECT_EQ(model.rows(), c.after);
}

// In "run_of_two" the first row changes its text and the second its alert flag. They are
// neighbours, so one signal covers both and carries the union of the two roles.
INSTANTIATE_TEST_SUITE_P(Cases, RowModelRoles,
    ::testing::Values(RolesCase { "text", { { "a", false } }, { { "b", false } }, { "text" } },
        RolesCase { "alert", { { "a", false } }, { { "a", true } }, { "alert" } },
        RolesCase { "both", { { "a", false } }, { { "b", true } }, { "alert", "text" } },
        RolesCase { "run_of_two", { { "a", false }, { "b", false } }, { { "x", false }, { "b", true } },
            { "alert", "text" } }),
    [](const auto& info) { return std::string(info.param.name); });
