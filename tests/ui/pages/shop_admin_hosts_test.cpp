// The shop and admin page hosts in the signed-in window under Xvfb: which
// tab bodies exist for each tab, where the frame places its rows, the bag
// shortcut by pointer and by assistive technology, plain service texts, and
// the top bar buttons' accessible view.
#include "page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

#include <climits>
#include <cmath>

// Opens the shop and admin pages in a test window and checks which tab body exists for a tab
// value, where the frame puts its rows, and what clicks and accessible presses send to the bridge.
// State goes in through bridge setters and comes back as live items, rectangles and recorded
// callbacks. Bodies are created and dropped as tabs change, and some cells get their place only
// when the window polishes, so such checks poll first. The admin host needs the admin flag set
// before its page is opened.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;

namespace {

// This is the order of the slots in the tree, not of the tabs: ShopPassTab belongs to tab 5 but
// comes before ShopHistoryTab, which belongs to tab 4.
const char* const kShopBodies[]
    = { "ShopCorpseTab", "ShopLootBoxTab", "ShopDailyTab", "ShopTopUpTab", "ShopPassTab", "ShopHistoryTab" };

class ShopHost : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        ASSERT_NE(open("shop", "ShopPageHost"), nullptr);
    }
    // Comparing this list with a single name also proves that no second body is alive.
    QStringList shop_bodies() const { return present(kShopBodies); }
};

struct ShopTabCase
{
    int tab;
    const char* body; // null: none
};

class ShopTabs : public ShopHost, public ::testing::WithParamInterface<ShopTabCase>
{
};

} // namespace

TEST_P(ShopTabs, OneBodyBelowTheStripAndTheNoticeKeepsItsCell)
{
    const ShopTabCase& c = GetParam();
    bridge.set_shop_tab(c.tab);
    // A wanted body may take a while to appear, so it is awaited. With no body wanted the list is
    // read at once, so nothing may be left when the setter returns.
    if (c.body)
        ASSERT_TRUE(wait_until([&] { return shop_bodies() == QStringList { c.body }; })) << c.tab;
    else
        EXPECT_TRUE(shop_bodies().empty()) << c.tab;

    EXPECT_EQ(host_item->width(), 1040);
    EXPECT_EQ(host_item->height(), 696);
    const QRectF header = rect_of(in_host("shopHeader"));
    const QRectF strip = rect_of(in_host("shopTabs"));
    const QRectF notice = rect_of(in_host("shopNoticeBox"));
    EXPECT_EQ(header.topLeft(), QPointF(20, 20));
    EXPECT_EQ(header.width(), 1000);
    EXPECT_NEAR(strip.y(), header.bottom() + 10, 0.5);
    EXPECT_EQ(strip.x(), 20);
    EXPECT_EQ(strip.width(), 1000);
    EXPECT_NEAR(notice.y(), strip.bottom() + 10, 0.5);
    EXPECT_EQ(notice.x(), 20);
    EXPECT_EQ(notice.width(), 1000);
    const bool pass = c.tab == 5;
    // On the pass tab the notice shrinks to zero height but stays in the column, so the spacing on
    // both sides of it remains: 10 + 0 + 10 = 20 px to the body, against 10 + 40 + 10 = 60
    // elsewhere.
    EXPECT_EQ(notice.height(), pass ? 0 : 40) << c.tab;
    EXPECT_EQ(in_host("shopNotice")->isVisible(), !pass) << c.tab;
    // The body cell: two spacings under the strip on the pass tab, else
    // under the 40 px notice.
    const QRectF body = rect_of(in_host("shopBody"));
    EXPECT_NEAR(body.y() - strip.bottom(), pass ? 20 : 60, 0.5) << c.tab;
    EXPECT_NEAR(body.bottom(), 696 - 20, 0.5);
    if (c.body) {
        // The loaded body fills its cell exactly, with no margin of its own.
        EXPECT_EQ(rect_of(in_host(c.body)), body) << c.tab;
    }
    // The strip takes the value as it is, so tabs 6 and -1 pass through unclamped.
    EXPECT_EQ(in_host("shopTabs")->property("current_index").toInt(), c.tab);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopTabs,
    ::testing::Values(ShopTabCase { 0, "ShopCorpseTab" }, ShopTabCase { 1, "ShopLootBoxTab" },
        ShopTabCase { 2, "ShopDailyTab" }, ShopTabCase { 3, "ShopTopUpTab" },
        ShopTabCase { 4, "ShopHistoryTab" }, ShopTabCase { 5, "ShopPassTab" }, ShopTabCase { 6, nullptr },
        ShopTabCase { -1, nullptr }),
    [](const auto& info) { return "tab" + std::to_string(info.index); });

