// The signed-in main window opened on one page host, with lookups inside the
// host, geometry relative to it, real clicks and the accessible view of an
// item. Header only: the tests that use it link GoogleTest.
#pragma once

#include "waits.h"
#include "widget_fixture.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QTest>

#include <span>

namespace page_hosts {

class PageHostTest : public quick_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        quick_test::MainWindowTest::SetUp();
        bridge.set_signed_in(true);
        ASSERT_TRUE(wait_until([&] { return item("pageArea") != nullptr; }));
    }

    // Shows the page and waits for its host; null when none appears.
    QQuickItem* open(const char* page, const char* host_name)
    {
        bridge.set_page(QString::fromLatin1(page));
        wait_until([&] { return item(host_name) != nullptr; });
        host_item = item(host_name);
        return host_item;
    }
    QQuickItem* in_host(const char* name) const { return quick_test::find_item(host_item, name); }
    // Which of these names exist in the host, in the order given.
    QStringList present(std::span<const char* const> names) const
    {
        QStringList out;
        for (const char* name : names)
            if (in_host(name))
                out << QString::fromLatin1(name);
        return out;
    }
    // An item's rectangle in the host's coordinates.
    QRectF rect_of(const QQuickItem* it) const
    {
        return it->mapRectToItem(host_item, QRectF(0, 0, it->width(), it->height()));
    }
    void resize(int w, int h)
    {
        window()->resize(w, h);
        ASSERT_TRUE(wait_until([&] { return item("pageArea")->width() == w - 240; }));
    }
    void click(const QQuickItem* it)
    {
        QTest::qWait(kit::click_spacing());
        QTest::mouseClick(window(), Qt::LeftButton, {}, kit::centre_of(it));
    }
    static QAccessibleInterface* a11y(QQuickItem* it)
    {
        QAccessible::setActive(true);
        return QAccessible::queryAccessibleInterface(it);
    }

    QPointer<QQuickItem> host_item;
};

} // namespace page_hosts
