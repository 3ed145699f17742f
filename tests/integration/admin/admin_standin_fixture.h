// The main window signed in to the stand-in as its owner, who sees the admin
// centre: real clicks, and the requests the stand-in saw with their bodies.
#pragma once

#include "../wiring/windowed_wiring.h"
#include "widget_fixture.h"

#include <QJsonArray>

namespace admintest {

class AdminStandin : public wiringtest::WindowedWiring
{
protected:
    const char* token() const override { return kOwnerToken; }
    void SetUp() override
    {
        WindowedWiring::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.is_admin(); }));
    }
    // The admin page on a tab, entered the way the navigation does.
    void open_tab(int tab, const char* component)
    {
        bridge.set_admin_tab(tab);
        bridge.navigate(QStringLiteral("admin"));
        ASSERT_TRUE(wiringtest::wait_for([&] { return find(component) != nullptr; })) << component;
    }
    // The children of a list's column that carry the rows' name.
    QList<QQuickItem*> rows_in(const char* column, const char* row_name) const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* it : find(column)->childItems())
            if (it->objectName() == QLatin1String(row_name))
                out << it;
        return out;
    }
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    QList<QJsonObject> requests(const QString& method, const QString& path)
    {
        QList<QJsonObject> out;
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray())
            if (r.toObject().value("method").toString() == method
                && r.toObject().value("path").toString() == path)
                out << r.toObject();
        return out;
    }
    static QJsonObject body_of(const QJsonObject& request)
    {
        const QJsonValue b = request.value("body");
        return b.isObject() ? b.toObject() : QJsonDocument::fromJson(b.toString().toUtf8()).object();
    }
};

// The admin centre's own tests: its buttons' faces and labels, and the rows
// of the online list.
class AdminCentreStandin : public AdminStandin
{
protected:
    QQuickItem* face(const char* button) const { return quick_test::find_item(find(button), "face"); }
    QString label(const char* button) const
    {
        return quick_test::find_item(find(button), "label")->property("text").toString();
    }
    QString text_of(const char* name) const { return find(name)->property("text").toString(); }
    QList<QQuickItem*> rows() const { return rows_in("adminPlayersColumn", "AdminPlayerListItem"); }
};

} // namespace admintest
