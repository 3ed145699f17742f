// The signed-in main window opened on one page host, with lookups inside the
// host, geometry relative to it, real clicks and the accessible view of an
// item. Header only: the tests that use it link GoogleTest.
#pragma once

#include "page_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QTest>

#include <span>

namespace page_hosts {

class PageHostTest : public page_test::Pages
{
protected:
    using Pages::click;
    using Pages::open;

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