TEST_F(ShopHost, PassBodyComesBeforeHistoryInTheTreeAndATabChangeBuildsAFreshBody)
{
    QQuickItem* body = in_host("shopBody");
    QStringList slots_in_order;
    // Each slot carries its body's name as a property, so the order can be read while only one
    // body is loaded.
    for (QQuickItem* slot : body->childItems())
        slots_in_order << slot->property("name").toString();
    EXPECT_EQ(slots_in_order,
        QStringList({ "ShopCorpseTab", "ShopLootBoxTab", "ShopDailyTab", "ShopTopUpTab", "ShopPassTab",
            "ShopHistoryTab" }));

    QPointer<QQuickItem> first = in_host("ShopCorpseTab");
    ASSERT_FALSE(first.isNull());
    bridge.set_shop_tab(1);
    // The guarded pointer turns null only on destruction, so this waits until the old body is
    // deleted, not merely hidden.
    ASSERT_TRUE(wait_until([&] { return first.isNull() && in_host("ShopLootBoxTab"); }));
    bridge.set_shop_tab(0);
    ASSERT_TRUE(wait_until([&] { return in_host("ShopCorpseTab") != nullptr; }));
    // A QPointer that was cleared never points to an object again, so the body found now is a new
    // one and nothing kept in the old item survives the round trip.
    EXPECT_TRUE(first.isNull());
}

TEST_F(ShopHost, HeaderRowPlacesIconTitleBalanceAndTheBagButton)
{
    const QRectF header = rect_of(in_host("shopHeader"));
    QQuickItem* title_column = in_host("shopTitleColumn");
    QQuickItem* coins = in_host("shopCoins");
    QQuickItem* button = in_host("shopBagButton");
    QQuickItem* label = quick_test::find_item(button, "label");
    EXPECT_EQ(coins->property("text").toString(), QStringLiteral(u"🪙 0 เหรียญ"));
    bridge.set_coin_balance_text(QStringLiteral("12,500"));
    // Read without a wait: the label's binding must have run by the time the setter returns.
    EXPECT_EQ(coins->property("text").toString(), QStringLiteral(u"🪙 12,500 เหรียญ"));

    // The tallest of the 44 px icon, the title column and the balance sets the row's height; the
    // title and balance heights depend on the font, so they are read and not fixed.
    const qreal row_height = std::max({ 44.0, title_column->implicitHeight(), coins->implicitHeight() });
    EXPECT_NEAR(header.height(), row_height, 0.5);
    const QRectF icon = rect_of(in_host("ShopHeaderIcon"));
    EXPECT_EQ(icon.size(), QSizeF(44, 44));
    EXPECT_NEAR(icon.y() - header.y(), (header.height() - 44) / 2, 0.5);
    // Right to left: the button at the row's end, 12 px, the balance at its
    // natural width, 12 px, then the title column takes what is left.
    const QRectF b = rect_of(button);
    EXPECT_EQ(b.height(), 36);
    EXPECT_NEAR(b.y() - header.y(), (header.height() - 36) / 2, 0.5);
    EXPECT_NEAR(b.right(), header.right(), 0.5);
    // The button is 30 px wider than its label, which leaves 15 px on each side once the label is
    // centred.
    EXPECT_NEAR(b.width(), label->implicitWidth() + 30, 0.5);
    EXPECT_NEAR(label->x(), (b.width() - label->width()) / 2, 0.5);
    EXPECT_NEAR(label->y(), (36 - label->height()) / 2, 0.5);
    const QRectF c = rect_of(coins);
    EXPECT_NEAR(c.width(), coins->implicitWidth(), 0.5);
    EXPECT_NEAR(c.right(), b.x() - 12, 0.5);
    EXPECT_EQ(c.height(), header.height());
    const QRectF t = rect_of(title_column);
    // 56 is the 44 px icon and the 12 px gap after it.
    EXPECT_NEAR(t.x(), header.x() + 56, 0.5);
    EXPECT_NEAR(t.right(), c.x() - 12, 0.5);

    QQuickItem* notice_text = in_host("shopNoticeText");
    EXPECT_EQ(notice_text->x(), 12);
    // The notice text loses the page padding and its own inset on both sides: 2 * 20 + 2 * 12 =
    // 64, so 976 px remain.
    EXPECT_EQ(notice_text->width(), 1040 - 64);
    EXPECT_NEAR(notice_text->y(), (40 - notice_text->height()) / 2, 0.5);
}

