// The shop's corpse and history tabs in the signed-in window under Xvfb:
// the corpse tab's rows, chips, cards and pager against AppBridge values, the
// paged list's slots and pager, the history switch and its memory across
// tabs, the shop pictures, and service texts shown as they are.
#include "../pages/page_hosts_window.h"

#include <QPainter>
#include <QQuickPaintedItem>
#include <QtQml/qqmlextensionplugin.h>

#include <tuple>

// Sets values on a bridge object, opens the shop page at a chosen tab, then finds items by object
// name and compares texts, colours, opacity and pixel geometry with numbers worked out in the
// test. open_tab() must come before the in_tab lookups, since it stores the item they search
// under. Input runs the other way: a callback on the bridge records its arguments, the test
// clicks, and the record is compared. Loot-box and daily tabs are covered too, and the Sparkles
// tests load one decoration layer alone from a QML snippet. The plugin imports link the statically
// built QML modules into the test binary.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

// Builds one offer. The texts are decoded as UTF-8 because the names are Thai; a negative price
// stands for an offer without a price, as the "no_price" card case uses it.
ShopCorpseRow corpse(const char* id, const char* name, const char* size, int price)
{
    ShopCorpseRow r;
    r.id = QString::fromUtf8(id);
    r.name = QString::fromUtf8(name);
    r.size = QString::fromUtf8(size);
    r.price = price;
    return r;
}

// A page of the catalogue as the shop writes it: padded to five rows.
QList<ShopCorpseRow> page_of(int real)
{
    QList<ShopCorpseRow> rows;
    // Real rows come first and differ in price, the rest are default rows with no id. page_of(2)
    // gives prices 100 and 101 followed by three blanks; a count above five still gives five rows.
    for (int i = 0; i < 5; ++i)
        rows << (i < real ? corpse("deer", "กวาง", "small", 100 + i) : ShopCorpseRow {});
    return rows;
}

// The time is the same fixed text for each row, so tests can tell rows apart by title and detail.
// The positive flag is set separately from the title, which lets a test show that the amount's
// colour follows the flag and not the sign in the text.
CoinLedgerRow ledger(const QString& title, const QString& detail, bool positive = false)
{
    CoinLedgerRow r;
    r.title = title;
    r.detail = detail;
    r.time = QStringLiteral("17/12 10:00");
    r.positive = positive;
    return r;
}

// Rows are numbered from 1 in both texts, so the detail line of a slot tells which entry of the
// list it shows: entry 10, counted from 0, reads "row 11".
QList<CoinLedgerRow> ledger_rows(int n)
{
    QList<CoinLedgerRow> rows;
    for (int i = 0; i < n; ++i)
        rows << ledger(QStringLiteral("+%1").arg(i + 1), QStringLiteral("row %1").arg(i + 1), true);
    return rows;
}

// Base of the shop tests. It keeps the tab under test as the root for lookups and coordinates, so
// an expected position such as (16, 16) is measured from the tab's own corner and not from the
// window's.
class ShopTab : public PageHostTest
{
protected:
    // Returns void because gtest's fatal ASSERT macros can be used only in functions that return
    // nothing. A fatal failure here leaves this helper but does not by itself end the calling
    // test.
    void open_tab(int tab, const char* name)
    {
        // The tab is chosen before the page opens, so the page comes up on it and no other tab has
        // to be left first.
        bridge.set_shop_tab(tab);
        ASSERT_NE(open("shop", "ShopPageHost"), nullptr);
        // The tab's item may appear some time after its page, so its name is polled for before the
        // pointer is taken.
        ASSERT_TRUE(wait_until([&] { return in_host(name) != nullptr; })) << name;
        tab_item = in_host(name);
    }
    QQuickItem* in_tab(const char* name) const { return quick_test::find_item(tab_item, name); }
    // An item's x and y are relative to its parent, so nested items cannot be compared directly.
    // Mapping the local rectangle from (0, 0) to the item's size puts them all in the tab's
    // coordinates.
    QRectF in_tab_rect(const QQuickItem* it) const
    {
        return it->mapRectToItem(tab_item, QRectF(0, 0, it->width(), it->height()));
    }
    // The named item must exist in the tab: the result of the lookup is used without a null check.
    // Tests that expect an item to be absent compare in_tab() with nullptr instead.
    QString text_of(const char* name) const { return in_tab(name)->property("text").toString(); }
    // Triggers the button's action without the mouse, as a second path beside click(). The button
    // must contain an item named "face", which is also what the mouse clicks aim at.
    void press(QQuickItem* button) { page_test::press_action(quick_test::find_item(button, "face")); }
    // A QPointer turns null when the item is destroyed, so a tab that has gone leaves no dangling
    // pointer. After switching tabs a test must look the new tab up again or search from the host.
    QPointer<QQuickItem> tab_item;
};

} // namespace

// --- corpse tab --------------------------------------------------------------

struct CorpsePagerCase
{
    const char* name;
    // Zero and -1 differ: zero gives five blank rows, so the card row keeps its height, while -1
    // gives an empty model and a card row of height 0.
    int real_cards; // -1: no catalogue yet (empty model)
    // The page counts from 0 while the page line counts from 1, so page 1 of 3 is shown as 2 / 3.
    int total, filter, page, pages;
    const char16_t* count_line;
    const char16_t* page_line;
    bool previous, next;
    // Index of the chip expected to be gold. With -1 the comparison in the loop over chips 0 to 3
    // never matches, so all four must be plain.
    int gold_chip; // -1: none
};

