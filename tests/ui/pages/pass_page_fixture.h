// The season pass page opened in the bag's third tab of the signed-in
// window, with the level rows the pass page tests feed it. Header only: the
// tests that use it link GoogleTest.
#pragma once

#include "page_hosts_window.h"

namespace pass_page {

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;
using quick_test::find_item;

inline PassRewardCell reward(
    bool has, bool claimed, bool unlocked, const QString& label = QStringLiteral(u"กวาง"))
{
    return { QStringLiteral(u"🍖"), label, claimed, has, unlocked };
}

// Levels 1..n, reached up to `reached`: the free track claimed on level 1,
// the pass track gives something on even levels, premium nothing, premium+
// always something but locked.
inline QList<PassLevelRow> levels(int n, int reached)
{
    QList<PassLevelRow> rows;
    for (int i = 1; i <= n; ++i) {
        PassLevelRow r;
        r.level = i;
        r.reached = i <= reached;
        r.rewards = { QVariant::fromValue(reward(true, i == 1, true)),
            QVariant::fromValue(reward(i % 2 == 0, false, true)),
            QVariant::fromValue(reward(false, false, true)),
            QVariant::fromValue(reward(true, false, false)) };
        rows << r;
    }
    return rows;
}

inline qreal border_width(const QQuickItem* r)
{
    return r->property("border").value<QObject*>()->property("width").toReal();
}
inline QColor border_colour(const QQuickItem* r)
{
    return colour_of(r->property("border").value<QObject*>());
}

class Pass : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        if (HasFatalFailure())
            return;
        bridge.set_bag_tab(2);
        ASSERT_NE(open("bag", "BagPageHost"), nullptr);
        ASSERT_TRUE(wait_until([&] { return in_host("KemrapassPage") != nullptr; }));
    }
    void load(int tier, const QString& name = QString())
    {
        bridge.set_pass_tier(tier);
        bridge.set_pass_tier_name(name);
        bridge.set_pass_loaded(true);
    }
    // A fresh page instance, which opens its track at the bound position.
    void reopen()
    {
        bridge.set_bag_tab(0);
        ASSERT_TRUE(wait_until([&] { return in_host("KemrapassPage") == nullptr; }));
        bridge.set_bag_tab(2);
        ASSERT_TRUE(wait_until([&] { return in_host("KemrapassPage") != nullptr; }));
    }
    QString text_of(const char* name) const { return in_host(name)->property("text").toString(); }
    QQuickItem* page() const { return in_host("KemrapassPage"); }
    QRectF on_page(const QQuickItem* it) const { return page_test::item_rect(it, page()); }
    QQuickItem* flick() const { return in_host("passTrack"); }
    QStringList blocks() const
    {
        static const char* const names[] = { "KemrapassMembershipCard", "KemrapassCheckState",
            "KemrapassUpsell", "KemrapassShopLink", "KemrapassProgressCard", "KemrapassLevelCard" };
        return present(names);
    }
};

} // namespace pass_page