struct BagShortcutCase
{
    const char* name;
    bool accessible;
};

class BagShortcut : public ShopHost, public ::testing::WithParamInterface<BagShortcutCase>
{
};

// Both ways in must give the same result: exactly one navigation, with the corpse tab, 1, chosen
// beforehand. If the page were asked for first, the bag could open on its former tab.
TEST_P(BagShortcut, OpensTheBagOnTheCorpseTab)
{
    QStringList pages;
    bridge.on_navigate([&](const QString& p) {
        pages << p;
        // The bag tab is already written when the page is asked for.
        EXPECT_EQ(bridge.bag_tab(), 1);
    });
    // The accessible press and the pointer click both go to this inner item, not to the button
    // around it.
    QQuickItem* face = quick_test::find_item(in_host("shopBagButton"), "face");
    if (GetParam().accessible) {
        QAccessibleInterface* a = a11y(face);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        // The press runs its handler before it returns, so the pages can be checked right after it
        // without a wait.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        click(face);
    }
    EXPECT_EQ(pages, QStringList { "bag" });
    EXPECT_EQ(bridge.bag_tab(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, BagShortcut,
    ::testing::Values(BagShortcutCase { "click", false }, BagShortcutCase { "default_action", true }),
    [](const auto& info) { return std::string(info.param.name); });

// Only a click on tab 5 asks for a refresh, and it does so even when that tab is already open. The
// counter therefore goes 0, 1, 2 over the three clicks.
TEST_F(ShopHost, TabClicksWriteTheTabAndThePassTabRefreshes)
{
    int refreshes = 0;
    bridge.on_shop_refresh([&] { ++refreshes; });
    QQuickItem* strip = in_host("shopTabs");
    click(quick_test::find_item(strip, "tab2"));
    EXPECT_EQ(bridge.shop_tab(), 2);
    EXPECT_EQ(refreshes, 0);
    click(quick_test::find_item(strip, "tab5"));
    EXPECT_EQ(bridge.shop_tab(), 5);
    EXPECT_EQ(refreshes, 1);
    click(quick_test::find_item(strip, "tab5"));
    EXPECT_EQ(refreshes, 2);
}

// --- the pass offers' cards in the smallest window ---------------------------

namespace {

// One case of the layout test: digits is the length of every price shown, offers the number of
// cards, from 1 to 4 because the id and lead tables hold four entries.
struct TierPrices
{
    const char* name;
    int digits;
    int offers;
};

class TierCardLayout : public ShopHost, public ::testing::WithParamInterface<TierPrices>
{
};

// The text an item lays out, as drawn: from its top left, as wide and as
// tall as its laid-out lines.
QRectF drawn_text(const QQuickItem* text, const QQuickItem* ref)
{
    // Uses the size of the laid-out lines and not the item's own size, which may include empty
    // room and would report overlaps where nothing is drawn. Mapping into ref lets texts with
    // different parents be compared.
    return text->mapRectToItem(
        ref, QRectF(0, 0, text->property("contentWidth").toReal(), text->property("contentHeight").toReal()));
}

} // namespace

// At 1100 x 700, prices of 3 to 7 digits and the longest a price can have,
// with three offers and with the four the row shows at most: every text of
// every card is drawn apart from the others and inside its card.
TEST_P(TierCardLayout, NoTextOfACardCoversAnother)
{
    const TierPrices& c = GetParam();
    // The narrow window leaves the cards the least width, so this is where long prices would first
    // run into their neighbours.
    resize(1100, 700);
    const char* const ids[] = { "pass", "premium", "premiumplus", "gold" };
    QList<PassTierRow> rows;
    for (int i = 0; i < c.offers; ++i) {
        PassTierRow r;
        r.id = QString::fromLatin1(ids[i]);
        r.name = r.id;
        // 300, 600, 900 ... 3000000, 6000000: every card's price of the same
        // digits, up to the largest a price can be.
        const int lead[] = { 3, 6, 9, 8 };
        // With 3 digits the first card costs 3 * 100 = 300. With 10 digits even the smallest lead
        // gives 3000000000, above INT_MAX, so all four cards get 2147483647. The limit is applied
        // in double, before the cast, because converting an out-of-range double to int is
        // undefined.
        r.price = r.cost = int(std::min<double>(lead[i] * std::pow(10, c.digits - 1), INT_MAX));
        r.slot_count = 2 + 2 * i;
        rows << r;
    }
    bridge.set_pass_tier_rows(rows);
    bridge.set_pass_loaded(true);
    bridge.set_shop_tab(5);
    // Item names repeat from card to card, so the search first narrows to the list with this index
    // and then looks for the card inside it.
    const auto card_of = [&](int i) {
        return quick_test::find_item(
            quick_test::find_item(in_host("tierCardsRow"), QStringLiteral("KemrapassTierList%1").arg(i)),
            "KemrapassTierRow");
    };
    // Waits for the last card only; the loop below asserts each of the others before using it.
    ASSERT_TRUE(wait_until([&] { return card_of(c.offers - 1) != nullptr; }));
    // One more frame lets the layout settle, since positions read straight after creation may
    // still change.
    ASSERT_TRUE(page_test::next_frame(window()));
    for (int i = 0; i < c.offers; ++i) {
        QQuickItem* card = card_of(i);
        ASSERT_NE(card, nullptr) << i;
        const QString price = QString::number(rows[i].price);
        // Guards the case itself: a price of another length would test something other than what
        // the case is named for. The capped price, 2147483647, does have 10 digits.
        ASSERT_EQ(price.size(), c.digits);
        // Keeps what really draws: visible text items with something in them. inherits() also
        // accepts types derived from QQuickText.
        const QList<QQuickItem*> texts = page_test::items_below(card, [](QQuickItem* it) {
            return it->isVisible() && it->inherits("QQuickText")
                && !it->property("text").toString().isEmpty();
        });
        // Runs parallel to texts, so seen[a] names texts[a] in the failure messages.
        QStringList seen;
        for (QQuickItem* t : texts)
            seen << t->objectName();
        // Without this check a card whose texts were missing or hidden would pass, as the loops
        // below would have too little to compare.
        EXPECT_TRUE(seen.contains("priceLine") && seen.contains("slotsLine") && seen.contains("coverageLine"))
            << seen.join(' ').toStdString();
        const QRectF inside(0, 0, card->width(), card->height());
        for (int a = 0; a < texts.size(); ++a) {
            const QRectF ra = drawn_text(texts[a], card);
            EXPECT_TRUE(inside.contains(ra)) << i << " " << seen[a].toStdString() << " " << ra.x() << ","
                                             << ra.y() << " " << ra.width() << "x" << ra.height();
            // Starting at a + 1 compares each pair once and never a text with itself.
            for (int b = a + 1; b < texts.size(); ++b) {
                const QRectF rb = drawn_text(texts[b], card);
                const QRectF both = ra.intersected(rb);
                // Texts that only touch share no area and pass. The 0.01 square px allowance
                // absorbs rounding in the mapped coordinates.
                EXPECT_TRUE(both.isEmpty() || both.width() * both.height() < 0.01)
                    << "card " << i << ": " << seen[a].toStdString() << " (" << ra.y() << ".." << ra.bottom()
                    << ") covers " << seen[b].toStdString() << " (" << rb.y() << ".." << rb.bottom() << ")";
            }
        }
    }
}

// Three offers are tried with each length from 3 to 7 digits. Four offers, which make the cards
// narrower, are tried with 7 digits and with the capped price.
INSTANTIATE_TEST_SUITE_P(Digits, TierCardLayout,
    ::testing::Values(TierPrices { "three", 3, 3 }, TierPrices { "four", 4, 3 }, TierPrices { "five", 5, 3 },
        TierPrices { "six", 6, 3 }, TierPrices { "seven", 7, 3 }, TierPrices { "sevenOfFour", 7, 4 },
        TierPrices { "longestOfFour", 10, 4 }),
    [](const auto& info) { return std::string(info.param.name); });

// --- accessible elements of the shop frame --------------------------------

TEST_F(ShopHost, AccessibleTextsAndTheOneButton)
{
    // Gives the notice a known text, so its accessible name can be compared with a value set here.
    bridge.set_corpse_bag_hint(QStringLiteral(u"ซากเข้ากระเป๋าแล้ว"));
    const struct
    {
        const char* item;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        { "shopTitle", QAccessible::StaticText, QStringLiteral(u"ร้านค้า") },
        { "shopCoins", QAccessible::StaticText, QStringLiteral(u"🪙 0 เหรียญ") },
        { "shopNoticeText", QAccessible::StaticText, QStringLiteral(u"ซากเข้ากระเป๋าแล้ว") },
    };
    for (const auto& c : cases) {
        QAccessibleInterface* a = a11y(in_host(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->role(), c.role) << c.item;
        EXPECT_EQ(a->text(QAccessible::Name), c.name) << c.item;
    }
    QQuickItem* button = in_host("shopBagButton");
    QAccessibleInterface* face = a11y(quick_test::find_item(button, "face"));
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral(u"🎒 กระเป๋า"));
    EXPECT_FALSE(face->state().disabled);
    // The list is compared whole, so any further action on the button would fail the test.
    EXPECT_EQ(
        face->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    QAccessibleInterface* label = a11y(quick_test::find_item(button, "label"));
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral(u"🎒 กระเป๋า"));
}

// --- service texts show as they are ---------------------------------------

struct PlainCase
{
    const char* page;
    const char* host;
    const char* item;
    // A plain function pointer is enough because the lambdas in the cases capture nothing; each
    // one picks the bridge setter that feeds the item under test.
    void (*set)(AppBridge&, const QString&);
    const char* shown_prefix; // what the item shows before the service text
    const char* shown_suffix;
};

class PlainTexts : public PageHostTest, public ::testing::WithParamInterface<PlainCase>
{
};

// Text from the service must never be read as markup, or it could change the look of the page or
// make it load an image.
TEST_P(PlainTexts, MarkupInServiceTextsShowsLiterally)
{
    const PlainCase& c = GetParam();
    // Set for every case, since the admin host is not created without the flag; the shop cases do
    // not depend on it.
    bridge.set_is_admin(true);
    ASSERT_NE(open(c.page, c.host), nullptr);
    // Holds a tag, an image and an entity, three things that a rich text format would interpret
    // instead of show.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    c.set(bridge, markup);
    QQuickItem* text = in_host(c.item);
    ASSERT_NE(text, nullptr) << c.item;
    // The text property gives back the string as it was set whatever the format, so this check is
    // what proves that the markup is drawn literally.
    EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */) << c.item;
    EXPECT_EQ(text->property("text").toString(),
        QString::fromUtf8(c.shown_prefix) + markup + QString::fromUtf8(c.shown_suffix))
        << c.item;
}

// The item's name becomes the test's name, so each case needs a different item: GoogleTest does
// not accept duplicate names.
INSTANTIATE_TEST_SUITE_P(Cases, PlainTexts,
    ::testing::Values(
        PlainCase { "shop", "ShopPageHost", "shopCoins",
            [](AppBridge& b, const QString& s) { b.set_coin_balance_text(s); }, "🪙 ", " เหรียญ" },
        PlainCase { "shop", "ShopPageHost", "shopNoticeText",
            [](AppBridge& b, const QString& s) { b.set_corpse_bag_hint(s); }, "", "" },
        PlainCase { "admin", "AdminPageHost", "adminHint",
            [](AppBridge& b, const QString& s) { b.set_game_required_hint(s); }, "", "" }),
    [](const auto& info) { return std::string(info.param.item); });

// --- admin centre ----------------------------------------------------------

namespace {

// AdminOnlinePlayersTab is left out because it stands beside the body and not in place of it; the
// tab test checks it separately.
const char* const kAdminBodies[] = { "AdminMyColourTab", "AdminVoiceAnnouncementTab",
    "AdminPlayerPlaceholder", "AdminPlayerActions", "AdminTeamTab", "TopupReviewTab", "ServerToolsTab" };

// Opens no page in SetUp, so its tests look items up in the whole window with item() and not
// inside a host.
class AppFrameHosts : public PageHostTest
{
};

class AdminHost : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // Must come before open(): without the flag the admin host is never created and the
        // assertion below would fail.
        bridge.set_is_admin(true);
        ASSERT_NE(open("admin", "AdminPageHost"), nullptr);
    }
    QStringList admin_bodies() const { return present(kAdminBodies); }
};