// gtest finds this function through the type of its argument, so it has to stay in the namespace
// of the struct. Without it a failing case would be reported as a dump of the struct's bytes
// instead of its name.
void PrintTo(const CorpsePagerCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the shop helpers with gtest's parameter access; GetParam() returns one row of the case
// table for each run of the body.
class CorpsePager : public ShopTab, public ::testing::WithParamInterface<CorpsePagerCase>
{
};

TEST_P(CorpsePager, CountPageButtonsChipsAndRows)
{
    const CorpsePagerCase& c = GetParam();
    // All model values are set before the tab opens, so this test checks the first state shown.
    // Changes to an open tab are covered by the tests that replace rows in place.
    bridge.set_corpse_rows(c.real_cards < 0 ? QList<ShopCorpseRow> {} : page_of(c.real_cards));
    bridge.set_corpse_total(c.total);
    bridge.set_corpse_filter(c.filter);
    bridge.set_corpse_page(c.page);
    bridge.set_corpse_page_count(c.pages);
    open_tab(0, "ShopCorpseTab");
    QList<int> steps;
    bridge.on_shop_change_corpse_page([&](int d) { steps << d; });

    EXPECT_EQ(text_of("countLine"), QString::fromUtf16(c.count_line));
    EXPECT_EQ(text_of("pageLine"), QString::fromUtf16(c.page_line));
    QQuickItem* previous = in_tab("previous");
    QQuickItem* next = in_tab("next");
    EXPECT_EQ(previous->isEnabled(), c.previous);
    EXPECT_EQ(next->isEnabled(), c.next);
    // A disabled pager button stays visible and is dimmed to 0.45, so the enabled state and the
    // opacity must change together.
    EXPECT_DOUBLE_EQ(previous->opacity(), c.previous ? 1 : 0.45);
    EXPECT_DOUBLE_EQ(next->opacity(), c.next ? 1 : 0.45);
    for (int i = 0; i < 4; ++i) {
        const QString kind = in_tab(qPrintable(QStringLiteral("chip%1").arg(i)))->property("kind").toString();
        EXPECT_EQ(kind, i == c.gold_chip ? "gold" : "") << i;
    }

    // Rows: filter row at the top padding, the note while nothing matches,
    // the card row (0 px without cards), then two gaps to the pager.
    const QRectF filters = in_tab_rect(in_tab("filterRow"));
    EXPECT_EQ(filters.topLeft(), QPointF(16, 16));
    EXPECT_EQ(filters.width(), 1000 - 32);
    EXPECT_EQ(filters.height(), 28);
    QQuickItem* note = in_tab("CorpseShopEmptyNote");
    EXPECT_EQ(note != nullptr, c.total == 0);
    // Running top edge of the next row: 16 padding, 28 filter row and 10 gap give 54. With the
    // note present its height and another gap are added, so the cards move down.
    qreal y = 16 + 28 + 10;
    if (note) {
        const QRectF n = in_tab_rect(note);
        EXPECT_EQ(n.topLeft(), QPointF(16, y));
        EXPECT_EQ(n.width(), 1000 - 32);
        EXPECT_EQ(note->property("text").toString(), QStringLiteral(u"ไม่มีสินค้าในหมวดนี้"));
        // The note's height depends on the font, so it is read from the item and not written as a
        // number.
        y += note->implicitHeight() + 10;
    }
    const QRectF cards = in_tab_rect(in_tab("cardRow"));
    EXPECT_NEAR(cards.y(), y, 0.5);
    // Blank rows still produce cards. Therefore "no_match" expects five cards and a row 206 high,
    // whereas "before_catalogue" expects none.
    const int card_count = c.real_cards < 0 ? 0 : 5;
    EXPECT_EQ(cards.height(), card_count ? 206 : 0);
    const QRectF pager = in_tab_rect(in_tab("pagerRow"));
    // The gap is 20 and not 10 because two 10 px gaps lie between the cards and the pager. With
    // cards and no note the pager starts at 54 + 206 + 20 = 280; without cards it keeps the double
    // gap below an empty row.
    EXPECT_NEAR(pager.y(), y + cards.height() + 20, 0.5);
    EXPECT_EQ(pager.height(), 36);
    int shown = 0;
    for (int i = 0; i < card_count; ++i) {
        QQuickItem* card = in_tab(qPrintable(QStringLiteral("card%1").arg(i)));
        ASSERT_NE(card, nullptr) << i;
        // The inner width is 1000 - 2 * 16 = 968. Four gaps of 8 leave 936 for five cards, so each
        // is 187.2 wide and the second starts at 195.2.
        const qreal w = (968 - 4 * 8) / 5.0;
        EXPECT_NEAR(card->x(), i * (w + 8), 0.5);
        EXPECT_NEAR(card->width(), w, 0.5);
        EXPECT_EQ(card->height(), 206);
        // A blank card keeps its place in the row and is hidden by opacity alone, so the real
        // cards do not grow on a short page. Counting fully opaque cards gives the number of real
        // offers.
        shown += card->opacity() == 1;
    }
    // The -1 of the case without a catalogue is raised to 0, as no card can be shown there.
    EXPECT_EQ(shown, std::max(0, c.real_cards));

    // The pager: centred as a group, 12 px apart, buttons label + 30 wide.
    const QRectF p = in_tab_rect(previous), t = in_tab_rect(in_tab("pageLine")), n = in_tab_rect(next);
    EXPECT_NEAR(p.width(), quick_test::find_item(previous, "label")->implicitWidth() + 30, 0.5);
    EXPECT_NEAR(t.x() - p.right(), 12, 0.5);
    EXPECT_NEAR(n.x() - t.right(), 12, 0.5);
    // Centring is checked by comparing the free space on the left of "previous" with that on the
    // right of "next", which holds whatever the width of the translated labels is.
    EXPECT_NEAR((p.x() - 16) - (1000 - 16 - n.right()), 0, 0.5);

    // Clicks and the default action reach the callback only while enabled.
    click(quick_test::find_item(previous, "face"));
    click(quick_test::find_item(next, "face"));
    press(previous);
    press(next);
    // The expected steps follow the order of the input: both clicks first, then both actions. For
    // "middle" that is -1, 1, -1, 1, and for a single page it is empty.
    QList<int> want;
    if (c.previous)
        want << -1;
    if (c.next)
        want << 1;
    if (c.previous)
        want << -1;
    if (c.next)
        want << 1;
    EXPECT_EQ(steps, want);
}

// The "last_of_three" case is 12 offers on pages of five, so 5 + 5 + 2 leaves two real cards on
// the third page. A filter of 7 has no chip and must leave the rest of the tab working. The names
// become part of the test names, so they must be unique and use letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Cases, CorpsePager,
    ::testing::Values(
        CorpsePagerCase { "before_catalogue", -1, 0, 0, 0, 1, u"0 รายการ", u"หน้า 1 / 1", false, false, 0 },
        CorpsePagerCase { "no_match", 0, 0, 3, 0, 1, u"0 รายการ", u"หน้า 1 / 1", false, false, 3 },
        CorpsePagerCase { "first_of_three", 5, 12, 1, 0, 3, u"12 รายการ", u"หน้า 1 / 3", false, true, 1 },
        CorpsePagerCase { "middle", 5, 12, 2, 1, 3, u"12 รายการ", u"หน้า 2 / 3", true, true, 2 },
        CorpsePagerCase { "last_of_three", 2, 12, 1, 2, 3, u"12 รายการ", u"หน้า 3 / 3", true, false, 1 },
        CorpsePagerCase { "one_page", 4, 4, 0, 0, 1, u"4 รายการ", u"หน้า 1 / 1", false, false, 0 },
        CorpsePagerCase {
            "filter_out_of_range", 1, 1, 7, 0, 1, u"1 รายการ", u"หน้า 1 / 1", false, false, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTab, ChipsAreTheirLabelPlusTwentyAndSendTheirFilter)
{
    open_tab(0, "ShopCorpseTab");
    QList<int> sent;
    bridge.on_shop_set_corpse_filter([&](int f) { sent << f; });
    // The position in this array is the filter number the chip sends, so the order matters: all,
    // small, medium, large.
    const char16_t* labels[] = { u"ทั้งหมด", u"ขนาดเล็ก", u"ขนาดกลาง", u"ขนาดใหญ่" };
    qreal x = 16;
    for (int i = 0; i < 4; ++i) {
        QQuickItem* chip = in_tab(qPrintable(QStringLiteral("chip%1").arg(i)));
        QQuickItem* label = quick_test::find_item(chip, "label");
        EXPECT_EQ(chip->property("text").toString(), QString::fromUtf16(labels[i]));
        const QRectF r = in_tab_rect(chip);
        EXPECT_NEAR(r.x(), x, 0.5) << i;
        EXPECT_EQ(r.y(), 16);
        EXPECT_NEAR(r.width(), label->implicitWidth() + 20, 0.5) << i;
        EXPECT_EQ(r.height(), 28);
        // Carries the right edge plus the 8 px gap to the next chip. After the last chip it is
        // also the place where the count line has to start.
        x = r.right() + 8;
        click(quick_test::find_item(chip, "face"));
    }
    // The count line takes the rest of the row, right-aligned.
    const QRectF count = in_tab_rect(in_tab("countLine"));
    EXPECT_NEAR(count.x(), x, 0.5);
    EXPECT_NEAR(count.right(), 1000 - 16, 0.5);
    EXPECT_EQ(in_tab("countLine")->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    // The four clicks of the loop must arrive once each and in order, with the chip's index as the
    // filter.
    EXPECT_EQ(sent, QList<int>({ 0, 1, 2, 3 }));
    // The chip of the active filter is gold with the dark label.
    bridge.set_corpse_filter(2);
    // The gold look follows the filter value on the bridge, which is set here directly and not
    // through a click.
    QQuickItem* chip = in_tab("chip2");
    EXPECT_EQ(chip->property("kind").toString(), "gold");
    EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(chip, "label")), QColor("#1A1206")));
}

