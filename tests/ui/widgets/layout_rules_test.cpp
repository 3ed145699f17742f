// Three layouts held to their own rules, each in a plain window under Xvfb:
// the corpse bag's shop link leaves the shop's tab as it was, the numbers
// look's stat tiles keep the difference of their preferred widths, and the
// storage slot cards keep their minimum widths on a narrow tab.
#include "bridge/rows.h"
#include "waits.h"
#include "widget_fixture.h"

#include <QQmlContext>

#include <cmath>
#include <functional>

using namespace kit;

namespace {

class LayoutRules;

struct RuleCase
{
    const char* name;
    std::function<void(LayoutRules&)> check;
};

class LayoutRules : public Kit, public ::testing::WithParamInterface<RuleCase>
{
public:
    QQuickItem* shown(const QByteArray& qml, QSize size) { return show_qml(qml, size); }
    QQuickItem* found(QQuickItem* root, const char* name) const { return child(root, name); }
    void press(QQuickItem* item) { click(centre_of(item)); }
    AppBridge& app_bridge() { return bridge; }
};

StashSlotRow stored_slot(int slot)
{
    StashSlotRow r;
    r.slot = slot;
    r.badge = QString::number(slot);
    r.title = QStringLiteral("Tyrannosaurus");
    r.detail = QStringLiteral("adult · Prime 3/10");
    r.species_id = QStringLiteral("tyrannosaurus");
    r.action = QStringLiteral("restore");
    r.action_label = QStringLiteral(u"🦖 ปล่อย");
    r.can_act = true;
    r.can_swap = true;
    r.idle = true;
    return r;
}

void shop_link_keeps_the_tab(LayoutRules& t)
{
    AppBridge& bridge = t.app_bridge();
    bridge.set_shop_tab(3);
    QStringList pages;
    QList<int> tabs;
    bridge.on_navigate([&](const QString& p) {
        pages << p;
        tabs << bridge.shop_tab();
    });
    QQuickItem* tab = t.shown("import Morkalin.Ui\nCorpseBagTab { width: 1000; height: 400 }", { 1000, 400 });
    ASSERT_TRUE(tab);
    QQuickItem* link = t.found(tab, "corpseShopLink");
    ASSERT_TRUE(link);
    t.press(link);
    EXPECT_EQ(pages, QStringList { "shop" });
    EXPECT_EQ(tabs, QList<int> { 3 });
    EXPECT_EQ(bridge.shop_tab(), 3);
}

// Three tiles in a 400 px row at unit 1: each starts at its preferred width
// and the rest is shared equally, 6 px apart.
void tiles_keep_their_difference(LayoutRules& t)
{
    QQuickItem* row = t.shown(R"(import QtQuick
import Morkalin.Ui
HudNumbersRecordRow {
    width: 400
    height: 60
    hud: QtObject {
        property ListModel stat_rows: ListModel {
            ListElement { icon: "❤"; label: "เลือด"; value: 0.5 }
            ListElement { icon: "⚡"; label: "แรงวิ่งระยะไกลมาก"; value: 0.25 }
            ListElement { icon: "🍖"; label: "หิว"; value: 1.0 }
        }
    }
})",
        { 420, 80 });
    ASSERT_TRUE(row);
    QList<QQuickItem*> tiles;
    ASSERT_TRUE(wait_until([&] {
        tiles.clear();
        for (int i = 0; i < 3; ++i)
            if (QQuickItem* tile = t.found(row, qPrintable(QStringLiteral("statTile%1").arg(i))))
                tiles << tile;
        return tiles.size() == 3 && tiles[2]->width() > 0;
    }));
    double preferred = 0;
    for (QQuickItem* tile : tiles)
        preferred += tile->implicitWidth();
    const double share = (400 - 2 * 6 - preferred) / 3;
    ASSERT_GT(share, 0);
    double x = 0;
    for (QQuickItem* tile : tiles) {
        SCOPED_TRACE(tile->objectName().toStdString());
        EXPECT_NEAR(tile->x(), x, 0.01);
        EXPECT_NEAR(tile->width(), tile->implicitWidth() + share, 0.01);
        x += tile->width() + 6;
    }
    EXPECT_GT(std::abs(tiles[1]->width() - tiles[2]->width()), 10);
}

// Two stored slots in a 300 px grid: no card goes below the width its
// buttons need side by side inside its 16 px insets, the row keeps its
// cards' minimums and reaches past the grid.
void slot_cards_keep_their_minimum(LayoutRules& t)
{
    t.app_bridge().set_stash_slot_rows({ stored_slot(1), stored_slot(2) });
    QQuickItem* grid = t.shown("import Morkalin.Ui\nDinoSlotGrid { width: 300 }", { 800, 500 });
    ASSERT_TRUE(grid);
    QQuickItem* first = nullptr;
    QQuickItem* second = nullptr;
    ASSERT_TRUE(wait_until([&] {
        first = t.found(grid, "slotCard0");
        second = t.found(grid, "slotCard1");
        return first && second && t.found(first, "deleteSlot") && t.found(second, "deleteSlot");
    }));
    for (QQuickItem* card : { first, second }) {
        SCOPED_TRACE(card->objectName().toStdString());
        QQuickItem* main = t.found(card, "slotMainButton");
        QQuickItem* last = t.found(card, "deleteSlot");
        ASSERT_TRUE(wait_until([&] { return last->width() > 0; }));
        EXPECT_GE(main->width() + 0.01, main->implicitWidth());
        const QPointF end = last->mapToItem(card, QPointF(last->width(), 0));
        EXPECT_LE(end.x(), card->width() - 16 + 0.01);
    }
    EXPECT_NEAR(second->x(), first->x() + first->width() + 10, 0.01);
    EXPECT_GT(second->x() + second->width(), 300);
}

} // namespace

TEST_P(LayoutRules, HoldsItsRule)
{
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutRules,
    ::testing::Values(RuleCase { "CorpseShopLinkKeepsTheShopTab", shop_link_keeps_the_tab },
        RuleCase { "NumbersTilesKeepTheirPreferredDifference", tiles_keep_their_difference },
        RuleCase { "SlotCardsKeepTheirMinimumWidths", slot_cards_keep_their_minimum }),
    [](const auto& info) { return std::string(info.param.name); });