// selected matters only on tab 0, where it decides between the placeholder and the actions.
// above_hint is read only when a body is expected.
struct AdminTabCase
{
    int tab;
    bool selected;
    const char* body; // null: none
    bool above_hint;
    bool players_column;
};

class AdminTabs : public AdminHost, public ::testing::WithParamInterface<AdminTabCase>
{
};

} // namespace

TEST_F(AppFrameHosts, AdminCentreOnlyForStaffAndItFollowsTheFlagOnThePage)
{
    bridge.set_page(QStringLiteral("admin"));
    // An absence cannot be awaited, as it is true from the start, so the host has to stay away for
    // a full 100 ms.
    EXPECT_TRUE(stays_true_for([&] { return item("AdminPageHost") == nullptr; }, 100));
    bridge.set_is_admin(true);
    ASSERT_TRUE(wait_until([&] { return item("AdminPageHost") != nullptr; }));
    QQuickItem* host = item("AdminPageHost");
    EXPECT_EQ(quick_test::scene_pos(host), quick_test::scene_pos(item("pageArea")));
    EXPECT_EQ(host->width(), 1040);
    EXPECT_EQ(host->height(), 696);
    bridge.set_is_admin(false);
    EXPECT_TRUE(wait_until([&] { return item("AdminPageHost") == nullptr; }));
    // Losing the flag removes the host but does not navigate: the page value remains "admin".
    EXPECT_EQ(bridge.page(), QStringLiteral("admin"));
}

