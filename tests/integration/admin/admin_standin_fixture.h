// The admin centre in the main window, signed in to the stand-in as its
// owner: its tabs entered the way the navigation does, real clicks and the
// requests the stand-in logged. Header only: the tests that use it link
// GoogleTest.
#pragma once

#include "../wiring/windowed_wiring.h"
#include "widget_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace admin_standin {

using wiringtest::wait_for;

class AdminCentreStandin : public wiringtest::WindowedWiring
{
protected:
    const char* token() const override { return kOwnerToken; }
    void SetUp() override
    {
        WindowedWiring::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(wait_for([&] { return bridge.is_admin(); }));
    }
    // The admin page on a tab, entered the way the navigation does.
    void open_tab(int tab, const char* component)
    {
        bridge.set_admin_tab(tab);
        bridge.navigate(QStringLiteral("admin"));
        ASSERT_TRUE(wait_for([&] { return find(component) != nullptr; })) << component;
    }
    void click(QQuickItem* it)
    {
        ASSERT_NE(it, nullptr);
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, kit::centre_of(it), kit::click_spacing());
    }
    QQuickItem* face(const char* button) const { return quick_test::find_item(find(button), "face"); }
    QString label(const char* button) const
    {
        return quick_test::find_item(find(button), "label")->property("text").toString();
    }
    QString text_of(const char* name) const { return find(name)->property("text").toString(); }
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
    QList<QQuickItem*> rows() const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* it : find("adminPlayersColumn")->childItems())
            if (it->objectName() == QLatin1String("AdminPlayerListItem"))
                out << it;
        return out;
    }
};

} // namespace admin_standin
