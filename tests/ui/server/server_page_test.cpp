// The server page in the signed-in main window at 1280 x 800 (panel 1040 x
// 696): the two dinosaur states, the header row and its buttons, the row of
// the two cards and the scroll view, the Prime road cards, and service texts
// shown as plain text. The party and friends cards themselves are in
// server_party_test.cpp and server_friends_test.cpp.
#include "server_page_fixture.h"

#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>

// Drives the server page through its bridge: a test sets data, waits until the page has built or
// dropped the matching items, and then measures, reads or presses them. The fixture opens the page
// and waits for a 1040 wide panel before a test body starts, so the fixed numbers follow from that
// width or from the one given to resize. Callbacks set on the bridge collect calls as strings,
// which also shows unwanted ones. The plugin imports link the static QML modules into the test
// program.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace server_page;

namespace {

// A third id, so that the outgoing request in the plain text test shares its id with neither the
// friend nor the incoming request.
const QString kIdC = QStringLiteral("76561190000000044");

// --- the two dinosaur states -----------------------------------------------

struct DinoStateCase
{
    const char* name;
    bool known;
    // Names expected on the page, in the order of names[] in the test, as the two lists are
    // compared whole. DinoCard belongs to the state outside the game, the other three to the state
    // in it.
    QStringList present;
};

class DinoStates : public ServerPage, public ::testing::WithParamInterface<DinoStateCase>
{
};

TEST_P(DinoStates, TheDinosaurBlocksFollowTheLiveRecord)
{
    static const char* const names[] = { "LiveBadge", "DinoCard", "PrimeRoadStrip", "DinoStatusCard" };
    // Both directions: from the page's start and after a round trip.
    bridge.set_dino_known(GetParam().known);
    ASSERT_TRUE(wait_until([&] { return present(names) == GetParam().present; }))
        << present(names).join(",").toStdString();
    // The flag is flipped and set back because its first value may be the one the page started
    // with, when nothing had to change. Waiting for the set to differ makes sure that the flip has
    // reached the page before it is undone.
    bridge.set_dino_known(!GetParam().known);
    ASSERT_TRUE(wait_until([&] { return present(names) != GetParam().present; }));
    bridge.set_dino_known(GetParam().known);
    ASSERT_TRUE(wait_until([&] { return present(names) == GetParam().present; }));
    settle();
    if (!GetParam().known) {
        const QRectF card = rect_of(in_host("DinoCard"));
        const QRectF header = rect_of(in_host("socialHeaderRow"));
        EXPECT_EQ(card.x(), 20);
        // This is 1040 less 20 of padding on each side. In this state the card stands between the
        // header and the cards row, with 14 above and below it.
        EXPECT_EQ(card.width(), 1000);
        EXPECT_EQ(card.height(), 190);
        EXPECT_NEAR(card.y(), header.bottom() + 14, 0.5);
        EXPECT_NEAR(rect_of(in_host("socialCardsRow")).y(), card.bottom() + 14, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DinoStates,
    ::testing::Values(DinoStateCase { "not_in_game", false, { "DinoCard" } },
        DinoStateCase { "in_game", true, { "LiveBadge", "PrimeRoadStrip", "DinoStatusCard" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, TheNotInGameCardKeepsItsHeightAtEveryWidth)
{
    for (int w : { 1280, 1600, 1200 }) {
        resize(w, 800);
        // The panel is 240 narrower than the window and its padding takes another 40: 1600 gives
        // 1320 and 1200 gives 920.
        ASSERT_TRUE(wait_until([&] { return rect_of(in_host("DinoCard")).width() == w - 240 - 40; })) << w;
        EXPECT_EQ(rect_of(in_host("DinoCard")).height(), 190) << w;
    }
}

// --- header row --------------------------------------------------------------

TEST_F(ServerPage, LiveBadgeSitsCentredBetweenTheHeaderAndTheMapButton)
{
    bridge.set_dino_known(true);
    ASSERT_TRUE(wait_until([&] { return in_host("LiveBadge") != nullptr; }));
    settle();
    QQuickItem* badge = in_host("LiveBadge");
    const QRectF b = rect_of(badge);
    const QRectF row = rect_of(in_host("socialHeaderRow"));
    const QRectF header = rect_of(in_host("socialPageHeader"));
    const QRectF map = rect_of(in_host("socialMapButton"));
    QQuickItem* label = quick_test::find_item(badge, "badgeLabel");
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("● LIVE"));
    EXPECT_EQ(b.height(), 24);
    EXPECT_NEAR(b.width(), label->implicitWidth() + 20, 0.5);
    EXPECT_NEAR(b.y() - row.y(), (row.height() - 24) / 2, 0.5);
    EXPECT_NEAR(b.x(), header.right() + 10, 0.5);
    EXPECT_NEAR(map.x(), b.right() + 10, 0.5);
    // fromRgba keeps the alpha in the top byte, which QColor's plain QRgb constructor drops: 0x24
    // is about 14 % and 0x59 about 35 % of the same red.
    EXPECT_TRUE(near_colour(colour_of(badge), QColor::fromRgba(0x24FF5A64)));
    EXPECT_TRUE(near_colour(badge->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor::fromRgba(0x59FF5A64)));
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#FF5A64")));
}

struct ButtonCase
{
    const char* name;
    const char* button;
    const char* text;
    // Also decides whether the LIVE badge stands in the row; size, vertical place and callback of
    // the button must be the same with and without it.
    bool known;
    bool accessible;
};

class HeaderButtons : public ServerPage, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(HeaderButtons, SizedByTheirLabelAndCallTheirCallback)
{
    const ButtonCase& c = GetParam();
    QStringList calls;
    // Both callbacks are recorded, so a button wired to the other one, or to both, fails the
    // comparison with the single expected entry.
    bridge.on_navigate([&](const QString& p) { calls << "navigate:" + p; });
    bridge.on_hud_show([&] { calls << "hud_show"; });
    bridge.set_dino_known(c.known);
    ASSERT_TRUE(wait_until([&] { return (in_host("LiveBadge") != nullptr) == c.known; }));
    settle();
    QQuickItem* button = in_host(c.button);
    const QRectF b = rect_of(button);
    const QRectF row = rect_of(in_host("socialHeaderRow"));
    EXPECT_EQ(label_of(button)->property("text").toString(), QString::fromUtf8(c.text));
    EXPECT_EQ(b.height(), 36);
    // In a row of 44, the least height allowed below, the button sits (44 - 36) / 2 = 4 under the
    // top; a higher row moves it down.
    EXPECT_NEAR(b.y() - row.y(), (row.height() - 36) / 2, 0.5);
    EXPECT_NEAR(b.width(), label_of(button)->implicitWidth() + 30, 0.5);
    EXPECT_GE(row.height(), 44);
    if (c.accessible)
        page_test::press_action(face_of(button));
    else
        click(face_of(button));
    // QByteArray makes the comparison go by characters; two bare char pointers would be compared
    // by address.
    const QString expected = QByteArray(c.button) == "socialMapButton" ? "navigate:map" : "hud_show";
    EXPECT_EQ(calls, QStringList { expected });
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderButtons,
    ::testing::Values(
        ButtonCase { "map", "socialMapButton", "🗺️ ดูบนแผนที่", false, false },
        ButtonCase {
            "map_in_game", "socialMapButton", "🗺️ ดูบนแผนที่", true, false },
        ButtonCase { "map_action", "socialMapButton", "🗺️ ดูบนแผนที่", false, true },
        ButtonCase { "hud", "socialHudButton", "🖥️ เปิด HUD ทับเกม", false, false },
        ButtonCase {
            "hud_in_game", "socialHudButton", "🖥️ เปิด HUD ทับเกม", true, false },
        ButtonCase {
            "hud_action", "socialHudButton", "🖥️ เปิด HUD ทับเกม", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, ButtonsAreReadAsEnabledButtonsNamedByTheirCaptions)
{
    const struct
    {
        const char* item;
        const char* name;
    } cases[] = { { "socialMapButton", "🗺️ ดูบนแผนที่" },
        { "socialHudButton", "🖥️ เปิด HUD ทับเกม" },
        { "sendFriendRequestButton", "ส่งคำขอเป็นเพื่อน" } };
    for (const auto& c : cases) {
        QAccessibleInterface* a = a11y(face_of(in_host(c.item)));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->role(), QAccessible::Button) << c.item;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.item;
        EXPECT_FALSE(a->state().disabled) << c.item;
    }
    QAccessibleInterface* title = a11y(in_host("pageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(QAccessible::Name), QStringLiteral("เซิร์ฟเวอร์ · ไดโนของฉัน"));
}

TEST_F(ServerPage, AnEmptyStatusLineRemovesTheSubtitleAndTheButtonsStayCentred)
{
    bridge.set_live_status_text(QString());
    // The subtitle's holder stays and only its item becomes null, so the wait reads that property
    // instead of looking for the holder to vanish.
    ASSERT_TRUE(wait_until(
        [&] { return in_host("pageHeaderSubtitle")->property("item").value<QObject*>() == nullptr; }));
    settle();
    const QRectF row = rect_of(in_host("socialHeaderRow"));
    // The row follows the height of the header text but does not go below 44, which matters once
    // the subtitle is gone.
    EXPECT_EQ(row.height(), std::max(44.0, in_host("pageHeaderText")->height()));
    EXPECT_NEAR(rect_of(in_host("socialHudButton")).y() - row.y(), (row.height() - 36) / 2, 0.5);
}

// --- the two cards and the scroll view ----------------------------------------

TEST_F(ServerPage, CardsShareTheRowAndAlwaysHaveTheSameHeight)
{
    // The friends card is filled with seven rows and the party card left as it is, so the equal
    // heights checked below do not come from equal contents.
    show_friends(2, 1, 4);
    settle();
    const QRectF row = rect_of(in_host("socialCardsRow"));
    const QRectF party = rect_of(in_host("PartyCard"));
    const QRectF friends = rect_of(in_host("FriendsCard"));
    EXPECT_EQ(row.x(), 20);
    EXPECT_EQ(row.width(), 1000);
    EXPECT_EQ(party.x(), row.x());
    EXPECT_NEAR(friends.x(), party.right() + 14, 0.5);
    EXPECT_NEAR(friends.right(), row.right(), 0.5);
    EXPECT_EQ(party.height(), friends.height());
    EXPECT_EQ(party.height(), row.height());
    EXPECT_GE(friends.width(), in_host("FriendsCard")->property("minimum_width").toDouble() - 0.5);
    // With room to spare both are alike.
    resize(1800, 800);
    settle();
    // At 1800 the panel is 1560 wide and the row 1520, so each card gets (1520 - 14) / 2 = 753.
    EXPECT_NEAR(rect_of(in_host("PartyCard")).width(), rect_of(in_host("FriendsCard")).width(), 0.5);
    // The page's bottom padding is kept below the cards.
    resize(1280, 800);
    settle();
    QQuickItem* view = in_host("socialScroll");
    const double content_h = view->property("contentHeight").toDouble();
    EXPECT_NEAR(rect_of(in_host("socialCardsRow")).bottom(), content_h - 20, 0.5);
}

TEST_F(ServerPage, ANarrowPanelScrollsSidewaysOverTheWholeColumn)
{
    QQuickItem* view = in_host("socialScroll");
    const double minimum = panel()->property("column_minimum_width").toDouble();
    // Guards the test itself: 100 is taken off below, and a property that is absent or 0 would
    // turn into a negative width.
    ASSERT_GT(minimum, 400);
    // The window has a minimum size, so the panel is narrowed directly.
    panel()->setWidth(minimum - 100);
    ASSERT_TRUE(wait_until([&] { return view->width() == minimum - 100; }));
    settle();
    EXPECT_NEAR(view->property("contentWidth").toDouble(), minimum, 0.5);
    // The column takes its minimum from the content's left edge, so its
    // right card ends inside the content, the page padding kept.
    QQuickItem* column = in_host("socialColumn");
    EXPECT_NEAR(column->width(), minimum, 0.5);
    EXPECT_NEAR(column->x(), 0, 0.5);
    // Mapped into the column and not the host, so the scroll position does not enter the numbers.
    // Only the right edge is used, which is why a height of 1 will do.
    const QRectF friends
        = in_host("FriendsCard")->mapRectToItem(column, QRectF(0, 0, in_host("FriendsCard")->width(), 1));
    EXPECT_NEAR(friends.right(), minimum - 20, 0.5);
    QQuickItem* bar = in_host("horizontalBar");
    EXPECT_EQ(bar->height(), 14);
    // The bar's size is the visible share of the content, here (minimum - 100) / minimum, so a
    // value below 1 means that there is something to scroll.
    EXPECT_LT(bar->property("size").toDouble(), 1.0);
}

// --- Prime road cards ----------------------------------------------------------

PrimeProgressRow road_row(const char* state, const QString& title, float progress)
{
    // Icon and detail are the same in each row made here; a test that needs others changes them on
    // the returned copy.
    PrimeProgressRow r;
    r.icon = QStringLiteral("👑");
    r.state = QString::fromLatin1(state);
    r.detail = QStringLiteral("ผ่าน 2/5 ข้อ");
    r.title = title;
    r.progress = progress;
    return r;
}

struct RoadLookCase
{
    const char* name;
    const char* state;
    // Colours are written 0xAARRGGBB: 0x143DDC84 is the green 3DDC84 with an alpha of 20 out of
    // 255, about 8 %.
    QRgb background, border, disc, glyph, bar;
};

class RoadLooks : public ServerPage, public ::testing::WithParamInterface<RoadLookCase>
{
};

TEST_P(RoadLooks, TheStateTintsTheCard)
{
    const RoadLookCase& c = GetParam();
    // The road strip is on the page only while the dinosaur is known, so setting the rows alone
    // would show no card.
    bridge.set_dino_known(true);
    bridge.set_prime_extra_rows({ road_row(c.state, QStringLiteral("ไปสู่ Prime"), 0.4f) });
    ASSERT_TRUE(wait_until([&] { return in_host("PrimeRoadCard") != nullptr; }));
    QQuickItem* card = in_host("PrimeRoadCard");
    EXPECT_TRUE(near_colour(colour_of(card), QColor::fromRgba(c.background)));
    EXPECT_TRUE(near_colour(card->property("border").value<QObject*>()->property("color").value<QColor>(),
        QColor::fromRgba(c.border)));
    EXPECT_TRUE(near_colour(colour_of(in_host("primeRoadDisc")), QColor::fromRgba(c.disc)));
    EXPECT_TRUE(near_colour(colour_of(in_host("primeRoadIcon")), QColor::fromRgba(c.glyph)));
    EXPECT_TRUE(near_colour(colour_of(in_host("primeRoadBar"), "fill_color"), QColor::fromRgba(c.bar)));
}

// An empty state expects the same five colours as now, so it falls back to that look. The bar
// turns red only for bad; done keeps the gold that now has.
INSTANTIATE_TEST_SUITE_P(Cases, RoadLooks,
    ::testing::Values(
        RoadLookCase { "done", "done", 0x143DDC84, 0x663DDC84, 0x333DDC84, 0xFF3DDC84, 0xFFF2A93B },
        RoadLookCase { "bad", "bad", 0x1FE5484D, 0x8CE5484D, 0xE5E5484D, 0xFFFFFFFF, 0xFFE5484D },
        RoadLookCase { "now", "now", 0xCC1A1228, 0x22B48CFF, 0x29F2A93B, 0xFFF2A93B, 0xFFF2A93B },
        RoadLookCase { "empty_state", "", 0xCC1A1228, 0x22B48CFF, 0x29F2A93B, 0xFFF2A93B, 0xFFF2A93B }),
    [](const auto& info) { return std::string(info.param.name); });

struct RoadSizeCase
{
    const char* name;
    int window_width;
    int cards;
};

class RoadSizes : public ServerPage, public ::testing::WithParamInterface<RoadSizeCase>
{
};

TEST_P(RoadSizes, ThirdsOfTheColumnAndNeverLowerThan86)
{
    const RoadSizeCase& c = GetParam();
    resize(c.window_width, 800);
    const double w = c.window_width - 240;
    bridge.set_dino_known(true);
    QList<PrimeProgressRow> list;
    for (int i = 0; i < c.cards; ++i)
        list << road_row("now", QStringLiteral("ขั้น %1").arg(i), 0.5f);
    bridge.set_prime_extra_rows(list);
    // With no cards expected the count can match at once, and it is then the strip's presence that
    // is waited for.
    ASSERT_TRUE(
        wait_until([&] { return all("PrimeRoadCard").size() == c.cards && in_host("PrimeRoadStrip"); }));
    settle();
    const QRectF strip = rect_of(in_host("PrimeRoadStrip"));
    EXPECT_EQ(strip.x(), 20);
    EXPECT_NEAR(strip.y(), rect_of(in_host("socialHeaderRow")).bottom() + 14, 0.5);
    // An empty list leaves the strip in place with height 0. The return also keeps cards.first()
    // below from running on an empty list.
    if (c.cards == 0) {
        EXPECT_EQ(strip.height(), 0);
        return;
    }
    EXPECT_EQ(strip.height(), 86);
    const QList<QQuickItem*> cards = page_test::named_below(host_item, "PrimeRoadCard");
    for (QQuickItem* card : cards) {
        const QRectF r = rect_of(card);
        // A card is a third of the panel less 56, however many there are: 1280 gives (1040 - 56) /
        // 3 = 328, and the single card at 1600 gets (1360 - 56) / 3 = 434.67 instead of filling
        // the strip.
        EXPECT_NEAR(r.width(), (w - 56) / 3, 0.5);
        EXPECT_EQ(r.height(), 86);
        EXPECT_NEAR(r.y(), strip.y(), 0.5);
    }
    EXPECT_NEAR(rect_of(cards.first()).x(), 20, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadSizes,
    ::testing::Values(RoadSizeCase { "three", 1280, 3 }, RoadSizeCase { "one_wide", 1600, 1 },
        RoadSizeCase { "none", 1280, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, ALongTitleWrapsAndEveryCardGrowsWithIt)
{
    bridge.set_dino_known(true);
    const QString long_title = QStringLiteral("ทำเงื่อนไขให้ครบก่อนโตเกินขีดจำกัด ").repeated(6);
    bridge.set_prime_extra_rows({ road_row("done", QStringLiteral("สั้น"), 1.0f),
        road_row("now", long_title, 0.3f), road_row("bad", QStringLiteral("สั้น"), 0.0f) });
    ASSERT_TRUE(wait_until([&] { return all("PrimeRoadCard").size() == 3; }));
    settle();
    const QList<QQuickItem*> cards = all("PrimeRoadCard");
    QQuickItem* title = nullptr;
    for (QQuickItem* t : all("primeRoadTitle"))
        if (t->property("text").toString() == long_title)
            title = t;
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->property("lineCount").toInt(), 1);
    // The height a card needs for its longest title, with the fixed parts added up. A title of 60
    // and a subtitle of 14 would give 60 + 2 + 14 + 2 + 4 + 24 = 106, and the two cards with short
    // titles have to take that height too.
    const double need = title->height() + 2 + all("primeRoadSubtitle")[0]->height() + 2 + 4 + 24;
    // With 86 or less the minimum height would hide whether the cards grow.
    ASSERT_GT(need, 86);
    for (QQuickItem* card : cards) {
        EXPECT_NEAR(card->height(), need, 0.5);
        EXPECT_NEAR(card->width(), (1040.0 - 56) / 3, 0.5);
    }
    EXPECT_NEAR(rect_of(in_host("PrimeRoadStrip")).height(), need, 0.5);
    // The tall card going away brings the strip back to 86, and no rows to 0.
    bridge.set_prime_extra_rows({ road_row("done", QStringLiteral("สั้น"), 1.0f) });
    ASSERT_TRUE(wait_until([&] { return in_host("PrimeRoadStrip")->height() == 86; }));
    bridge.set_prime_extra_rows({});
    ASSERT_TRUE(wait_until([&] { return in_host("PrimeRoadStrip")->height() == 0; }));
    EXPECT_EQ(all("PrimeRoadCard").size(), 0);
}

// --- plain text ----------------------------------------------------------------

TEST_F(ServerPage, ServiceAndPlayerTextsShowLiterally)
{
    // Holds tags and an entity, so a text item that took it for markup would draw something other
    // than these characters.
    const QString markup = QStringLiteral("<b>Rex</b>&amp;<img src=x>");
    bridge.set_dino_known(true);
    bridge.set_live_status_text(markup);
    bridge.set_friend_status(markup);
    bridge.set_online_player_names({ TextRow { markup }, TextRow { markup } });
    // One incoming and one outgoing row, because each kind puts the name into a different
    // sentence. That is also why the search below uses contains and not equality.
    bridge.set_friend_request_rows(
        { FriendRequestRow { markup, kIdB, true }, FriendRequestRow { markup, kIdC, false } });
    bridge.set_friend_rows({ FriendRow { markup, kIdA, markup, false, true, false } });
    PartyMemberRow p = party_row(markup, true);
    p.detail = markup;
    PartyMemberRow q = party_row(markup, false);
    // party_row leaves dist empty for the player's own row, so the distance is tested on the other
    // member.
    q.dist = markup;
    bridge.set_party_rows({ p, q });
    PrimeProgressRow road = road_row("now", markup, 0.5f);
    road.detail = markup;
    road.icon = markup;
    bridge.set_prime_extra_rows({ road });
    ASSERT_TRUE(wait_until([&] {
        return all("PartyMemberItem").size() == 2 && all("FriendListItem").size() == 1
            && in_host("FriendActionMessage") != nullptr && in_host("PrimeRoadCard") != nullptr;
    }));
    settle();
    const QList<QQuickItem*> shown = page_test::items_below(host_item, [&](QQuickItem* i) {
        return i->inherits("QQuickText") && i->property("text").toString().contains(markup);
    });
    // Subtitle, status line, picker text, two request rows, name and status
    // of the friend, the party's names, detail and distance, and the road
    // card's glyph, title and subtitle.
    EXPECT_GE(shown.size(), 13);
    for (QQuickItem* t : shown) {
        // The text property holds the source string however it is drawn, so finding the markup
        // there is not enough. PlainText turns off the guess that Qt Quick's default AutoText
        // format makes from the content.
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << t->objectName().toStdString();
    }
}

} // namespace