TEST_P(AdminTabs, BodyStandsAboveOrBelowTheStatusBox)
{
    const AdminTabCase& c = GetParam();
    bridge.set_admin_tab(c.tab);
    bridge.set_admin_player_selected(c.selected);
    const QStringList want = c.body ? QStringList { c.body } : QStringList {};
    // An exact match means that the body of the tab or selection before is gone too, so the
    // geometry below belongs to this case alone.
    ASSERT_TRUE(wait_until([&] { return admin_bodies() == want; })) << c.tab;
    EXPECT_EQ(in_host("AdminOnlinePlayersTab") != nullptr, c.players_column) << c.tab;

    const QRectF row = rect_of(in_host("adminContentRow"));
    const QRectF scroll = rect_of(in_host("adminScroll"));
    // The players column takes 240 px and a 14 px gap, so the scroll view starts 254 px into the
    // row. Without the column it starts at the row's left edge.
    EXPECT_NEAR(scroll.x(), row.x() + (c.players_column ? 254 : 0), 0.5) << c.tab;
    EXPECT_NEAR(scroll.right(), row.right(), 0.5) << c.tab;
    if (c.players_column) {
        const QRectF players = rect_of(in_host("AdminOnlinePlayersTab"));
        EXPECT_EQ(players.x(), row.x());
        EXPECT_EQ(players.width(), 240);
        EXPECT_EQ(players.height(), row.height());
    }
    // The column places its cells when the window polishes.
    QQuickItem* hint_box = in_host("adminHintBox");
    if (c.body) {
        QQuickItem* body_slot = in_host(c.body)->parentItem();
        EXPECT_TRUE(wait_until([&] {
            // Both orders keep 12 px between the body's slot and the status box; the flag only
            // says which of the two comes first.
            return c.above_hint ? body_slot->y() + body_slot->height() + 12 == hint_box->y()
                                : hint_box->y() + hint_box->height() + 12 == body_slot->y();
        })) << c.tab
            << " body at " << body_slot->y() << ", status box at " << hint_box->y();
        EXPECT_EQ(body_slot->width(), in_host("adminColumn")->width());
    } else {
        // With no body the empty slots must take neither height nor spacing, so the box moves to
        // the top of the column.
        EXPECT_TRUE(wait_until([&] { return hint_box->y() == 0; })) << c.tab;
    }
}