struct CardCase
{
    const char* name;
    ShopCorpseRow row;
    // Colours with eight digits are in Qt's order of alpha, red, green, blue, so #809B4DFF is a
    // purple at about half opacity.
    const char* border;
    const char16_t* size_line;
    const char16_t* price_line;
    // Whether a click buys. It takes a row with an id and a price that is not negative; a price of
    // 0 can still be bought.
    bool buys;
};

void PrintTo(const CardCase& c, std::ostream* os)
{
    *os << c.name;
}

class CorpseCards : public ShopTab, public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(CorpseCards, LooksAndClicks)
{
    const CardCase& c = GetParam();
    // One real row with four blanks, as on a short last page, so card0 has the width it has in a
    // full row of five.
    bridge.set_corpse_rows({ c.row, ShopCorpseRow {}, ShopCorpseRow {}, ShopCorpseRow {}, ShopCorpseRow {} });
    bridge.set_corpse_total(1);
    open_tab(0, "ShopCorpseTab");
    QStringList bought;
    bridge.on_shop_buy_corpse([&](const QString& id) { bought << id; });
    QQuickItem* card = in_tab("card0");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->height(), 206);
    // In the "blank_slot" case the card is present but fully transparent, and its texts still
    // follow the default row.
    EXPECT_EQ(card->opacity(), c.row.id.isEmpty() ? 0 : 1);
    QQuickItem* body = quick_test::find_item(card, "cardBody");
    // In QML the border is a grouped property, so it is read as an object first and the colour is
    // then taken from that object.
    EXPECT_TRUE(near_colour(body->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor(QString::fromLatin1(c.border))));
    EXPECT_EQ(body->property("radius").toDouble(), 10);
    EXPECT_TRUE(near_colour(colour_of(body), QColor("#CC241938")));
    QQuickItem* picture = quick_test::find_item(card, "picture");
    EXPECT_EQ(picture->height(), 96);
    EXPECT_EQ(picture->x(), 8);
    EXPECT_NEAR(picture->width(), card->width() - 16, 0.5);
    // The picture receives the offer's id as its key, which is how it chooses the image to load.
    EXPECT_EQ(picture->property("key").toString(), c.row.id);
    EXPECT_EQ(quick_test::find_item(card, "nameLine")->property("text").toString(), c.row.name);
    EXPECT_EQ(quick_test::find_item(card, "sizeLine")->property("text").toString(),
        QString::fromUtf16(c.size_line));
    EXPECT_EQ(quick_test::find_item(card, "priceLine")->property("text").toString(),
        QString::fromUtf16(c.price_line));
    // The block of picture and three lines is centred between the paddings.
    const qreal block = 96 + quick_test::find_item(card, "nameLine")->implicitHeight()
        + quick_test::find_item(card, "sizeLine")->implicitHeight()
        + quick_test::find_item(card, "priceLine")->implicitHeight();
    // The card is 206 high with 8 px padding at top and bottom, which leaves 190. If the block
    // were 150 high, the picture would start at 8 + 40 / 2 = 28.
    EXPECT_NEAR(picture->y(), 8 + (190 - block) / 2, 0.5);

    QQuickItem* touch = quick_test::find_item(card, "touch");
    EXPECT_EQ(touch->property("enabled").toBool(), c.buys);
    EXPECT_EQ(touch->property("cursorShape").toInt(), int(Qt::PointingHandCursor));
    click(card);
    // For a card that cannot be bought the list must stay empty, so the click is proved to have no
    // effect and not just to look disabled.
    EXPECT_EQ(bought, c.buys ? QStringList { c.row.id } : QStringList {});
}

