// The server page opened in the signed-in main window at 1280 x 800 (panel
// 1040 x 696), with the friend and party rows the server page tests feed it.
// Header only: the tests that use it link GoogleTest.
#pragma once

#include "page_hosts_window.h"

#include <algorithm>

namespace server_page {

using kit::colour_of;
using kit::near_colour;

inline const QString kIdA = QStringLiteral("76561190000000022");
inline const QString kIdB = QStringLiteral("76561190000000033");

inline FriendRow friend_row(const QString& name, const QString& id, bool online, bool i_share, bool shares)
{
    return FriendRow { name, id, online ? QStringLiteral("Tyrannosaurus") : QStringLiteral("ออฟไลน์"), i_share,
        online, shares };
}

inline PartyMemberRow party_row(const QString& name, bool me)
{
    PartyMemberRow r;
    r.name = name;
    r.detail = QStringLiteral("Tyrannosaurus · 62%");
    r.dist = me ? QString() : QStringLiteral("120 ม.");
    r.health = 0.8f;
    r.stamina = 0.5f;
    r.me = me;
    return r;
}

class ServerPage : public page_hosts::PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(open("dino", "ServerPageHost"), nullptr);
        ASSERT_TRUE(
            wait_until([&] { return in_host("SocialPanel") && in_host("SocialPanel")->width() == 1040; }));
    }
    QQuickItem* panel() const { return in_host("SocialPanel"); }
    // Whether a change of the item went through one of its Behaviors, heading
    // for `target` (the Behavior keeps the value it eases towards).
    static bool eased_towards(QQuickItem* item, double target)
    {
        const auto objects = item->findChildren<QObject*>();
        return std::any_of(objects.begin(), objects.end(), [target](QObject* o) {
            return o->inherits("QQuickBehavior")
                && std::abs(o->property("targetValue").toDouble() - target) < 0.5;
        });
    }

    QQuickItem* label_of(QQuickItem* button) const { return quick_test::find_item(button, "label"); }
    QQuickItem* face_of(QQuickItem* button) const { return quick_test::find_item(button, "face"); }
    QList<QQuickItem*> all(const char* name) const { return page_test::named_below(host_item, name); }
    // Rows of a repeater in the order they stand on the page.
    QList<QQuickItem*> rows(const char* name) const
    {
        QList<QQuickItem*> out = all(name);
        std::sort(out.begin(), out.end(),
            [&](QQuickItem* a, QQuickItem* b) { return rect_of(a).y() < rect_of(b).y(); });
        return out;
    }
    void show_friends(int incoming, int outgoing, int friends)
    {
        QList<FriendRequestRow> requests;
        for (int i = 0; i < incoming; ++i)
            requests << FriendRequestRow { QStringLiteral("In%1").arg(i),
                QStringLiteral("7656119000000100%1").arg(i), true };
        for (int i = 0; i < outgoing; ++i)
            requests << FriendRequestRow { QStringLiteral("Out%1").arg(i),
                QStringLiteral("7656119000000200%1").arg(i), false };
        QList<FriendRow> list;
        for (int i = 0; i < friends; ++i)
            list << friend_row(QStringLiteral("Friend%1").arg(i), QStringLiteral("7656119000000300%1").arg(i),
                i % 2 == 0, i == 0, i == 1);
        bridge.set_friend_request_rows(requests);
        bridge.set_friend_rows(list);
        bridge.set_friend_count(friends);
        ASSERT_TRUE(wait_until([&] {
            return all("FriendRequestItem").size() == incoming + outgoing
                && all("FriendListItem").size() == friends;
        }));
    }
    void settle() { ASSERT_TRUE(quick_test::wait_for_frame(window())); }
};

} // namespace server_page