// Tab 0 appears twice, once for each selection state. Only tabs 1 and 5 put their body above the
// status box, and tabs 6 and -1 show none.
INSTANTIATE_TEST_SUITE_P(Cases, AdminTabs,
    ::testing::Values(AdminTabCase { 0, false, "AdminPlayerPlaceholder", false, true },
        AdminTabCase { 0, true, "AdminPlayerActions", false, true },
        AdminTabCase { 1, true, "AdminVoiceAnnouncementTab", true, false },
        AdminTabCase { 2, false, "TopupReviewTab", false, false },
        AdminTabCase { 3, false, "ServerToolsTab", false, false },
        AdminTabCase { 4, false, "AdminTeamTab", false, false },
        AdminTabCase { 5, false, "AdminMyColourTab", true, false },
        AdminTabCase { 6, false, nullptr, false, false }, AdminTabCase { -1, true, nullptr, false, false }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AdminHost, FrameRowsAndTheStatusBoxFollowTheirText)
{
    const QRectF title = rect_of(in_host("adminTitle"));
    const QRectF strip = rect_of(in_host("adminTabs"));
    const QRectF row = rect_of(in_host("adminContentRow"));
    EXPECT_EQ(title.topLeft(), QPointF(20, 20));
    EXPECT_EQ(title.width(), 1000);
    EXPECT_NEAR(strip.y(), title.bottom() + 14, 0.5);
    EXPECT_NEAR(row.y(), strip.bottom() + 14, 0.5);
    EXPECT_EQ(row.x(), 20);
    EXPECT_EQ(row.width(), 1000);
    EXPECT_NEAR(row.bottom(), 696 - 20, 0.5);

    QQuickItem* box = in_host("adminHintBox");
    QQuickItem* hint = in_host("adminHint");
    const qreal column_width = in_host("adminColumn")->width();
    EXPECT_EQ(box->width(), column_width);
    EXPECT_EQ(hint->x(), 12);
    // The text is inset 12 px on both sides of the box, 24 in all.
    EXPECT_EQ(hint->width(), column_width - 24);
    // The column sizes the box when the window polishes.
    bridge.set_game_required_hint(QString());
    // An empty hint does not collapse the box: 42 px is its least height.
    EXPECT_TRUE(wait_until([&] { return box->height() == 42; })) << box->height();
    // Forty repeats make the text wrap over many lines, which takes the box beyond its least
    // height.
    bridge.set_game_required_hint(QStringLiteral(u"ผู้เล่นต้องอยู่ในเกม ").repeated(40));
    // If the text were lower than this, the check of the growing box would prove nothing.
    ASSERT_GT(hint->height(), 42);
    // The box keeps 10 px above and below the text, so a text of 100 px needs a box of 120.
    EXPECT_TRUE(wait_until([&] { return std::abs(box->height() - (hint->height() + 20)) < 0.5; }))
        << box->height() << " for a text of " << hint->height();
    EXPECT_NEAR(hint->y(), (box->height() - hint->height()) / 2, 0.5);

    QAccessibleInterface* a = a11y(in_host("adminTitle"));
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral(u"ศูนย์จัดการแอดมิน"));
    a = a11y(hint);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), bridge.game_required_hint());
}

