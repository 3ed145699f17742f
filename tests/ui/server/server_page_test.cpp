// The server page in the signed-in main window at 1280 x 800 (panel 1040 x
// 696): the two dinosaur states, the header row and its buttons, the party
// and friends cards with their rows, the add-friend form, and service texts
// shown as plain text.
#include "page_hosts_window.h"

#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using kit::colour_of;
using kit::near_colour;

namespace {

const QString kIdA = QStringLiteral("76561190000000022");
const QString kIdB = QStringLiteral("76561190000000033");
const QString kIdC = QStringLiteral("76561190000000044");

FriendRow friend_row(const QString& name, const QString& id, bool online, bool i_share, bool shares)
{
    return FriendRow { name, id, online ? QStringLiteral("Tyrannosaurus") : QStringLiteral("ออฟไลน์"), i_share,
        online, shares };
}

PartyMemberRow party_row(const QString& name, bool me)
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
        ASSERT_TRUE(wait_until([&] {
            return all("FriendRequestItem").size() == incoming + outgoing
                && all("FriendListItem").size() == friends;
        }));
    }
    void settle() { ASSERT_TRUE(quick_test::wait_for_frame(window())); }
};

// --- the two dinosaur states -----------------------------------------------

struct DinoStateCase
{
    const char* name;
    bool known;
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
    bridge.set_dino_known(!GetParam().known);
    ASSERT_TRUE(wait_until([&] { return present(names) != GetParam().present; }));
    bridge.set_dino_known(GetParam().known);
    ASSERT_TRUE(wait_until([&] { return present(names) == GetParam().present; }));
    settle();
    if (!GetParam().known) {
        const QRectF card = rect_of(in_host("DinoCard"));
        const QRectF header = rect_of(in_host("socialHeaderRow"));
        EXPECT_EQ(card.x(), 20);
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
    EXPECT_NEAR(b.y() - row.y(), (row.height() - 36) / 2, 0.5);
    EXPECT_NEAR(b.width(), label_of(button)->implicitWidth() + 30, 0.5);
    EXPECT_GE(row.height(), 44);
    if (c.accessible)
        page_test::press_action(face_of(button));
    else
        click(face_of(button));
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
    ASSERT_TRUE(wait_until(
        [&] { return in_host("pageHeaderSubtitle")->property("item").value<QObject*>() == nullptr; }));
    settle();
    const QRectF row = rect_of(in_host("socialHeaderRow"));
    EXPECT_EQ(row.height(), std::max(44.0, in_host("pageHeaderText")->height()));
    EXPECT_NEAR(rect_of(in_host("socialHudButton")).y() - row.y(), (row.height() - 36) / 2, 0.5);
}

// --- party card ------------------------------------------------------------------

struct PartyCase
{
    const char* name;
    int members;
    bool party;
};

class PartyStates : public ServerPage, public ::testing::WithParamInterface<PartyCase>
{
};

TEST_P(PartyStates, ThePartyCountsFromTwoMembers)
{
    QList<PartyMemberRow> list;
    for (int i = 0; i < GetParam().members; ++i)
        list << party_row(QStringLiteral("P%1").arg(i), i == 0);
    bridge.set_party_rows(list);
    ASSERT_TRUE(wait_until(
        [&] { return all("PartyMemberItem").size() == (GetParam().party ? GetParam().members : 0); }));
    static const char* const names[] = { "PartyCountBadge", "PartyEmptyNote", "PartyMemberList" };
    const QStringList expected = GetParam().party ? QStringList { "PartyCountBadge", "PartyMemberList" }
                                                  : QStringList { "PartyEmptyNote" };
    ASSERT_TRUE(wait_until([&] { return present(names) == expected; }));
    settle();
    const QRectF card = rect_of(in_host("PartyCard"));
    const QRectF title = rect_of(in_host("partyTitle"));
    EXPECT_NEAR(title.x() - card.x(), 18, 0.5);
    EXPECT_NEAR(title.y() - card.y(), 18, 0.5);
    EXPECT_EQ(card.height(), rect_of(in_host("FriendsCard")).height());
    if (!GetParam().party)
        return;
    QQuickItem* badge = in_host("PartyCountBadge");
    EXPECT_EQ(quick_test::find_item(badge, "badgeLabel")->property("text").toString(),
        QStringLiteral("%1 คน").arg(GetParam().members));
    const QRectF b = rect_of(badge);
    EXPECT_NEAR(b.right(), card.right() - 18, 0.5);
    EXPECT_NEAR(b.y(), title.y(), 0.5);
    EXPECT_EQ(b.height(), 24);
    const QList<QQuickItem*> items = rows("PartyMemberItem");
    const QRectF list_rect = rect_of(in_host("PartyMemberList"));
    EXPECT_NEAR(list_rect.height(), 52.0 * GetParam().members + 6.0 * (GetParam().members - 1), 0.5);
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QRectF r = rect_of(items[k]);
        EXPECT_EQ(r.height(), 52);
        EXPECT_NEAR(r.y() - list_rect.y(), 58.0 * double(k), 0.5);
        EXPECT_NEAR(r.x(), card.x() + 18, 0.5);
        EXPECT_NEAR(r.width(), card.width() - 36, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PartyStates,
    ::testing::Values(PartyCase { "none", 0, false }, PartyCase { "alone", 1, false },
        PartyCase { "two", 2, true }, PartyCase { "five", 5, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, OwnPartyRowIsTintedAndMarkedAndOthersShowTheirDistance)
{
    PartyMemberRow other = party_row(QStringLiteral("Sunny Trike with a very long name indeed"), false);
    bridge.set_party_rows({ party_row(QStringLiteral("DemoRex"), true), other });
    ASSERT_TRUE(wait_until([&] { return all("PartyMemberItem").size() == 2; }));
    settle();
    const QList<QQuickItem*> items = rows("PartyMemberItem");
    QQuickItem* mine = items[0];
    QQuickItem* theirs = items[1];
    EXPECT_TRUE(near_colour(colour_of(mine), QColor::fromRgba(0x12F2A93B)));
    EXPECT_TRUE(near_colour(colour_of(theirs), QColor::fromRgba(0xCC241938)));
    EXPECT_EQ(quick_test::find_item(mine, "partyMemberName")->property("text").toString(),
        QStringLiteral("DemoRex (คุณ)"));
    EXPECT_EQ(quick_test::find_item(mine, "partyMemberDistance")->property("text").toString(), QString());
    EXPECT_EQ(quick_test::find_item(theirs, "partyMemberDistance")->property("text").toString(),
        QStringLiteral("120 ม."));
    QQuickItem* name = quick_test::find_item(theirs, "partyMemberName");
    EXPECT_EQ(name->width(), 150);
    EXPECT_TRUE(name->property("truncated").toBool());
    const QRectF row = rect_of(theirs);
    const QRectF dist = rect_of(quick_test::find_item(theirs, "partyMemberDistance"));
    EXPECT_EQ(dist.width(), 54);
    EXPECT_NEAR(dist.right(), row.right() - 8, 0.5);
    const QRectF bars = rect_of(quick_test::find_item(theirs, "partyBars"));
    EXPECT_NEAR(bars.x(), row.x() + 168, 0.5);
    EXPECT_NEAR(bars.width(), row.width() - 16 - 150 - 54 - 20, 0.5);
    EXPECT_EQ(quick_test::find_item(theirs, "partyHealthBar")->height(), 6);
}

TEST_F(ServerPage, AHealthChangeAnimatesTheBar)
{
    PartyMemberRow low = party_row(QStringLiteral("Other"), false);
    low.health = 0.2f;
    bridge.set_party_rows({ party_row(QStringLiteral("DemoRex"), true), low });
    ASSERT_TRUE(wait_until([&] { return all("PartyMemberItem").size() == 2; }));
    QQuickItem* row = rows("PartyMemberItem")[1];
    QQuickItem* bar = quick_test::find_item(row, "partyHealthBar");
    QQuickItem* fill = quick_test::find_item(bar, "fill");
    ASSERT_TRUE(wait_until([&] { return std::abs(fill->width() - bar->width() * 0.2) < 0.5; }));
    low.health = 0.8f;
    bridge.set_party_rows({ party_row(QStringLiteral("DemoRex"), true), low });
    // The same row takes the new value in place and eases towards it: its
    // fill's width goes through the easing (a busy machine draws frames so
    // slowly that the whole easing may pass before the test looks again, so
    // a width in between is not what is checked), and then arrives.
    ASSERT_TRUE(wait_until([&] { return std::abs(bar->property("value").toReal() - 0.8) < 1e-6; }));
    EXPECT_EQ(rows("PartyMemberItem")[1], row);
    EXPECT_TRUE(eased_towards(fill, bar->width() * 0.8));
    ASSERT_TRUE(wait_until([&] { return std::abs(fill->width() - bar->width() * 0.8) < 0.5; }));
}

// --- friends card ------------------------------------------------------------------

TEST_F(ServerPage, FriendsCardStacksRequestsNoteFriendsFormStatusAndNote)
{
    show_friends(2, 1, 4);
    bridge.set_friend_status(QStringLiteral("ไม่พบคำขอนี้"));
    ASSERT_TRUE(wait_until([&] { return in_host("FriendActionMessage") != nullptr; }));
    settle();
    EXPECT_EQ(in_host("NoFriendsNote"), nullptr);
    EXPECT_EQ(
        quick_test::find_item(in_host("friendsCountBadge"), "badgeLabel")->property("text").toString(), "4");
    const QRectF card = rect_of(in_host("FriendsCard"));
    QList<QRectF> cells { rect_of(in_host("friendsHeaderRow")) };
    for (QQuickItem* r : rows("FriendRequestItem"))
        cells << rect_of(r);
    for (QQuickItem* r : rows("FriendListItem"))
        cells << rect_of(r);
    cells << rect_of(in_host("addFriendRow")) << rect_of(in_host("FriendActionMessage"))
          << rect_of(in_host("privacyNote"));
    ASSERT_EQ(cells.size(), 1 + 3 + 4 + 3);
    EXPECT_NEAR(cells[0].y(), card.y() + 18, 0.5);
    EXPECT_EQ(cells[0].height(), 24);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(cells[i].height(), 32) << i;
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(cells[i].height(), 40) << i;
    EXPECT_EQ(cells[8].height(), 36);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(cells[i].x(), card.x() + 18, 0.5) << i;
        EXPECT_NEAR(cells[i].width(), card.width() - 36, 0.5) << i;
        if (i > 0) {
            EXPECT_NEAR(cells[i].y(), cells[i - 1].bottom() + 10, 0.5) << i;
        }
    }
    QQuickItem* message = in_host("FriendActionMessage");
    EXPECT_TRUE(near_colour(colour_of(message), QColor("#FF5A64")));
    EXPECT_EQ(message->property("font").value<QFont>().pixelSize(), 12);
}

struct FriendNotesCase
{
    const char* name;
    int friends;
    const char* status;
    QStringList present;
};

class FriendNotes : public ServerPage, public ::testing::WithParamInterface<FriendNotesCase>
{
};

TEST_P(FriendNotes, NotesFollowTheListAndTheStatusText)
{
    static const char* const names[] = { "NoFriendsNote", "FriendActionMessage" };
    show_friends(1, 0, GetParam().friends);
    bridge.set_friend_status(QString::fromUtf8(GetParam().status));
    ASSERT_TRUE(wait_until([&] { return present(names) == GetParam().present; }))
        << present(names).join(",").toStdString();
    EXPECT_EQ(quick_test::find_item(in_host("friendsCountBadge"), "badgeLabel")->property("text").toString(),
        QString::number(GetParam().friends));
    settle();
    const QRectF form = rect_of(in_host("addFriendRow"));
    const QRectF note = rect_of(in_host("privacyNote"));
    if (QQuickItem* m = in_host("FriendActionMessage")) {
        EXPECT_NEAR(rect_of(m).y(), form.bottom() + 10, 0.5);
        EXPECT_NEAR(note.y(), rect_of(m).bottom() + 10, 0.5);
    } else {
        EXPECT_NEAR(note.y(), form.bottom() + 10, 0.5);
    }
    if (QQuickItem* n = in_host("NoFriendsNote")) {
        EXPECT_NEAR(rect_of(n).y(), rect_of(all("FriendRequestItem")[0]).bottom() + 10, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FriendNotes,
    ::testing::Values(FriendNotesCase { "none_quiet", 0, "", { "NoFriendsNote" } },
        FriendNotesCase { "none_failed", 0, "SteamID ไม่ถูกต้อง", { "NoFriendsNote", "FriendActionMessage" } },
        FriendNotesCase { "two_quiet", 2, "", {} },
        // Blanks are not empty: the line is there, blank.
        FriendNotesCase { "two_blank", 2, "   ", { "FriendActionMessage" } }),
    [](const auto& info) { return std::string(info.param.name); });

// --- add-friend form ----------------------------------------------------------------

TEST_F(ServerPage, TheFieldIs170WideAtEveryWidthAndThePickerTakesTheRest)
{
    for (int w : { 1280, 1700, 1100 }) {
        resize(w, 800);
        settle();
        const QRectF row = rect_of(in_host("addFriendRow"));
        const QRectF picker = rect_of(in_host("onlinePlayerPicker"));
        const QRectF field = rect_of(in_host("steamIdField"));
        QQuickItem* send = in_host("sendFriendRequestButton");
        const QRectF s = rect_of(send);
        EXPECT_EQ(field.width(), 170) << w;
        EXPECT_GE(picker.width(), 160) << w;
        EXPECT_NEAR(s.width(), label_of(send)->implicitWidth() + 30, 0.5) << w;
        EXPECT_EQ(s.height(), 36) << w;
        EXPECT_NEAR(picker.x(), row.x(), 0.5) << w;
        EXPECT_NEAR(field.x(), picker.right() + 8, 0.5) << w;
        EXPECT_NEAR(s.x(), field.right() + 8, 0.5) << w;
        EXPECT_NEAR(s.right(), row.right(), 0.5) << w;
        EXPECT_EQ(picker.y(), row.y());
        EXPECT_EQ(field.y(), row.y());
        EXPECT_EQ(s.y(), row.y());
    }
}

struct SendCase
{
    const char* name;
    int pick;
    const char* typed;
    bool accessible;
};

class SendRequest : public ServerPage, public ::testing::WithParamInterface<SendCase>
{
};

TEST_P(SendRequest, SendsWhatTheControlsHoldThenEmptiesTheField)
{
    const SendCase& c = GetParam();
    bridge.set_online_player_names({ TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") },
        TextRow { QStringLiteral("Sunny Trike · Triceratops") },
        TextRow { QStringLiteral("Long Neck · Diplodocus") } });
    QQuickItem* picker = in_host("onlinePlayerPicker");
    ASSERT_TRUE(wait_until([&] { return picker->property("count").toInt() == 3; }));
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
    picker->setProperty("currentIndex", c.pick);
    QQuickItem* field = in_host("steamIdField");
    field->setProperty("text", QString::fromUtf8(c.typed));
    QList<std::pair<int, QString>> calls;
    bridge.on_friend_request([&](int i, const QString& t) { calls.append({ i, t }); });
    QQuickItem* send = face_of(in_host("sendFriendRequestButton"));
    if (c.accessible)
        page_test::press_action(send);
    else
        click(send);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, c.pick);
    EXPECT_EQ(calls[0].second, QString::fromUtf8(c.typed));
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(picker->property("currentIndex").toInt(), c.pick);
}

INSTANTIATE_TEST_SUITE_P(Cases, SendRequest,
    ::testing::Values(SendCase { "nothing_chosen", 0, "", false },
        SendCase { "typed", 0, "76561190000000099", false },
        SendCase { "picked_and_typed", 2, " 7656 ", false }, SendCase { "default_action", 1, "", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, ThePickerKeepsItsChoiceWhenTheOnlineListIsRefreshed)
{
    bridge.set_online_player_names({ TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") },
        TextRow { QStringLiteral("A") }, TextRow { QStringLiteral("B") } });
    QQuickItem* picker = in_host("onlinePlayerPicker");
    ASSERT_TRUE(wait_until([&] { return picker->property("count").toInt() == 3; }));
    picker->setProperty("currentIndex", 2);
    bridge.set_online_player_names(
        { TextRow { QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —") }, TextRow { QStringLiteral("A · ออฟไลน์") },
            TextRow { QStringLiteral("B") }, TextRow { QStringLiteral("C") } });
    ASSERT_TRUE(wait_until([&] { return picker->property("count").toInt() == 4; }));
    EXPECT_EQ(picker->property("currentIndex").toInt(), 2);
}

TEST_F(ServerPage, LeavingThePageForgetsTheTypedSteamId)
{
    in_host("steamIdField")->setProperty("text", QStringLiteral("76561190000000099"));
    ASSERT_NE(open("home", "HomePageHost"), nullptr);
    ASSERT_NE(open("dino", "ServerPageHost"), nullptr);
    ASSERT_TRUE(wait_until([&] { return in_host("steamIdField") != nullptr; }));
    EXPECT_EQ(in_host("steamIdField")->property("text").toString(), QString());
    EXPECT_EQ(
        in_host("steamIdField")->property("placeholderText").toString(), QStringLiteral("หรือ SteamID64"));
}

// --- request and friend rows ----------------------------------------------------

struct RequestButtonCase
{
    const char* name;
    bool incoming;
    const char* button;
    const char* label;
    const char* call;
};

class RequestButtons : public ServerPage, public ::testing::WithParamInterface<RequestButtonCase>
{
};

TEST_P(RequestButtons, EachButtonAnswersForItsRow)
{
    const RequestButtonCase& c = GetParam();
    bridge.set_friend_request_rows({ FriendRequestRow { QStringLiteral("Mud Bath"), kIdB, c.incoming } });
    ASSERT_TRUE(wait_until([&] { return in_host(c.button) != nullptr; }));
    settle();
    QStringList calls;
    bridge.on_friend_respond([&](const QString& id, bool accept) {
        calls << QStringLiteral("respond:%1:%2").arg(id, accept ? "true" : "false");
    });
    bridge.on_friend_remove([&](const QString& id) { calls << "remove:" + id; });
    QQuickItem* row = in_host("FriendRequestItem");
    QQuickItem* text = in_host("friendRequestText");
    EXPECT_EQ(text->property("text").toString(),
        c.incoming ? QStringLiteral("📨 Mud Bath ขอเป็นเพื่อน") : QStringLiteral("⏳ ส่งคำขอถึง Mud Bath แล้ว"));
    EXPECT_TRUE(near_colour(colour_of(text), QColor(c.incoming ? "#F5F1FB" : "#BCB1CF")));
    EXPECT_EQ(text->height(), 32);
    QQuickItem* button = in_host(c.button);
    const QRectF b = rect_of(button);
    EXPECT_EQ(label_of(button)->property("text").toString(), QString::fromUtf8(c.label));
    EXPECT_EQ(b.height(), 28);
    EXPECT_NEAR(b.y() - rect_of(row).y(), 2, 0.5);
    EXPECT_NEAR(b.width(), label_of(button)->implicitWidth() + 20, 0.5);
    click(face_of(button));
    EXPECT_EQ(calls, QStringList { QString::fromUtf8(c.call).arg(kIdB) });
    // The row shows only its own kind of buttons, right-aligned.
    if (c.incoming) {
        EXPECT_EQ(in_host("FriendRequestCancelButton"), nullptr);
        const QRectF accept = rect_of(in_host("FriendRequestAcceptButton"));
        const QRectF reject = rect_of(in_host("FriendRequestRejectButton"));
        EXPECT_NEAR(reject.right(), rect_of(row).right(), 0.5);
        EXPECT_NEAR(accept.right(), reject.x() - 8, 0.5);
        EXPECT_NEAR(rect_of(text).right(), accept.x() - 8, 0.5);
    } else {
        EXPECT_EQ(in_host("FriendRequestAcceptButton"), nullptr);
        EXPECT_EQ(in_host("FriendRequestRejectButton"), nullptr);
        EXPECT_NEAR(b.right(), rect_of(row).right(), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestButtons,
    ::testing::Values(
        RequestButtonCase { "accept", true, "FriendRequestAcceptButton", "ยอมรับ", "respond:%1:true" },
        RequestButtonCase { "reject", true, "FriendRequestRejectButton", "ปฏิเสธ", "respond:%1:false" },
        RequestButtonCase { "cancel", false, "FriendRequestCancelButton", "ยกเลิก", "remove:%1" }),
    [](const auto& info) { return std::string(info.param.name); });

struct FriendRowCase
{
    const char* name;
    bool online;
    bool i_share;
    bool shares;
};

class FriendRows : public ServerPage, public ::testing::WithParamInterface<FriendRowCase>
{
};

TEST_P(FriendRows, ShowsTheFlagsAndAsksWithoutChangingItself)
{
    const FriendRowCase& c = GetParam();
    bridge.set_friend_rows(
        { friend_row(QStringLiteral("Sunny Trike"), kIdA, c.online, c.i_share, c.shares) });
    ASSERT_TRUE(wait_until([&] { return in_host("FriendListItem") != nullptr; }));
    settle();
    QStringList calls;
    bridge.on_friend_share([&](const QString& id, bool on) {
        calls << QStringLiteral("share:%1:%2").arg(id, on ? "true" : "false");
    });
    bridge.on_friend_remove([&](const QString& id) { calls << "remove:" + id; });
    QQuickItem* row = in_host("FriendListItem");
    EXPECT_EQ(rect_of(row).height(), 40);
    EXPECT_TRUE(near_colour(
        colour_of(in_host("friendPresenceDot")), QColor::fromRgba(c.online ? 0xFF3DDC84 : 0x30FFFFFF)));
    QQuickItem* check = in_host("friendShareCheck");
    EXPECT_TRUE(near_colour(colour_of(check), c.i_share ? QColor("#F2A93B") : QColor(Qt::transparent)));
    EXPECT_EQ(in_host("friendShareMark") != nullptr, c.i_share);
    EXPECT_TRUE(
        near_colour(colour_of(in_host("friendShareLabel")), QColor(c.i_share ? "#F2A93B" : "#BCB1CF")));
    EXPECT_EQ(in_host("friendSharesWithMe")->property("text").toString(),
        c.shares ? QStringLiteral("📍 เห็นตำแหน่งเขา") : QStringLiteral("—"));
    const QRectF r = rect_of(row);
    const QRectF box = rect_of(in_host("friendShareBox"));
    const QRectF loc = rect_of(in_host("friendSharesWithMe"));
    QQuickItem* remove = in_host("friendRemoveButton");
    const QRectF del = rect_of(remove);
    EXPECT_EQ(box.width(), 132);
    EXPECT_EQ(loc.width(), 104);
    EXPECT_NEAR(del.width(), label_of(remove)->implicitWidth() + 20, 0.5);
    EXPECT_NEAR(del.right(), r.right() - 6, 0.5);
    EXPECT_NEAR(del.y() - r.y(), 6, 0.5);
    EXPECT_NEAR(loc.right(), del.x() - 10, 0.5);
    EXPECT_NEAR(box.right(), loc.x() - 10, 0.5);
    EXPECT_NEAR(rect_of(in_host("friendNameColumn")).x(), r.x() + 28, 0.5);

    click(in_host("friendShareBox"));
    click(face_of(remove));
    EXPECT_EQ(calls,
        (QStringList {
            QStringLiteral("share:%1:%2").arg(kIdA, c.i_share ? "false" : "true"), "remove:" + kIdA }));
    // Nothing changes before the list comes back.
    EXPECT_TRUE(near_colour(colour_of(check), c.i_share ? QColor("#F2A93B") : QColor(Qt::transparent)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FriendRows,
    ::testing::Values(FriendRowCase { "online_sharing", true, true, false },
        FriendRowCase { "offline_shared_with", false, false, true }),
    [](const auto& info) { return std::string(info.param.name); });

// --- the two cards and the scroll view ----------------------------------------

TEST_F(ServerPage, CardsShareTheRowAndAlwaysHaveTheSameHeight)
{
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
    const QRectF friends
        = in_host("FriendsCard")->mapRectToItem(column, QRectF(0, 0, in_host("FriendsCard")->width(), 1));
    EXPECT_NEAR(friends.right(), minimum - 20, 0.5);
    QQuickItem* bar = in_host("horizontalBar");
    EXPECT_EQ(bar->height(), 14);
    EXPECT_LT(bar->property("size").toDouble(), 1.0);
}

// --- Prime road cards ----------------------------------------------------------

PrimeProgressRow road_row(const char* state, const QString& title, float progress)
{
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
    QRgb background, border, disc, glyph, bar;
};

class RoadLooks : public ServerPage, public ::testing::WithParamInterface<RoadLookCase>
{
};

TEST_P(RoadLooks, TheStateTintsTheCard)
{
    const RoadLookCase& c = GetParam();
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
    ASSERT_TRUE(
        wait_until([&] { return all("PrimeRoadCard").size() == c.cards && in_host("PrimeRoadStrip"); }));
    settle();
    const QRectF strip = rect_of(in_host("PrimeRoadStrip"));
    EXPECT_EQ(strip.x(), 20);
    EXPECT_NEAR(strip.y(), rect_of(in_host("socialHeaderRow")).bottom() + 14, 0.5);
    if (c.cards == 0) {
        EXPECT_EQ(strip.height(), 0);
        return;
    }
    EXPECT_EQ(strip.height(), 86);
    const QList<QQuickItem*> cards = page_test::named_below(host_item, "PrimeRoadCard");
    for (QQuickItem* card : cards) {
        const QRectF r = rect_of(card);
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
    const double need = title->height() + 2 + all("primeRoadSubtitle")[0]->height() + 2 + 4 + 24;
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
    const QString markup = QStringLiteral("<b>Rex</b>&amp;<img src=x>");
    bridge.set_dino_known(true);
    bridge.set_live_status_text(markup);
    bridge.set_friend_status(markup);
    bridge.set_online_player_names({ TextRow { markup }, TextRow { markup } });
    bridge.set_friend_request_rows(
        { FriendRequestRow { markup, kIdB, true }, FriendRequestRow { markup, kIdC, false } });
    bridge.set_friend_rows({ FriendRow { markup, kIdA, markup, false, true, false } });
    PartyMemberRow p = party_row(markup, true);
    p.detail = markup;
    PartyMemberRow q = party_row(markup, false);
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
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << t->objectName().toStdString();
    }
}

} // namespace
