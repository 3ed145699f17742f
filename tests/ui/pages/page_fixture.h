// The main window signed in at 1280 x 800, so the page area is 1040 x 696 at
// (240, 104), with the helpers the page tests share. Header only: the tests
// that use it link GoogleTest.
#pragma once

#include "quick_fixture.h"
#include "waits.h"
#include "widget_fixture.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace page_test {

using kit::colour_of;
using kit::near_colour;

// Every item below root (root included) that passes the test, depth first.
inline QList<QQuickItem*> items_below(QQuickItem* root, const std::function<bool(QQuickItem*)>& pass)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    if (pass(root))
        out << root;
    for (QQuickItem* child : root->childItems())
        out << items_below(child, pass);
    return out;
}

inline QList<QQuickItem*> named_below(QQuickItem* root, const QString& name)
{
    return items_below(root, [&](QQuickItem* i) { return i->objectName() == name; });
}

// The item's rectangle relative to another item.
inline QRectF item_rect(const QQuickItem* item, const QQuickItem* ref)
{
    return QRectF(item->mapToItem(ref, QPointF(0, 0)), item->size());
}

// The text an item shows; empty for no item.
inline QString shown_text(const QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// Renders one more frame, so positioners and layouts have placed their
// children after a change.
inline bool next_frame(QQuickWindow* window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(kWaitDeadlineMs);
}

// Types text into the window's focused item the way an input method commits it.
inline void type_text(QQuickWindow* window, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(window->activeFocusItem(), &commit);
}

// Runs the default action of an element, as an assistive tool does.
inline void press_action(QQuickItem* item)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class Pages : public quick_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        bridge.set_signed_in(true);
        ASSERT_TRUE(wait_until([&] { return area() && area()->width() == 1040; }));
    }
    QQuickItem* area() const { return item("pageArea"); }
    // The page host the app frame holds now, or null.
    QQuickItem* host() const
    {
        QQuickItem* found = nullptr;
        for (QQuickItem* slot : area()->childItems()) {
            if (QQuickItem* h = quick_test::loaded(slot))
                found = found ? nullptr : h; // two hosts count as none
        }
        return found;
    }
    int host_count() const
    {
        int n = 0;
        for (QQuickItem* slot : area()->childItems())
            n += quick_test::loaded(slot) != nullptr;
        return n;
    }
    QQuickItem* open(const char* page)
    {
        bridge.set_page(page);
        return host();
    }
    QQuickItem* below(const char* name) const { return quick_test::find_item(host(), name); }
    void resize(int w, int h)
    {
        window()->resize(w, h);
        EXPECT_TRUE(wait_until([&] { return area()->width() == w - 240 && area()->height() == h - 104; }));
    }
    void click(QPoint at) { QTest::mouseClick(window(), Qt::LeftButton, {}, at, kit::click_spacing()); }
    void hover(QPoint at)
    {
        QTest::mouseMove(window(), QPoint(5, 400));
        QTest::mouseMove(window(), at);
    }
};

} // namespace page_test