TEST_F(AdminHost, ScrollViewKeepsFiftyPixelsInAShortPageAndTabClicksWriteTheTab)
{
    // With room to spare the view is exactly as tall as its row; the 50 px minimum counts only
    // once the row gets lower than that.
    QQuickItem* scroll = in_host("adminScroll");
    EXPECT_NEAR(scroll->height(), in_host("adminContentRow")->height(), 0.5);
    // A page area lower than the title and the strip leave room for.
    item("pageArea")->setHeight(120);
    ASSERT_TRUE(wait_until([&] { return in_host("adminContentRow")->height() < 50; }));
    // The view keeps its 50 px and so reaches past the row, which by now is lower than that.
    EXPECT_EQ(scroll->height(), 50);
    EXPECT_EQ(in_host("verticalBar")->width(), 14);

    // The strip must still take clicks while the page is this short.
    click(quick_test::find_item(in_host("adminTabs"), "tab3"));
    EXPECT_EQ(bridge.admin_tab(), 3);
}

// --- top bar buttons --------------------------------------------------------

// Each round button's one action, the default, does what its click does.
TEST_F(AppFrameHosts, TopBarButtonsPressAsTheirClicks)
{
    QStringList asked;
    bridge.on_navigate([&](const QString& page) { asked << page; });
    const struct
    {
        const char* item;
        // UTF-16 literals, so the Thai labels become QStrings through fromUtf16 without depending
        // on a narrow encoding.
        const char16_t* label;
        const char* page;
    } cases[] = { { "notifyButton", u"แจ้งเตือน", "notify" }, { "helpButton", u"ช่วยเหลือ", "help" } };
    for (const auto& c : cases) {
        QAccessibleInterface* a = a11y(item(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->role(), QAccessible::Button) << c.item;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf16(c.label)) << c.item;
        QAccessibleActionInterface* actions = a->actionInterface();
        ASSERT_NE(actions, nullptr) << c.item;
        EXPECT_EQ(actions->actionNames(), QStringList { QAccessibleActionInterface::pressAction() })
            << c.item;
        // Cleared for each button, so the list below must hold that button's page alone, asked for
        // exactly once.
        asked.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(asked, QStringList { QString::fromLatin1(c.page) }) << c.item;
    }
}