// Sizes are matched exactly: "Large" with a capital is not "large" and falls back to the small
// border and line, as does a row with no size. A price of 0 is a real price and stays on sale.
INSTANTIATE_TEST_SUITE_P(Cases, CorpseCards,
    ::testing::Values(CardCase { "large", corpse("trike", "ไทรเซอราท็อปส์", "large", 1500), "#809B4DFF",
                          u"ซากขนาดใหญ่", u"🪙 1500", true },
        CardCase {
            "medium", corpse("deer", "กวาง", "medium", 0), "#66F2A93B", u"ซากขนาดกลาง", u"🪙 0", true },
        CardCase {
            "small", corpse("boar", "หมูป่า", "small", 80), "#3DB48CFF", u"ซากขนาดเล็ก", u"🪙 80", true },
        CardCase {
            "other_size", corpse("goat", "แพะ", "Large", 80), "#3DB48CFF", u"ซากขนาดเล็ก", u"🪙 80", true },
        // An offer without a price shows a dash and cannot be bought.
        CardCase {
            "no_price", corpse("crab", "ปู", "small", -1), "#3DB48CFF", u"ซากขนาดเล็ก", u"🪙 –", false },
        CardCase { "blank_slot", ShopCorpseRow {}, "#3DB48CFF", u"ซากขนาดเล็ก", u"🪙 0", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTab, CardsFollowRowsReplacedInPlaceAndShareTheRow)
{
    bridge.set_corpse_rows(page_of(5));
    bridge.set_corpse_total(5);
    open_tab(0, "ShopCorpseTab");
    // Kept as a QPointer so that the test can notice if the card is destroyed and rebuilt when the
    // rows change.
    QPointer<QQuickItem> first = in_tab("card0");
    QList<ShopCorpseRow> rows = page_of(5);
    rows[0] = corpse("rex", "ทีเร็กซ์", "large", 900);
    // The row count stays at five, so the existing cards should take the new values. If they were
    // rebuilt instead, state held by a card, such as its loaded picture, would start again.
    bridge.set_corpse_rows(rows);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(
        quick_test::find_item(first, "nameLine")->property("text").toString(), QStringLiteral(u"ทีเร็กซ์"));
    EXPECT_EQ(quick_test::find_item(first, "picture")->property("key").toString(), "rex");
    // Two rows share the whole row.
    bridge.set_corpse_rows({ corpse("a", "a", "", 1), corpse("b", "b", "", 2) });
    // Going from five rows to two removes cards, which need not have happened by the time the
    // setter returns, so the test waits for card2 to vanish before measuring.
    ASSERT_TRUE(wait_until([&] { return in_tab("card1") && !in_tab("card2"); }));
    // The width is shared among the rows given, not among a fixed five: (968 - 8) / 2 = 480, and
    // the second card starts at 488.
    EXPECT_NEAR(in_tab("card1")->width(), (968 - 8) / 2.0, 0.5);
    EXPECT_NEAR(in_tab("card1")->x(), (968 - 8) / 2.0 + 8, 0.5);
}

// --- paged list and history tab --------------------------------------------

struct PagedCase
{
    const char* name;
    int rows;
    // Clicks on "next" after opening, which is also the page, counted from 0, that the test
    // expects to see.
    int next_clicks;
    const char16_t* counter;
    // Slots in use on the shown page. The list keeps five slots at all times and hides the rest.
    int slots_shown;
    bool previous, next;
};

void PrintTo(const PagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagedLists : public ShopTab, public ::testing::WithParamInterface<PagedCase>
{
};

TEST_P(PagedLists, SlotsCounterAndPagerRow)
{
    const PagedCase& c = GetParam();
    bridge.set_coin_history_rows(ledger_rows(c.rows));
    open_tab(4, "ShopHistoryTab");
    QQuickItem* list = in_tab("CoinHistoryList");
    ASSERT_NE(list, nullptr);
    // The page is reached through the real button, since the test does not set a page number for
    // this list from outside.
    for (int i = 0; i < c.next_clicks; ++i)
        click(quick_test::find_item(quick_test::find_item(list, "next"), "face"));
    QQuickItem* counter = quick_test::find_item(list, "counter");
    EXPECT_EQ(counter->property("text").toString(), QString::fromUtf16(c.counter));
    QQuickItem* previous = quick_test::find_item(list, "previous");
    QQuickItem* next = quick_test::find_item(list, "next");
    EXPECT_EQ(previous->isEnabled(), c.previous);
    EXPECT_EQ(next->isEnabled(), c.next);
    EXPECT_DOUBLE_EQ(previous->opacity(), c.previous ? 1 : 0.45);
    QQuickItem* note = quick_test::find_item(list, "emptyNote");
    EXPECT_EQ(note != nullptr, c.rows == 0);
    // The note exists only for an empty list; then the slots begin below it after a 6 px gap.
    const qreal top = note ? note->height() + 6 : 0;
    for (int s = 0; s < 5; ++s) {
        QQuickItem* slot = quick_test::find_item(list, qPrintable(QStringLiteral("slot%1").arg(s)));
        const bool shown = s < c.slots_shown;
        EXPECT_EQ(slot->isVisible(), shown) << s;
        EXPECT_EQ(slot->height(), shown ? 38 : 0) << s;
        // A hidden slot shrinks to height 0 but its 6 px gap remains. With one row shown, slot0 is
        // at 0, slot1 at 6 + 38 = 44 and slot2 at 12 + 38 = 50.
        EXPECT_NEAR(slot->y(), top + s * 6 + std::min(s, c.slots_shown) * 38, 0.5) << s;
        if (shown) {
            // Pages hold five entries, so after two clicks slot0 shows entry 2 * 5 + 0 = 10, whose
            // text is "row 11".
            const int entry = c.next_clicks * 5 + s;
            EXPECT_EQ(quick_test::find_item(slot, "detail")->property("text").toString(),
                QStringLiteral("row %1").arg(entry + 1));
        }
    }
    QQuickItem* pager = quick_test::find_item(list, "pager");
    // The 30 is five gaps of 6, which stay even when slots are empty. The pager thus sits at 30 +
    // 5 * 38 = 220 on a full page and at 68 when one row is shown.
    EXPECT_NEAR(pager->y(), top + 30 + c.slots_shown * 38, 0.5);
    EXPECT_EQ(pager->height(), 36);
    const QRectF p = previous->mapRectToItem(list, QRectF(0, 0, previous->width(), previous->height()));
    const QRectF n = next->mapRectToItem(list, QRectF(0, 0, next->width(), next->height()));
    // The space left of "previous" must equal the space right of "next", so the group is centred
    // in the list.
    EXPECT_NEAR(p.x(), list->width() - n.right(), 0.5);
    EXPECT_NEAR(counter->x() - p.right(), 10, 0.5);
    EXPECT_NEAR(n.x() - (counter->x() + counter->width()), 10, 0.5);
}

// The boundaries are around multiples of five: 5 rows still make one page, 6 make two and 11 make
// three. An empty list counts as one page, so the counter never reads 1 / 0.
INSTANTIATE_TEST_SUITE_P(Cases, PagedLists,
    ::testing::Values(PagedCase { "empty", 0, 0, u"หน้า 1 / 1", 0, false, false },
        PagedCase { "one_full_page", 5, 0, u"หน้า 1 / 1", 5, false, false },
        PagedCase { "six", 6, 0, u"หน้า 1 / 2", 5, false, true },
        PagedCase { "six_then_next", 6, 1, u"หน้า 2 / 2", 1, true, false },
        PagedCase { "eleven_middle", 11, 1, u"หน้า 2 / 3", 5, true, true },
        PagedCase { "eleven_last", 11, 2, u"หน้า 3 / 3", 1, true, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTab, PagedListRowColumnsAndColours)
{
    bridge.set_coin_history_rows(
        { ledger("+50", "daily", true), ledger("-30", "corpse", false), ledger("0", "nothing", false) });
    open_tab(4, "ShopHistoryTab");
    QQuickItem* list = in_tab("CoinHistoryList");
    // The row "0" is not positive and is expected in amber, like a loss; green needs the positive
    // flag.
    const struct
    {
        const char* amount;
        const char* colour;
    } want[] = { { "+50", "#3DDC84" }, { "-30", "#F2A93B" }, { "0", "#F2A93B" } };
    for (int s = 0; s < 3; ++s) {
        QQuickItem* slot = quick_test::find_item(list, qPrintable(QStringLiteral("slot%1").arg(s)));
        QQuickItem* time = quick_test::find_item(slot, "time");
        QQuickItem* detail = quick_test::find_item(slot, "detail");
        QQuickItem* amount = quick_test::find_item(slot, "amount");
        EXPECT_EQ(time->x(), 0);
        EXPECT_EQ(time->width(), 116);
        EXPECT_EQ(detail->x(), 128);
        // The columns are 116 for the time, a gap of 12, the detail, another gap of 12 and 150 for
        // the amount, so the detail gets the list width less 290. In a list 964 wide it runs from
        // 128 to 802 and the amount starts at 814.
        EXPECT_NEAR(detail->width(), list->width() - 290, 0.5);
        EXPECT_NEAR(amount->x(), list->width() - 150, 0.5);
        EXPECT_EQ(amount->width(), 150);
        EXPECT_EQ(amount->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
        EXPECT_EQ(amount->property("text").toString(), want[s].amount);
        EXPECT_TRUE(near_colour(colour_of(amount), QColor(want[s].colour))) << s;
        EXPECT_TRUE(near_colour(colour_of(time), QColor("#8E83A3")));
        EXPECT_EQ(time->height(), 38);
    }
    // A row replaced in place shows its new texts.
    bridge.set_coin_history_rows(
        { ledger("+7", "changed", true), ledger("-30", "corpse", false), ledger("0", "nothing", false) });
    // The texts are read with no wait after the rows are replaced, so the slots must update as
    // soon as the bridge value changes.
    QQuickItem* slot0 = quick_test::find_item(list, "slot0");
    EXPECT_EQ(quick_test::find_item(slot0, "amount")->property("text").toString(), "+7");
    EXPECT_EQ(quick_test::find_item(slot0, "detail")->property("text").toString(), "changed");
}

// The list shrinks under a later page: the shown page is the last one and the
// pager steps from what is shown, so the first click on "previous" changes
// the page on screen.
TEST_F(ShopTab, PagerStepsFromTheShownPageAfterTheListShrank)
{
    // Eleven rows make three pages, so two clicks on "next" reach the last one and a shorter list
    // then no longer has that page.
    bridge.set_coin_history_rows(ledger_rows(11));
    open_tab(4, "ShopHistoryTab");
    QQuickItem* list = in_tab("CoinHistoryList");
    QQuickItem* next = quick_test::find_item(list, "next");
    QQuickItem* previous = quick_test::find_item(list, "previous");
    QQuickItem* counter = quick_test::find_item(list, "counter");
    click(quick_test::find_item(next, "face"));
    click(quick_test::find_item(next, "face"));
    ASSERT_EQ(counter->property("text").toString(), QStringLiteral(u"หน้า 3 / 3"));
    // Seven rows make two pages. The page that was shown is gone, so the counter must fall back to
    // 2 / 2 and "next" must be disabled.
    bridge.set_coin_history_rows(ledger_rows(7));
    EXPECT_EQ(counter->property("text").toString(), QStringLiteral(u"หน้า 2 / 2"));
    EXPECT_FALSE(next->isEnabled());
    // A pager that still remembered page 3 would step to page 2, which is already on screen, and
    // the click would seem to do nothing. Stepping from the shown page gives 1 / 2.
    click(quick_test::find_item(previous, "face"));
    EXPECT_EQ(counter->property("text").toString(), QStringLiteral(u"หน้า 1 / 2"));
    EXPECT_FALSE(previous->isEnabled());
    // Emptied while on page 2: nothing left to step back to.
    click(quick_test::find_item(next, "face"));
    // An empty list still has one page, so both buttons end up disabled and the counter returns to
    // 1 / 1.
    bridge.set_coin_history_rows({});
    EXPECT_EQ(counter->property("text").toString(), QStringLiteral(u"หน้า 1 / 1"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
}

TEST_F(ShopTab, HistorySwitchLayoutAndEmptyTexts)
{
    open_tab(4, "ShopHistoryTab");
    QQuickItem* coins = in_tab("coinsButton");
    QQuickItem* topups = in_tab("topupsButton");
    const QRectF a = in_tab_rect(coins), b = in_tab_rect(topups);
    const qreal la = quick_test::find_item(coins, "label")->implicitWidth();
    const qreal lb = quick_test::find_item(topups, "label")->implicitWidth();
    // The space left over after both natural widths and the 8 px gap is split equally, so the
    // button with the longer label stays wider. With labels of 100 and 140 the share is (964 - 130
    // - 170 - 8) / 2 = 328 and the widths are 458 and 498.
    const qreal share = (1000 - 36 - (la + 30) - (lb + 30) - 8) / 2;
    EXPECT_EQ(a.topLeft(), QPointF(18, 18));
    EXPECT_NEAR(a.width(), la + 30 + share, 0.5);
    EXPECT_NEAR(b.x(), a.right() + 8, 0.5);
    EXPECT_NEAR(b.right(), 1000 - 18, 0.5);
    EXPECT_EQ(a.height(), 36);
    EXPECT_EQ(b.height(), 36);
    EXPECT_EQ(coins->property("kind").toString(), "gold");
    EXPECT_EQ(topups->property("kind").toString(), "");
    QQuickItem* list = in_tab("CoinHistoryList");
    ASSERT_NE(list, nullptr);
    // The list starts below 18 padding, the 36 px switch and a 12 px gap, which is 66.
    EXPECT_EQ(in_tab_rect(list).topLeft(), QPointF(18, 18 + 36 + 12));
    EXPECT_EQ(list->width(), 1000 - 36);
    EXPECT_EQ(quick_test::find_item(list, "emptyNote")->property("text").toString(),
        QStringLiteral(u"ยังไม่มีรายการเหรียญ"));
    // The tab holds one list at a time; the other is absent and not merely hidden, so a lookup by
    // name shows which one is active.
    EXPECT_EQ(in_tab("TopUpRecordList"), nullptr);
    page_test::press_action(quick_test::find_item(topups, "face"));
    ASSERT_TRUE(wait_until([&] { return in_tab("TopUpRecordList") != nullptr; }));
    EXPECT_EQ(in_tab("CoinHistoryList"), nullptr);
    EXPECT_EQ(quick_test::find_item(in_tab("TopUpRecordList"), "emptyNote")->property("text").toString(),
        QStringLiteral(u"ยังไม่มีรายการเติมเงิน"));
    EXPECT_EQ(topups->property("kind").toString(), "gold");
    EXPECT_EQ(coins->property("kind").toString(), "");
}

TEST_F(ShopTab, HistoryChoiceSurvivesTabsButNotThePageAndListsStartOnPageOne)
{
    // Eight rows give the coin list a second page, so that a page kept by mistake would be visible
    // when the list comes back.
    bridge.set_coin_history_rows(ledger_rows(8));
    MyTopUpRow pending;
    pending.title = QStringLiteral(u"⏳ รอแอดมินตรวจ");
    pending.detail = QStringLiteral(u"100 ฿ → 🪙 120");
    pending.time = QStringLiteral("17/12 09:30");
    bridge.set_topup_history_rows({ pending });
    open_tab(4, "ShopHistoryTab");
    // Leaves the coin list on its second page before switching away; the check for 1 / 2 further
    // down depends on this click.
    click(quick_test::find_item(quick_test::find_item(in_tab("CoinHistoryList"), "next"), "face"));
    click(quick_test::find_item(in_tab("topupsButton"), "face"));
    ASSERT_TRUE(wait_until([&] { return in_tab("TopUpRecordList") != nullptr; }));
    QQuickItem* slot = quick_test::find_item(in_tab("TopUpRecordList"), "slot0");
    // In a top-up row the title goes in the amount column, where coin rows show their sum, and a
    // pending one is amber.
    EXPECT_EQ(quick_test::find_item(slot, "amount")->property("text").toString(), pending.title);
    EXPECT_EQ(quick_test::find_item(slot, "detail")->property("text").toString(), pending.detail);
    EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(slot, "amount")), QColor("#F2A93B")));

    bridge.set_shop_tab(0);
    ASSERT_TRUE(wait_until([&] { return in_host("ShopCorpseTab") != nullptr; }));
    bridge.set_shop_tab(4);
    // Waiting for the top-up list itself proves that the choice was kept: the button is not
    // clicked again after the return to the tab.
    ASSERT_TRUE(wait_until([&] { return in_host("TopUpRecordList") != nullptr; }));
    // The pointer still stands for the history tab opened first, so it is renewed before any
    // further in_tab lookup.
    tab_item = in_host("ShopHistoryTab");
    EXPECT_EQ(in_tab("topupsButton")->property("kind").toString(), "gold");

    click(quick_test::find_item(in_tab("coinsButton"), "face"));
    ASSERT_TRUE(wait_until([&] { return in_tab("CoinHistoryList") != nullptr; }));
    // The counter is back at 1 / 2 although the list was left on its second page, so the page
    // number lives with the list and not with the tab.
    EXPECT_EQ(quick_test::find_item(in_tab("CoinHistoryList"), "counter")->property("text").toString(),
        QStringLiteral(u"หน้า 1 / 2"));
    // Goes back to top-ups before leaving the page. Otherwise the coin history found later could
    // be the remembered choice and would not prove a fresh start.
    click(quick_test::find_item(in_tab("topupsButton"), "face"));
    ASSERT_TRUE(wait_until([&] { return in_tab("TopUpRecordList") != nullptr; }));

    // A new shop page starts on the coin history.
    bridge.set_page(QStringLiteral("home"));
    // The old page must be gone before the shop opens again, or the checks that follow could find
    // items of the old page.
    ASSERT_TRUE(wait_until([&] { return item("ShopPageHost") == nullptr; }));
    ASSERT_NE(open("shop", "ShopPageHost"), nullptr);
    ASSERT_TRUE(wait_until([&] { return in_host("CoinHistoryList") != nullptr; }));
    EXPECT_EQ(in_host("TopUpRecordList"), nullptr);
}

// --- pictures ----------------------------------------------------------------

TEST_F(ShopTab, CarcassPictureFitsItsBoxAndSwapsWithTheKey)
{
    bridge.set_corpse_rows({ corpse("deer", "กวาง", "small", 10) });
    bridge.set_corpse_total(1);
    open_tab(0, "ShopCorpseTab");
    QQuickItem* picture = quick_test::find_item(in_tab("card0"), "picture");
    // Status 1 is Ready for a QML Image. The painted size is meaningful only once the picture has
    // loaded, so the test waits for it.
    ASSERT_TRUE(wait_until([&] { return picture->property("status").toInt() == 1; }));
    EXPECT_EQ(picture->property("source").toUrl(), QUrl("image://asset/carcasses/deer.png"));
    EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(512, 256));
    // Contain: a 96 px high box wider than twice that shows the capsule 96
    // high, centred.
    EXPECT_NEAR(picture->property("paintedHeight").toDouble(), 96, 0.5);
    // The image is 512 by 256, twice as wide as high. One offer alone gets the whole row, so its
    // box is far wider than 192 and the 96 px height is the limit.
    EXPECT_NEAR(picture->property("paintedWidth").toDouble(), 192, 0.5);
    // The lookup is case-sensitive: "Deer" is an unknown key and gets the fallback picture, while
    // the same picture item stays in use.
    bridge.set_corpse_rows({ corpse("Deer", "กวาง", "small", 10) });
    EXPECT_EQ(picture->property("source").toUrl(), QUrl("image://asset/carcasses/tyrannosaurus.png"));
}

// --- service texts -----------------------------------------------------------

TEST_F(ShopTab, MarkupInServiceTextsShowsLiterally)
{
    // Holds a formatting tag, an image tag and an entity, so that any reading of the text as
    // markup would change what is shown.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    // The temporary byte array lives to the end of this statement, and corpse() has copied the
    // text into a QString by then.
    bridge.set_corpse_rows({ corpse("deer", markup.toUtf8().constData(), "small", 10) });
    bridge.set_corpse_total(1);
    open_tab(0, "ShopCorpseTab");
    QQuickItem* name = quick_test::find_item(in_tab("card0"), "nameLine");
    // Text format 0 is plain text. The default of a QML Text guesses from the content and would
    // treat this string as markup.
    EXPECT_EQ(name->property("textFormat").toInt(), 0);
    EXPECT_EQ(name->property("text").toString(), markup);

    bridge.set_coin_history_rows({ ledger(markup, markup) });
    MyTopUpRow r;
    r.title = markup;
    r.detail = markup;
    r.time = markup;
    bridge.set_topup_history_rows({ r });
    bridge.set_shop_tab(4);
    // The host is searched here and not tab_item, which still refers to the corpse tab this test
    // opened.
    ASSERT_TRUE(wait_until([&] { return in_host("CoinHistoryList") != nullptr; }));
    for (const char* list : { "CoinHistoryList", "TopUpRecordList" }) {
        // The history opens on the coin list, so it is checked first and the button is clicked
        // just for the second list.
        if (QByteArray(list) == "TopUpRecordList") {
            click(quick_test::find_item(in_host("topupsButton"), "face"));
            ASSERT_TRUE(wait_until([&] { return in_host(list) != nullptr; }));
        }
        QQuickItem* slot = quick_test::find_item(in_host(list), "slot0");
        for (const char* field : { "detail", "amount" }) {
            QQuickItem* t = quick_test::find_item(slot, field);
            EXPECT_EQ(t->property("textFormat").toInt(), 0) << list << field;
            EXPECT_EQ(t->property("text").toString(), markup) << list << field;
        }
        // The format alone is compared because ledger() writes a fixed time into coin rows,
        // whereas the top-up row carries the markup there.
        EXPECT_EQ(quick_test::find_item(slot, "time")->property("textFormat").toInt(), 0);
    }
}

// --- sparkle layer of the top-tier pass cards --------------------------------

namespace {

// Needs no shop page or bridge values, so it builds on the plain QML kit instead of ShopTab.
class Sparkles : public kit::Kit
{
};

// Expected positions are fractions of the box, so one set of numbers serves for boxes of different
// sizes.
struct SparkleCase
{
    int phase;
    double width, height;
    // centre of dots 0, 2, 4 and 6 in fractions of the box
    double dots[4][2];
    // Top edges of the three stars as fractions of the height. The values fit 0.455 + 0.275 *
    // sin(angle), with the stars 120 degrees apart: at phase 0 the second is 0.455 + 0.275 * 0.866
    // = 0.693.
    double stars_y[3];
    // All three swing with the same sine of the phase around a middle value: the dots 0.56 by
    // 0.11, the stars 0.37 by 0.15 and the ring 0.18 by 0.08.
    double dot_opacity, star_opacity, ring_opacity;
};

} // namespace

TEST_F(Sparkles, DotsStarsAndRingFollowThePhase)
{
    QQuickItem* layer
        = show_qml("import Morkalin.Ui\nKemrapassSparkleLayer { width: 400; height: 310 }", { 400, 310 });
    ASSERT_NE(layer, nullptr);
    // A full turn is 72 steps, so phase 72 must equal phase 0. Phase 18 is a quarter turn: each
    // dot stands where the next listed one stood at phase 0. Phase -18 turns back by a quarter and
    // must not break on the negative value. The last case also has width 0, where all x positions
    // collapse to 0.
    const SparkleCase cases[] = {
        { 0, 400, 310, { { 0.95, 0.5 }, { 0.78, 0.92 }, { 0.61, 0.5 }, { 0.78, 0.08 } },
            { 0.455, 0.6932, 0.2168 }, 0.56, 0.37, 0.18 },
        { 72, 400, 310, { { 0.95, 0.5 }, { 0.78, 0.92 }, { 0.61, 0.5 }, { 0.78, 0.08 } },
            { 0.455, 0.6932, 0.2168 }, 0.56, 0.37, 0.18 },
        { 18, 400, 246, { { 0.78, 0.92 }, { 0.61, 0.5 }, { 0.78, 0.08 }, { 0.95, 0.5 } },
            { 0.73, 0.3175, 0.3175 }, 0.67, 0.52, 0.26 },
        { -18, 0, 310, { { 0.78, 0.08 }, { 0.95, 0.5 }, { 0.78, 0.92 }, { 0.61, 0.5 } },
            { 0.18, 0.5925, 0.5925 }, 0.45, 0.22, 0.10 },
    };
    for (const SparkleCase& c : cases) {
        // The same layer is reused for all cases, so this also proves that its parts follow a
        // later change of phase and size.
        layer->setProperty("phase", c.phase);
        layer->setWidth(c.width);
        layer->setHeight(c.height);
        for (int k = 0; k < 4; ++k) {
            QQuickItem* dot = child(layer, qPrintable(QStringLiteral("orbitDot%1").arg(k * 2)));
            // k counts the dots that are checked, which are 0, 2, 4 and 6. Dots 0 and 4 are 4 px
            // and light gold, dots 2 and 6 are 2 px and violet.
            const double size = k % 2 == 0 ? 4 : 2;
            EXPECT_EQ(dot->width(), size);
            // The table gives centres while an item's x is its left edge, hence half the size is
            // added. At width 400 dot 0 starts out centred on 0.95 * 400 = 380.
            EXPECT_NEAR(dot->x() + size / 2, c.width * c.dots[k][0], 0.5) << c.phase << " dot " << k * 2;
            EXPECT_NEAR(dot->y() + size / 2, c.height * c.dots[k][1], 0.5) << c.phase << " dot " << k * 2;
            EXPECT_NEAR(dot->opacity(), c.dot_opacity, 0.005) << c.phase;
            // value(0) returns null on an empty list instead of failing, as indexing would.
            QQuickItem* disc = dot->childItems().value(0);
            EXPECT_TRUE(near_colour(colour_of(disc), QColor(k % 2 == 0 ? "#FFE6B2" : "#E4C5F7")));
        }
        for (int v = 0; v < 3; ++v) {
            QQuickItem* star = child(layer, qPrintable(QStringLiteral("sparkleStar%1").arg(v)));
            EXPECT_EQ(star->width(), 8);
            // Unlike the dots, the stars are placed by their left edge: 256, 300 and 344 at width
            // 400. Their x does not depend on the phase; only the height moves.
            EXPECT_NEAR(star->x(), c.width * (0.64 + 0.11 * v), 0.5);
            EXPECT_NEAR(star->y(), c.height * c.stars_y[v], 0.5) << c.phase << " star " << v;
            EXPECT_NEAR(star->opacity(), c.star_opacity, 0.005) << c.phase;
        }
        QQuickItem* ring = child(layer, "ringLayer");
        EXPECT_NEAR(ring->opacity(), c.ring_opacity, 0.005) << c.phase;
        // The ring keeps 5 px from the top and bottom whatever the height, but its left edge
        // scales with the width.
        EXPECT_NEAR(ring->x(), c.width * 0.59, 0.5);
        EXPECT_EQ(ring->y(), 5);
        EXPECT_NEAR(ring->height(), c.height - 10, 0.5);
    }
}

// A star drawn by the layer's own painting a hundred times as large (8 px a
// unit of its 100 × 100 box): its inner corners lie at 39 and 61, so a point
// just inside each corner is filled and one just beyond it is not.
TEST_F(Sparkles, StarsInnerCornersLieAt39And61)
{
    QQuickItem* layer
        = show_qml("import Morkalin.Ui\nKemrapassSparkleLayer { width: 400; height: 310 }", { 400, 310 });
    ASSERT_NE(layer, nullptr);
    // The drawn shape is the first child of the named star. The cast gives null if that child is
    // not a painted item, which the next check catches.
    auto* shape = qobject_cast<QQuickPaintedItem*>(child(layer, "sparkleStar0")->childItems().value(0));
    ASSERT_NE(shape, nullptr);
    QImage picture(800, 800, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the test relies on untouched ones having alpha 0.
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before any pixel is read from the image.
        QPainter p(&picture);
        // The star item is 8 px wide, so a scale of 100 fills the 800 px image, and one unit of
        // its 100 unit box covers 8 image pixels.
        p.scale(100, 100);
        shape->paint(&p);
    }
    // Takes box units and returns the alpha of the pixel there; 61 units is pixel 488.
    const auto alpha_at
        = [&](double ux, double uy) { return qAlpha(picture.pixel(int(ux * 8), int(uy * 8))); };
    // Each inner corner (a, b) of the box, and the corner's side as signs.
    for (const auto& [cx, cy, sx, sy] : { std::tuple { 61.0, 39.0, 1, -1 }, std::tuple { 61.0, 61.0, 1, 1 },
             std::tuple { 39.0, 61.0, -1, 1 }, std::tuple { 39.0, 39.0, -1, -1 } }) {
        // For the corner (61, 39) the signs are 1 and -1, so the inner point is (60.6, 39.4) and
        // the outer one (62, 38). The limits 200 and 50 leave room for smoothed edges.
        EXPECT_GT(alpha_at(cx - 0.4 * sx, cy - 0.4 * sy), 200) << cx << "," << cy << " inside";
        EXPECT_LT(alpha_at(cx + 1.0 * sx, cy + 1.0 * sy), 50) << cx << "," << cy << " beyond";
    }
    EXPECT_EQ(qAlpha(picture.pixel(400, 400)), 255);
    // QColor built from a pixel value ignores its alpha, so the opacity of the centre is checked
    // on its own first.
    EXPECT_EQ(QColor(picture.pixel(400, 400)), QColor("#FFEAC8"));
}

// --- loot-box tab ----------------------------------------------------------------

namespace {

// The id and odds are read as Latin-1 and must be plain ASCII here; the name comes as UTF-16
// because it is Thai.
LootBoxRow box(const char* id, const char16_t* name, const char* odds, int price)
{
    LootBoxRow r;
    r.id = QString::fromLatin1(id);
    r.name = QString::fromUtf16(name);
    r.odds = QString::fromLatin1(odds);
    r.price = price;
    return r;
}

struct BoxCase
{
    const char* name;
    LootBoxRow row;
    // Shared by the card's border and its tier line, which must always match.
    const char* colour;
    const char16_t* tier_line;
    int picture_width;
    const char* kind;
    const char16_t* open_text;
    bool opens;
};

// Lies in the same unnamed namespace as BoxCase, as the lookup by argument type requires.
void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class LootBoxCards : public ShopTab, public ::testing::WithParamInterface<BoxCase>
{
};

} // namespace

TEST_P(LootBoxCards, TierLookAndOpenButton)
{
    const BoxCase& c = GetParam();
    bridge.set_lootbox_rows({ c.row });
    open_tab(1, "ShopLootBoxTab");
    QStringList opened;
    bridge.on_lootbox_open([&](const QString& id) { opened << id; });
    QQuickItem* card = in_tab("box0");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(near_colour(card->property("border_color").value<QColor>(), QColor(c.colour)));
    QQuickItem* tier = quick_test::find_item(card, "tierLine");
    EXPECT_EQ(tier->property("text").toString(), QString::fromUtf16(c.tier_line));
    EXPECT_TRUE(near_colour(colour_of(tier), QColor(c.colour)));
    QQuickItem* picture = quick_test::find_item(card, "picture");
    EXPECT_EQ(picture->width(), c.picture_width);
    EXPECT_EQ(picture->height(), 72);
    EXPECT_EQ(picture->x(), 12);
    EXPECT_EQ(picture->y(), 12);
    EXPECT_EQ(picture->property("key").toString(), c.row.id);
    QQuickItem* button = quick_test::find_item(card, "openButton");
    EXPECT_EQ(button->property("kind").toString(), c.kind);
    EXPECT_EQ(button->property("text").toString(), QString::fromUtf16(c.open_text));
    EXPECT_GE(card->width(), c.picture_width + 24 - 0.5);
    // The widest of picture, tier line and button decides the card's width, plus 12 px padding on
    // both sides. For the big box the picture alone gives at least 116 + 24 = 140.
    EXPECT_NEAR(card->width(),
        std::max({ double(c.picture_width), tier->implicitWidth(),
            button->property("label_width").toDouble() + 30 })
            + 24,
        0.5);
    // The button is 36 high and sits 12 px above the card's bottom edge, however tall the tab
    // makes the card.
    EXPECT_NEAR(button->y(), card->height() - 12 - 36, 0.5);
    EXPECT_EQ(in_tab_rect(card).topLeft(), QPointF(0, 0));
    click(quick_test::find_item(button, "face"));
    EXPECT_EQ(opened, c.opens ? QStringList { c.row.id } : QStringList {});

    // While an opening runs every open button is dimmed and inert.
    opened.clear();
    bridge.set_lootbox_spinning(true);
    EXPECT_DOUBLE_EQ(button->opacity(), 0.45);
    click(quick_test::find_item(button, "face"));
    press(button);
    EXPECT_TRUE(opened.isEmpty());
}

// The tier is chosen by the exact id, not by name or odds: "Big" is unknown and gets the basic
// look, the same as "small". A price of 0 can be opened; with -1 the label shows the raw number
// and the click does nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LootBoxCards,
    ::testing::Values(BoxCase { "big", box("big", u"กล่องใหญ่", "10%", 150), "#FFC65C", u"ระดับทอง · รางวัลใหญ่",
                          116, "gold", u"เปิด 150 เหรียญ", true },
        BoxCase { "medium", box("medium", u"กล่องกลาง", "x", 80), "#BC91FF", u"ระดับม่วง · รางวัลกลาง", 104,
            "primary", u"เปิด 80 เหรียญ", true },
        BoxCase { "other_case", box("Big", u"กล่อง", "x", 0), "#68D5FF", u"ระดับฟ้า · กล่องพื้นฐาน", 92, "primary",
            u"เปิด 0 เหรียญ", true },
        // A box without a price cannot be opened.
        BoxCase { "no_price", box("small", u"กล่อง", "x", -1), "#68D5FF", u"ระดับฟ้า · กล่องพื้นฐาน", 92, "primary",
            u"เปิด -1 เหรียญ", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTab, LootBoxRowAndStatusPanel)
{
    bridge.set_lootbox_rows(
        { box("small", u"a", "x", 10), box("medium", u"b", "y", 20), box("big", u"c", "z", 30) });
    open_tab(1, "ShopLootBoxTab");
    const QRectF tab = in_tab_rect(tab_item);
    qreal x = 0;
    for (int i = 0; i < 3; ++i) {
        const QRectF r = in_tab_rect(in_tab(qPrintable(QStringLiteral("box%1").arg(i))));
        EXPECT_NEAR(r.x(), x, 0.5) << i;
        // The 66 px kept free below the cards are the 58 px status panel and a gap of 8.
        EXPECT_NEAR(r.height(), tab.height() - 66, 0.5);
        x = r.right() + 12;
    }
    const QRectF panel = in_tab_rect(in_tab("statusPanel"));
    EXPECT_EQ(panel.height(), 58);
    EXPECT_NEAR(panel.bottom(), tab.height(), 0.5);
    EXPECT_EQ(panel.width(), tab.width());
    QQuickItem* headline = in_tab("headline");
    EXPECT_EQ(
        headline->property("text").toString(), QStringLiteral(u"เลือกกล่องเพื่อดูรางวัล · ของที่ได้จะเข้ากระเป๋า"));
    // The detail line does not exist until there is a detail text, so the headline can be centred
    // alone.
    EXPECT_EQ(in_tab("LootBoxStatusDetail"), nullptr);
    // The panel has 8 px padding inside its 58 px, which leaves 42 for the text.
    EXPECT_NEAR(headline->y(), 8 + (42 - headline->implicitHeight()) / 2, 0.5);
    bridge.set_loot_title(QStringLiteral(u"กำลังเปิดแคปซูลรางวัล…"));
    bridge.set_loot_detail(QStringLiteral(u"รอผลรางวัลจากเซิร์ฟเวอร์"));
    // The detail item is created in answer to the new text, so the test waits for it before
    // measuring the headline again.
    ASSERT_TRUE(wait_until([&] { return in_tab("LootBoxStatusDetail") != nullptr; }));
    QQuickItem* detail = in_tab("LootBoxStatusDetail");
    EXPECT_EQ(detail->property("text").toString(), QStringLiteral(u"รอผลรางวัลจากเซิร์ฟเวอร์"));
    const qreal block = headline->implicitHeight() + detail->implicitHeight();
    // With both lines present they are centred as one block, so the headline moves up by half the
    // height of the detail line.
    EXPECT_NEAR(headline->y(), 8 + (42 - block) / 2, 0.5);
    EXPECT_NEAR(in_tab_rect(detail).y(), in_tab_rect(headline).bottom(), 0.5);
    // A title of one space counts as a title and is shown as given; the default prompt does not
    // come back.
    bridge.set_loot_title(QStringLiteral(" "));
    EXPECT_EQ(headline->property("text").toString(), " ");
}

// --- daily tab ---------------------------------------------------------------------

TEST_F(ShopTab, DailyCellsAndClaimButton)
{
    open_tab(2, "ShopDailyTab");
    QQuickItem* header = in_tab("dailyHeader");
    QQuickItem* button = in_tab("claimButton");
    EXPECT_EQ(in_tab("dailyTitle")->property("text").toString(), QStringLiteral(u"🎁 ล็อกอินรายวัน"));
    EXPECT_GE(in_tab("dailySubtitle")->width(), 220);
    // No days: the button sits two gaps below the header.
    EXPECT_NEAR(in_tab_rect(button).y(), in_tab_rect(header).bottom() + 20, 0.5);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral(u"🎁 รับเหรียญวันนี้"));
    EXPECT_EQ(button->property("kind").toString(), "gold");
    EXPECT_TRUE(button->isEnabled());
    int claims = 0;
    bridge.on_daily_claim([&] { ++claims; });
    click(quick_test::find_item(button, "face"));
    EXPECT_EQ(claims, 1);

    QList<DailyRewardDayRow> days;
    for (int i = 0; i < 7; ++i) {
        DailyRewardDayRow d;
        d.day = QStringLiteral(u"วัน %1").arg(i + 1);
        d.coins = QStringLiteral("10");
        // Days 1 to 3 are claimed, day 4 is today and the others are still to come, so each look a
        // cell can have appears at least once.
        d.claimed = i < 3;
        d.today = i == 3;
        days << d;
    }
    bridge.set_daily_reward_days(days);
    ASSERT_TRUE(wait_until([&] { return in_tab("day6") != nullptr; }));
    const qreal inner = tab_item->width() - 36;
    qreal natural = 0;
    for (int i = 0; i < 7; ++i)
        natural += in_tab(qPrintable(QStringLiteral("day%1").arg(i)))->property("natural_width").toDouble();
    // The 36 is six gaps of 6 px. What is left after the natural widths is split equally among
    // seven cells: with natural widths adding up to 578 in an inner width of 964, each gets (964 -
    // 578 - 36) / 7 = 50 more.
    const qreal share = (inner - natural - 36) / 7;
    qreal x = 18;
    for (int i = 0; i < 7; ++i) {
        QQuickItem* cell = in_tab(qPrintable(QStringLiteral("day%1").arg(i)));
        const QRectF r = in_tab_rect(cell);
        EXPECT_NEAR(r.x(), x, 0.5) << i;
        EXPECT_NEAR(r.width(), cell->property("natural_width").toDouble() + share, 0.5) << i;
        EXPECT_EQ(r.height(), 56);
        x = r.right() + 6;
        QQuickItem* body = quick_test::find_item(cell, "dayBody");
        QQuickItem* reward = quick_test::find_item(cell, "dayReward");
        EXPECT_EQ(quick_test::find_item(cell, "dayLabel")->property("text").toString(),
            QStringLiteral(u"วัน %1").arg(i + 1));
        const bool claimed = i < 3;
        EXPECT_EQ(reward->property("text").toString(),
            claimed ? QStringLiteral(u"✓ 10") : QStringLiteral(u"🪙 10"));
        EXPECT_TRUE(near_colour(colour_of(reward), QColor(claimed ? "#F2A93B" : "#F5F1FB"))) << i;
        EXPECT_TRUE(near_colour(colour_of(body), QColor(claimed ? "#29F2A93B" : "#CC241938"))) << i;
        QObject* border = body->property("border").value<QObject*>();
        // Today's cell is marked by a thicker amber border, separately from the claimed colours of
        // body and reward.
        EXPECT_EQ(border->property("width").toInt(), i == 3 ? 2 : 1) << i;
        EXPECT_TRUE(
            near_colour(border->property("color").value<QColor>(), QColor(i == 3 ? "#F2A93B" : "#22B48CFF")));
    }
    // The loop has added one gap after the last cell, so it is taken off again; the row must end
    // exactly at the inner right edge.
    EXPECT_NEAR(x - 6, 18 + inner, 0.5);
    // With days present the 56 px row stands between header and button, with a 10 px gap on both
    // sides.
    EXPECT_NEAR(in_tab_rect(button).y(), in_tab_rect(header).bottom() + 10 + 56 + 10, 0.5);

    bridge.set_daily_claimed(true);
    bridge.set_daily_claim_label(QStringLiteral(u"✓ รับของวันนี้แล้ว · มาใหม่พรุ่งนี้"));
    EXPECT_DOUBLE_EQ(button->opacity(), 0.45);
    click(quick_test::find_item(button, "face"));
    press(button);
    // The count stays at the single claim made earlier, so neither the click nor the action gets
    // through once the day is claimed.
    EXPECT_EQ(claims, 1);
}

TEST_F(ShopTab, LootBoxTextsShowMarkupLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    LootBoxRow r;
    r.id = QStringLiteral("big");
    r.name = markup;
    r.odds = markup;
    r.price = 5;
    // All three texts are set before the tab opens, so the headline and the detail line already
    // exist with the markup at the first lookup.
    bridge.set_lootbox_rows({ r });
    bridge.set_loot_title(markup);
    bridge.set_loot_detail(markup);
    open_tab(1, "ShopLootBoxTab");
    QQuickItem* card = in_tab("box0");
    ASSERT_NE(card, nullptr);
    for (QQuickItem* t : { quick_test::find_item(card, "nameLine"), quick_test::find_item(card, "oddsLine"),
             in_tab("headline"), in_tab("LootBoxStatusDetail") }) {
        // Checked before use because the loop reads properties from each item; a missing one ends
        // the test here.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->property("textFormat").toInt(), 0) << t->objectName().toStdString();
        EXPECT_EQ(t->property("text").toString(), markup) << t->objectName().toStdString();
    }
}
