// The admin centre's tabs in the signed-in window under Xvfb, against
// AppBridge values: the online players card and its rows, the placeholder,
// the colour tab in each state of the switch, the voice announcement card
// with its gated send button, and service texts shown as they are.
#include "../pages/page_hosts_window.h"

#include <QSet>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Checks the admin page from the outside. A test writes values to the bridge, opens the page on
// one tab and finds the built items by object name. It then compares their geometry, colours and
// texts with expected numbers. Clicks, key presses and accessible actions go the other way: the
// fixture's bridge handlers append what they receive to lists that the test compares. Bridge
// values are mostly set before the page opens, and checks on items that come and go wait for them
// first. Parameterized fixtures repeat one test body over a table of states.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_hosts;
using kit::colour_of;
using kit::near_colour;

namespace {

// Fields not assigned here keep the defaults of the row type, so a test states only the parts that
// it checks.
AdminPlayerRow player(const QString& id, const QString& title, const QString& detail, bool selected = false)
{
    AdminPlayerRow r;
    r.steam_id = id;
    r.title = title;
    r.detail = detail;
    r.selected = selected;
    return r;
}

// The ids are 17 digits long while i stays below 9000: a 13-digit prefix and then 1000 + i.
// players(3) ends its ids in 1000, 1001 and 1002. The default selected of -1 matches no index, so
// no row is chosen.
QList<AdminPlayerRow> players(int n, int selected = -1)
{
    QList<AdminPlayerRow> rows;
    for (int i = 0; i < n; ++i)
        rows << player(QStringLiteral("7656119000000%1").arg(1000 + i), QStringLiteral("ผู้เล่น %1").arg(i),
            QStringLiteral(u"Rex · โต 57% · ❤ 90%"), i == selected);
    return rows;
}

// The name is read as UTF-8 because one test name holds an ellipsis; the id is plain digits, so
// Latin-1 is enough. The line is put together here as id, online or offline, and then the owner
// mark, so a test can compare the shown detail with it directly.
AdminTeamRow admin(const char* name, const char* id, bool online, bool owner = false)
{
    AdminTeamRow r;
    r.name = QString::fromUtf8(name);
    r.steam_id = QString::fromLatin1(id);
    r.line = r.steam_id + (online ? QStringLiteral(u" · ออนไลน์") : QStringLiteral(u" · ออฟไลน์"))
        + (owner ? QStringLiteral(u" · เจ้าของเซิร์ฟ") : QString());
    r.online = online;
    r.owner = owner;
    return r;
}

// The order matters: the team test expects the owner at index 0 and keeps its own arrays of names
// and online flags in this same order. Change them together.
const QList<AdminTeamRow> kTeam = { admin("Morkalin Owner", "76561190000000001", true, true),
    admin("Ptera Pat", "76561190000000044", false), admin("Steam …0033", "76561190000000033", true) };

// GoogleTest builds a new fixture object for each test, so the recording lists and counters start
// empty and hold only what that test caused.
class AdminCentre : public PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the bridge is used.
        if (HasFatalFailure())
            return;
        bridge.set_is_admin(true);
        // The handlers only record and write nothing back to the bridge. A click that asks for a
        // change therefore leaves the page's values as the test set them, and repeated requests
        // show up as repeated entries.
        bridge.on_admin_select_player([this](const QString& id) { selections << id; });
        bridge.on_admin_toggle_rainbow([this](bool on) { toggles << on; });
        bridge.on_navigate([this](const QString& p) { pages << p; });
        bridge.on_announce_text_edited([this] { ++edits; });
        bridge.on_announce_preview([this](const QString& t, int v) { previews << std::pair(t, v); });
        bridge.on_announce_broadcast([this] { ++broadcasts; });
        bridge.on_announce_stop([this] { ++stops; });
        // Id and name are joined with a slash so that one string list can check both, and their
        // order, in a single comparison.
        bridge.on_admin_remove_admin(
            [this](const QString& id, const QString& name) { removals << id + "/" + name; });
        bridge.on_admin_add_admin([this](int i, const QString& typed) { adds << std::pair(i, typed); });
    }
    // The admin page on a tab, with the tab's component laid out.
    QQuickItem* open_tab(int tab, const char* component)
    {
        // The tab is chosen before the page opens, so the page comes up on it and no click on the
        // tab bar is needed.
        bridge.set_admin_tab(tab);
        if (!open("admin", "AdminPageHost"))
            return nullptr;
        // The result of the wait is not used. The item is looked up again below, and a timeout
        // shows there as a null pointer.
        wait_until([&] { return in_host(component) != nullptr; });
        QQuickItem* it = in_host(component);
        // The frame is waited for only when the item exists. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value; the caller has to check the returned pointer
        // for null.
        EXPECT_TRUE(it && page_test::next_frame(window())) << component;
        return it;
    }
    // ASSERT needs a void function, and it leaves only this helper. A caller goes on after a
    // failure here, so its later checks may fail too.
    void leave_and_return()
    {
        ASSERT_NE(open("home", "HomePageHost"), nullptr);
        ASSERT_NE(open("admin", "AdminPageHost"), nullptr);
    }
    static QQuickItem* face_of(QQuickItem* button) { return quick_test::find_item(button, "face"); }
    static QQuickItem* label_of(QQuickItem* button) { return quick_test::find_item(button, "label"); }
    // Finds the row items that exist now, which can be fewer than the rows in the model when the
    // list is longer than its view.
    QList<QQuickItem*> rows() const { return page_test::named_below(host_item, "AdminPlayerListItem"); }

    QStringList selections, pages;
    QList<bool> toggles;
    int edits = 0, broadcasts = 0, stops = 0;
    QList<std::pair<QString, int>> previews;
    QStringList removals;
    QList<std::pair<int, QString>> adds;
};

} // namespace

// --- players tab -------------------------------------------------------------

TEST_F(AdminCentre, PlayersCardCountsTheRowsAndStacksThemFiftySixApart)
{
    // 0 brings up the empty notice, 1 and 3 fit in the list, and 30 overflows it.
    for (int n : { 0, 1, 3, 30 }) {
        SCOPED_TRACE(n);
        bridge.set_admin_player_rows(players(n));
        // The badge number is a bridge value of its own and is not derived from the rows, so both
        // have to be set to the same n.
        bridge.set_admin_player_count(n);
        QQuickItem* card = open_tab(0, "AdminOnlinePlayersTab");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->width(), 240);
        QQuickItem* badge = in_host("adminPlayersCount");
        QQuickItem* title = in_host("adminPlayersTitle");
        EXPECT_EQ(
            quick_test::find_item(badge, "badgeLabel")->property("text").toString(), QString::number(n));
        const QRectF b = page_test::item_rect(badge, card);
        const QRectF t = page_test::item_rect(title, card);
        // The header is as tall as the taller of the 24 px badge and the title, so a larger font
        // moves the list down and does not fail the test.
        const double header = std::max(24.0, title->implicitHeight());
        EXPECT_EQ(b.y(), 14);
        EXPECT_EQ(b.height(), 24);
        EXPECT_NEAR(b.width(), quick_test::find_item(badge, "badgeLabel")->implicitWidth() + 20, 0.5);
        EXPECT_NEAR(b.right(), 240 - 14, 0.5);
        EXPECT_EQ(t.topLeft(), QPointF(14, 14));
        // 212 is the inner width, 240 less 14 px on both sides. The title gets all of it that the
        // badge leaves: a 30 px badge gives a 182 px title.
        EXPECT_NEAR(t.width(), 212 - b.width(), 0.5);
        const QRectF list = page_test::item_rect(in_host("adminPlayersScroll"), card);
        // Top padding, header, then a 10 px gap: with a 24 px header the list starts at 48.
        EXPECT_NEAR(list.y(), 14 + header + 10, 0.5);
        EXPECT_EQ(list.x(), 14);
        EXPECT_EQ(list.width(), 212);
        EXPECT_NEAR(list.bottom(), card->height() - 14, 0.5);

        QQuickItem* empty = in_host("adminPlayersEmpty");
        EXPECT_EQ(empty != nullptr, n == 0);
        if (empty) {
            EXPECT_EQ(empty->property("text").toString(), QStringLiteral(u"ไม่มีผู้เล่นออนไลน์"));
            EXPECT_EQ(page_test::item_rect(empty, in_host("adminPlayersColumn")).topLeft(), QPointF(0, 0));
        }
        // The rows in view are made, each in its place: row i at 56 i.
        QQuickItem* scroll = in_host("adminPlayersScroll");
        EXPECT_EQ(scroll->property("count").toInt(), n);
        const QList<QQuickItem*> items = rows();
        // Rows are 50 high with 6 between them, so k rows take 56k - 6 px. A 300 px list gives
        // (300 + 6) / 56 = 5.46, rounded up to 6 rows to fill it. The minimum with n covers the
        // short lists.
        const int in_view = std::min(n, int(std::ceil((list.height() + 6) / 56)));
        // A list view may build rows beyond its visible part, so the number of items is checked as
        // a range and not as an exact value.
        ASSERT_GE(items.size(), in_view);
        ASSERT_LE(items.size(), n);
        // The order in which the items are found is not relied on. Each item's index comes from
        // its position, and the set shows afterwards whether a place in view was left without a
        // row.
        QSet<int> placed;
        for (QQuickItem* item : items) {
            const QRectF r = page_test::item_rect(item, in_host("adminPlayersColumn"));
            // Whole-number division turns the position back into an index: y = 112 gives row 2. An
            // item that is off its place then fails the exact rectangle check below.
            const int i = int(r.y()) / 56;
            placed.insert(i);
            EXPECT_EQ(r, QRectF(0, 56 * i, in_host("adminPlayersColumn")->width(), 50)) << i;
            EXPECT_EQ(item->property("steam_id").toString(), bridge.admin_player_rows()->at(i).steam_id) << i;
        }
        for (int i = 0; i < in_view; ++i)
            EXPECT_TRUE(placed.contains(i)) << i;
        // Thirty rows are taller than the list: the bar shows, the header stays.
        EXPECT_EQ(
            in_host("adminPlayersScroll")->property("contentHeight").toDouble() > list.height(), n == 30);
        // Leaves the admin page, so the next count is checked on a page that is opened again and
        // not on one already showing.
        bridge.set_page("");
    }
}

TEST_F(AdminCentre, ARowShowsItsLinesCutToOneAndAClickChoosesEvenTheChosenOne)
{
    // Repeated four times so that the name is wider than the row and has to be cut; the truncated
    // check below depends on that.
    const QString long_name = QStringLiteral(u"ชื่อยาวมากของผู้เล่นคนนี้").repeated(4);
    bridge.set_admin_player_rows({ player("76561190000000011", QStringLiteral(u"🛡️ DemoRex (คุณ)"),
                                       QStringLiteral(u"Rex · โต – · ❤ –"), true),
        player("76561190000000022", long_name, QStringLiteral(u"Utahraptor · โต 57% · ❤ 100%")) });
    ASSERT_NE(open_tab(0, "AdminOnlinePlayersTab"), nullptr);
    const QList<QQuickItem*> items = rows();
    ASSERT_EQ(items.size(), 2);
    for (QQuickItem* row : items) {
        QQuickItem* title = quick_test::find_item(row, "adminPlayerTitle");
        QQuickItem* detail = quick_test::find_item(row, "adminPlayerDetail");
        EXPECT_EQ(title->x(), 12);
        // The text starts at 12 and is 12 narrower than the row, so it runs right up to the row's
        // right edge.
        EXPECT_EQ(title->width(), row->width() - 12);
        EXPECT_EQ(detail->width(), row->width() - 12);
        EXPECT_EQ(title->property("lineCount").toInt(), 1);
        // Title and detail are centred as one block in the 50 px row. With heights of 18 and 15
        // the title sits at (50 - 33) / 2 = 8.5 and the detail directly under it at 26.5.
        EXPECT_NEAR(title->y(), (50 - title->height() - detail->height()) / 2, 0.5);
        EXPECT_NEAR(detail->y(), title->y() + title->height(), 0.5);
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 13);
        EXPECT_EQ(title->property("font").value<QFont>().weight(), 600);
        EXPECT_EQ(detail->property("font").value<QFont>().pixelSize(), 11);
        EXPECT_TRUE(near_colour(colour_of(title), QColor("#F5F1FB")));
        EXPECT_TRUE(near_colour(colour_of(detail), QColor("#BCB1CF")));
        EXPECT_EQ(row->property("radius").toDouble(), 9);
    }
    EXPECT_EQ(quick_test::find_item(items[0], "adminPlayerTitle")->property("text").toString(),
        QStringLiteral(u"🛡️ DemoRex (คุณ)"));
    EXPECT_TRUE(quick_test::find_item(items[1], "adminPlayerTitle")->property("truncated").toBool());

    // Chosen, hovered and plain looks; hovering the chosen row keeps its own.
    const auto border = [](QQuickItem* r) {
        return r->property("border").value<QObject*>()->property("color").value<QColor>();
    };
    hover(kit::centre_of(items[0]));
    // Eight-digit colours are alpha first, then red, green and blue; 2E is a faint tint of the
    // same purple that the border shows in full.
    EXPECT_TRUE(near_colour(colour_of(items[0]), QColor("#2E9B4DFF")));
    EXPECT_TRUE(near_colour(border(items[0]), QColor("#9B4DFF")));
    EXPECT_TRUE(near_colour(colour_of(items[1]), QColor("#CC241938")));
    EXPECT_TRUE(near_colour(border(items[1]), QColor("#22B48CFF")));
    hover(kit::centre_of(items[1]));
    EXPECT_TRUE(near_colour(colour_of(items[1]), QColor("#0CFFFFFF")));
    // Moves the pointer off the rows, which has to bring the plain look back.
    hover(QPoint(5, 400));
    EXPECT_TRUE(near_colour(colour_of(items[1]), QColor("#CC241938")));

    // The chosen row is clicked twice on purpose: both clicks must be reported, with no filter for
    // a row that is already chosen.
    click(items[0]);
    click(items[0]);
    click(items[1]);
    EXPECT_EQ(selections, QStringList({ "76561190000000011", "76561190000000011", "76561190000000022" }));
    // The highlight moves only with the rows program code writes.
    EXPECT_TRUE(near_colour(colour_of(items[0]), QColor("#2E9B4DFF")));
}

TEST_F(AdminCentre, RowsToNoneBringTheNoticeBackAndTheCardFollowsTheTab)
{
    bridge.set_admin_player_rows(players(3));
    ASSERT_NE(open_tab(0, "AdminOnlinePlayersTab"), nullptr);
    ASSERT_EQ(rows().size(), 3);
    bridge.set_admin_player_rows({});
    // Both conditions are in one wait, because the rows going away and the notice coming up need
    // not happen at the same moment.
    EXPECT_TRUE(wait_until([&] { return rows().isEmpty() && in_host("adminPlayersEmpty") != nullptr; }));
    bridge.set_admin_player_rows(players(1));
    EXPECT_TRUE(wait_until([&] { return rows().size() == 1 && in_host("adminPlayersEmpty") == nullptr; }));
    // The first row must take the top place that the notice had, with no space left behind for it.
    EXPECT_EQ(page_test::item_rect(rows()[0], in_host("adminPlayersColumn")).y(), 0);

    // The placeholder: 60 px under the status box, its text centred; a
    // selection swaps it for the player actions, the left card stays.
    QQuickItem* placeholder = in_host("AdminPlayerPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    // The pointer is kept to be compared after the selection. The same address then shows that the
    // card stayed in place and was not built again.
    QQuickItem* card = in_host("AdminOnlinePlayersTab");
    EXPECT_TRUE(wait_until([&] { return placeholder->height() == 60; }));
    EXPECT_EQ(placeholder->width(), in_host("adminColumn")->width());
    QQuickItem* text = in_host("adminPlaceholderText");
    EXPECT_EQ(text->property("text").toString(), QStringLiteral(u"← กดเลือกผู้เล่นทางซ้าย"));
    EXPECT_NEAR(text->x(), (placeholder->width() - text->width()) / 2, 0.5);
    // A text 16 px high sits at (60 - 16) / 2 = 22; the half pixel allows for rounding.
    EXPECT_NEAR(text->y(), (60 - text->height()) / 2, 0.5);
    EXPECT_TRUE(near_colour(colour_of(text), QColor("#BCB1CF")));
    // Whether a player is selected is a bridge flag of its own. The rows are left alone, so the
    // swap follows from this flag.
    bridge.set_admin_player_selected(true);
    EXPECT_TRUE(wait_until(
        [&] { return in_host("AdminPlayerPlaceholder") == nullptr && in_host("AdminPlayerActions"); }));
    EXPECT_EQ(in_host("AdminOnlinePlayersTab"), card);
    bridge.set_admin_player_selected(false);
    EXPECT_TRUE(wait_until([&] { return in_host("AdminPlayerPlaceholder") != nullptr; }));

    // Another tab drops the card; the chosen tab outlives the page.
    click(quick_test::find_item(in_host("adminTabs"), "tab5"));
    EXPECT_TRUE(wait_until([&] { return in_host("AdminOnlinePlayersTab") == nullptr; }));
    leave_and_return();
    EXPECT_TRUE(wait_until([&] { return in_host("AdminMyColourTab") != nullptr; }));
    EXPECT_EQ(in_host("adminTabs")->property("current_index").toInt(), 5);
}

// --- colour tab --------------------------------------------------------------

struct ColourCase
{
    const char* name;
    bool known, allowed, saving, on;
    const char16_t* label;
    bool active;
};

// Inherits the whole admin fixture and adds the parameter, so the recording lists work here as
// they do in the plain tests.
class ColourStates : public AdminCentre, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourStates, SwitchLabelDimmingAndWhatAClickSends)
{
    const ColourCase& c = GetParam();
    bridge.set_rainbow_known(c.known);
    bridge.set_rainbow_allowed(c.allowed);
    bridge.set_rainbow_saving(c.saving);
    bridge.set_rainbow_on(c.on);
    QQuickItem* card = open_tab(5, "AdminMyColourTab");
    ASSERT_NE(card, nullptr);
    QQuickItem* toggle = in_host("adminRainbowToggle");
    QQuickItem* link = in_host("adminNormalSkinButton");
    EXPECT_EQ(label_of(toggle)->property("text").toString(), QString::fromUtf16(c.label));
    EXPECT_EQ(toggle->property("kind").toString(), "gold");
    EXPECT_EQ(link->property("kind").toString(), "");
    EXPECT_EQ(toggle->opacity(), c.active ? 1.0 : 0.45);
    EXPECT_EQ(link->opacity(), 1.0);
    // Dimming is only visual. The accessible state has to say disabled as well, so that assistive
    // tools are told the same thing.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(face_of(toggle))->state().disabled, !c.active);

    // The switch is worked in two ways, by mouse and through the accessible action, and both must
    // obey the same gate.
    click(face_of(toggle));
    page_test::press_action(face_of(toggle));
    // The request carries the opposite of the current state. The state does not change in between,
    // so both tries send the same value: on gives false, false and off gives true, true. An
    // inactive switch sends nothing.
    EXPECT_EQ(toggles, c.active ? QList<bool>({ !c.on, !c.on }) : QList<bool>());
    click(face_of(link));
    page_test::press_action(face_of(link));
    // The second button does not depend on the switch's state: in all the cases both ways of
    // pressing it ask for the skin page.
    EXPECT_EQ(pages, QStringList({ "skin", "skin" }));
}

// Three cases are inactive for different reasons: state not read, save running, and switch not
// allowed. Only saving replaces the label; the others take it from the on flag, so not_offered
// still shows the switch-off wording.
INSTANTIATE_TEST_SUITE_P(States, ColourStates,
    ::testing::Values(ColourCase { "not_read", false, false, false, false, u"เปิดสีรุ้งของฉัน", false },
        ColourCase { "off", true, true, false, false, u"เปิดสีรุ้งของฉัน", true },
        ColourCase { "on", true, true, false, true, u"ปิดสีรุ้งของฉัน", true },
        ColourCase { "saving", true, true, true, true, u"กำลังบันทึก…", false },
        ColourCase { "not_offered", true, false, false, true, u"ปิดสีรุ้งของฉัน", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminCentre, ColourCardStacksItsRowsAndTheButtonsKeepTheirWidth)
{
    QQuickItem* card = open_tab(5, "AdminMyColourTab");
    ASSERT_NE(card, nullptr);
    // No status has been set yet, so this is the text that the card shows while the state is still
    // being read.
    EXPECT_EQ(
        in_host("adminColourStatus")->property("text").toString(), QStringLiteral(u"กำลังอ่านสถานะสีแอดมิน…"));
    // One short status and one long enough to wrap, so the rows below are seen to move down with
    // the text's height.
    for (const QString& status :
        { QStringLiteral(u"ปิดแล้ว"), QStringLiteral(u"อ่าน/บันทึกสถานะสีไม่ได้: เครือข่ายล่ม ").repeated(20) }) {
        bridge.set_admin_color_status(status);
        ASSERT_TRUE(page_test::next_frame(window()));
        // y follows the expected top edge: it starts at the 16 px padding and grows by a row's
        // height plus a 10 px gap. A 20 px title puts the status at 46.
        double y = 16;
        for (const char* name :
            { "adminColourTitle", "adminColourStatus", "adminColourNote", "adminColourButtons" }) {
            const QRectF r = page_test::item_rect(in_host(name), card);
            EXPECT_EQ(r.topLeft(), QPointF(16, y)) << name;
            EXPECT_EQ(r.width(), card->width() - 32) << name;
            y += r.height() + 10;
        }
        EXPECT_EQ(in_host("adminColourButtons")->height(), 36);
        // The loop adds a gap after the last row too, so that 10 is taken off again before the
        // bottom padding of 16 is added.
        EXPECT_NEAR(card->height(), y - 10 + 16, 0.5);
        for (const char* name : { "adminRainbowToggle", "adminNormalSkinButton" }) {
            QQuickItem* b = in_host(name);
            // The width follows the label, so a change of wording widens the button and does not
            // cut its text.
            EXPECT_NEAR(b->width(), label_of(b)->implicitWidth() + 30, 0.5) << name;
            EXPECT_EQ(b->height(), 36) << name;
        }
        EXPECT_NEAR(in_host("adminNormalSkinButton")->x(), in_host("adminRainbowToggle")->width() + 8, 0.5);
    }
    EXPECT_EQ(in_host("adminColourNote")->property("text").toString(),
        QStringLiteral(u"จำค่าไว้เมื่อเข้าใหม่ · เปลี่ยนเฉพาะตัวคุณ ไม่กระทบแอดมินคนอื่น"));
    EXPECT_EQ(in_host("adminColourTitle")->property("text").toString(), QStringLiteral(u"🌈 สีแอดมินของฉัน"));
}

// --- announcement tab --------------------------------------------------------

TEST_F(AdminCentre, SendIsGatedByAReadyPreviewAndEveryEditIsReported)
{
    QQuickItem* card = open_tab(1, "AdminVoiceAnnouncementTab");
    ASSERT_NE(card, nullptr);
    QQuickItem* send = in_host("announceSendButton");
    QQuickItem* preview = in_host("announcePreviewButton");
    QQuickItem* stop = in_host("announceStopButton");
    EXPECT_EQ(send->property("kind").toString(), "primary");
    EXPECT_EQ(preview->property("kind").toString(), "");
    EXPECT_EQ(stop->property("kind").toString(), "");
    EXPECT_EQ(in_host("announceVoice")->property("displayText").toString(), QStringLiteral(u"เสียงผู้หญิง"));
    EXPECT_EQ(in_host("announceStatus")->property("text").toString(), QString());

    // Dimmed: neither a click nor the default action sends.
    EXPECT_EQ(send->opacity(), 0.45);
    click(face_of(send));
    page_test::press_action(face_of(send));
    EXPECT_EQ(broadcasts, 0);
    bridge.set_announce_ready(true);
    // The opacity is read straight after the setter with no wait, so the button has to follow the
    // flag at once.
    EXPECT_EQ(send->opacity(), 1.0);
    click(face_of(send));
    page_test::press_action(face_of(send));
    // One from the click and one from the accessible action; sending does not close the gate by
    // itself.
    EXPECT_EQ(broadcasts, 2);

    // Each keystroke reports one edit; preview passes the text as typed.
    QQuickItem* field = in_host("announceField");
    click(field);
    // Key events go to the item with focus, so typing must wait until the field has it or the
    // first keys would be lost.
    ASSERT_TRUE(wait_until([&] { return field->hasActiveFocus(); }));
    for (char ch : std::string("  ab "))
        QTest::keyClick(window(), ch);
    // Five characters were typed: two spaces, a, b and a space. Spaces count as edits like any
    // other key.
    EXPECT_EQ(edits, 5);
    page_test::type_text(window(), QStringLiteral(u"ปิดเซิร์ฟ"));
    // The whole Thai text arrives as one input, so it adds one edit and not one for each
    // character.
    EXPECT_EQ(edits, 6);
    click(face_of(preview));
    click(face_of(stop));
    // The leading spaces are still there, which shows that the text is not trimmed on its way. The
    // 0 is the voice picked by default.
    EXPECT_EQ(previews, (QList<std::pair<QString, int>>({ { QStringLiteral(u"  ab ปิดเซิร์ฟ"), 0 } })));
    EXPECT_EQ(stops, 1);
    // Enter in the field starts nothing.
    click(field);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(broadcasts, 2);
}

TEST_F(AdminCentre, TheVoicePickIsReportedAndOutlivesTheCard)
{
    ASSERT_NE(open_tab(1, "AdminVoiceAnnouncementTab"), nullptr);
    QQuickItem* voice = in_host("announceVoice");
    click(voice);
    QQuickItem* male = nullptr;
    ASSERT_TRUE(wait_until([&] {
        // The open list of the combo box is searched from the window's content item, because it is
        // not looked for inside the page's host.
        for (QQuickItem* e : page_test::named_below(window()->contentItem(), "comboEntry"))
            if (e->property("text").toString() == QStringLiteral(u"เสียงผู้ชาย") && e->isVisible())
                male = e;
        // An entry with no height has not been laid out yet, and a click at its centre could miss
        // it.
        return male != nullptr && male->height() > 0;
    }));
    ASSERT_TRUE(page_test::next_frame(window()));
    click(male);
    ASSERT_TRUE(wait_until([&] { return bridge.announce_voice() == 1; }));
    // Changing the voice counts as an edit, just as typing does.
    EXPECT_EQ(edits, 1);
    click(face_of(in_host("announcePreviewButton")));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].second, 1);

    // Leaving the tab drops the card with its combo box, so the voice shown after the return has
    // to come from the bridge.
    click(quick_test::find_item(in_host("adminTabs"), "tab0"));
    ASSERT_TRUE(wait_until([&] { return in_host("AdminVoiceAnnouncementTab") == nullptr; }));
    click(quick_test::find_item(in_host("adminTabs"), "tab1"));
    ASSERT_TRUE(wait_until([&] { return in_host("announceVoice") != nullptr; }));
    EXPECT_EQ(in_host("announceVoice")->property("displayText").toString(), QStringLiteral(u"เสียงผู้ชาย"));
    EXPECT_EQ(in_host("announceField")->property("text").toString(), QString());
    // The other direction: a value written to the bridge must show in the combo box without
    // opening the card again.
    bridge.set_announce_voice(0);
    EXPECT_EQ(in_host("announceVoice")->property("displayText").toString(), QStringLiteral(u"เสียงผู้หญิง"));
}

TEST_F(AdminCentre, AnnouncementRowsStackAndTheControlRowStaysOneLine)
{
    // The wide and the narrow page share the same expectations, so the controls have to stay in
    // one row at both widths.
    for (int page_width : { 1280, 900 }) {
        SCOPED_TRACE(page_width);
        resize(page_width, 800);
        // Set before the card opens, so the card is first laid out with a status line that already
        // holds text.
        bridge.set_announce_status(QStringLiteral(u"พร้อมส่ง · 2.5 วินาที"));
        QQuickItem* card = open_tab(1, "AdminVoiceAnnouncementTab");
        ASSERT_NE(card, nullptr);
        for (const QString& status :
            { QStringLiteral(u"พร้อมส่ง · 2.5 วินาที"), QStringLiteral(u"ข้อผิดพลาดยาว ").repeated(40) }) {
            bridge.set_announce_status(status);
            ASSERT_TRUE(page_test::next_frame(window()));
            double y = 16;
            for (const char* name :
                { "announceTitle", "announceField", "announceControls", "announceStatus", "announceNote" }) {
                const QRectF r = page_test::item_rect(in_host(name), card);
                EXPECT_EQ(r.topLeft(), QPointF(16, y)) << name;
                EXPECT_EQ(r.width(), card->width() - 32) << name;
                y += r.height() + 10;
            }
            EXPECT_NEAR(card->height(), y - 10 + 16, 0.5);
            EXPECT_GE(in_host("announceField")->height(), 32);
            EXPECT_EQ(in_host("announceControls")->height(), 36);
            QQuickItem* voice = in_host("announceVoice");
            EXPECT_GE(voice->width(), 160);
            EXPECT_EQ(voice->height(), 36);
            // x follows the expected left edge along the row: with a 160 px voice box the first
            // button is at 168, and the next one 8 px after its end.
            double x = voice->width() + 8;
            for (const char* name : { "announcePreviewButton", "announceSendButton", "announceStopButton" }) {
                QQuickItem* b = in_host(name);
                EXPECT_NEAR(b->x(), x, 0.5) << name;
                // A button that wrapped to a second line would have a y above 0.
                EXPECT_EQ(b->y(), 0) << name;
                EXPECT_NEAR(b->width(), label_of(b)->implicitWidth() + 30, 0.5) << name;
                x += b->width() + 8;
            }
        }
        bridge.set_page("");
    }
}

// --- team tab ------------------------------------------------------------------

struct TeamCase
{
    const char* name;
    bool manage;
    bool with_status;
};

class TeamStates : public AdminCentre, public ::testing::WithParamInterface<TeamCase>
{
};

TEST_P(TeamStates, RowsNoticeFormAndStatusLineStackTenApart)
{
    const TeamCase& c = GetParam();
    bridge.set_admin_team_rows(kTeam);
    bridge.set_admin_can_manage(c.manage);
    // Without this call the status stays empty, and the card must then leave the line out
    // altogether, not keep an empty row.
    if (c.with_status)
        bridge.set_admin_status(QStringLiteral(u"❌ เลือกผู้เล่น หรือใส่ SteamID64 (ตัวเลข 17 หลัก)"));
    QQuickItem* card = open_tab(4, "AdminTeamTab");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(quick_test::find_item(in_host("adminTeamCount"), "badgeLabel")->property("text").toString(),
        QStringLiteral(u"3 คน"));
    EXPECT_TRUE(near_colour(in_host("adminTeamCount")->property("tint").value<QColor>(), QColor("#F2A93B")));
    // The notice and the add form exclude each other: a viewer who cannot manage gets the notice,
    // a manager gets the form.
    EXPECT_EQ(in_host("AdminOwnerOnlyNotice") != nullptr, !c.manage);
    EXPECT_EQ(in_host("AdminAddForm") != nullptr, c.manage);
    EXPECT_EQ(in_host("AdminTeamStatusLine") != nullptr, c.with_status);

    // The parts are gathered in their expected order from top to bottom. The notice comes before
    // the rows, the form and the status line after them, so one loop can check the whole stack for
    // all four cases.
    QList<QQuickItem*> parts { in_host("adminTeamHeader") };
    if (!c.manage)
        parts << in_host("AdminOwnerOnlyNotice");
    const QList<QQuickItem*> rows = page_test::named_below(card, "AdminTeamItem");
    ASSERT_EQ(rows.size(), 3);
    parts << rows;
    if (c.manage)
        parts << in_host("AdminAddForm");
    if (c.with_status)
        parts << in_host("AdminTeamStatusLine");
    double y = 16;
    for (QQuickItem* part : parts) {
        const QRectF r = page_test::item_rect(part, card);
        EXPECT_EQ(r.topLeft(), QPointF(16, y)) << part->objectName().toStdString();
        EXPECT_EQ(r.width(), card->width() - 32) << part->objectName().toStdString();
        y += r.height() + 10;
    }
    EXPECT_NEAR(card->height(), y - 10 + 16, 0.5);
    EXPECT_EQ(in_host("adminTeamHeader")->height(), 24);

    // The owner's row never has a remove button; the others have one for a manager.
    const char16_t* names[] = { u"👑 Morkalin Owner", u"🛡️ Ptera Pat", u"🛡️ Steam …0033" };
    const bool online[] = { true, false, true };
    for (int i = 0; i < 3; ++i) {
        QQuickItem* row = rows[i];
        EXPECT_EQ(row->height(), 44) << i;
        QQuickItem* name = quick_test::find_item(row, "adminTeamName");
        EXPECT_EQ(name->property("text").toString(), QString::fromUtf16(names[i])) << i;
        EXPECT_EQ(quick_test::find_item(row, "adminTeamDetail")->property("text").toString(), kTeam[i].line);
        QQuickItem* dot = quick_test::find_item(row, "adminTeamDot");
        // The 8 px dot is centred in the 44 px row: (44 - 8) / 2 = 18.
        EXPECT_EQ(page_test::item_rect(dot, row), QRectF(12, 18, 8, 8));
        EXPECT_TRUE(near_colour(colour_of(dot), QColor(online[i] ? "#3DDC84" : "#30FFFFFF"))) << i;
        QQuickItem* remove = quick_test::find_item(row, "AdminRemoveButton");
        // Index 0 is the owner, who keeps no button even when the viewer can manage the team.
        const bool removable = c.manage && i > 0;
        ASSERT_EQ(remove != nullptr, removable) << i;
        QQuickItem* texts = quick_test::find_item(row, "adminTeamTexts");
        // The texts start after the dot: 12 + 8 + a gap of 10.
        EXPECT_EQ(texts->x(), 30);
        EXPECT_NEAR(texts->y(), (44 - texts->height()) / 2, 0.5);
        if (removable) {
            const QRectF b = page_test::item_rect(remove, row);
            EXPECT_NEAR(b.width(), label_of(remove)->implicitWidth() + 20, 0.5);
            EXPECT_EQ(b.height(), 28);
            EXPECT_EQ(b.y(), 8);
            EXPECT_NEAR(b.right(), row->width() - 8, 0.5);
            // The texts stop 10 px before the button. In a 400 px row with an 80 px button, the
            // button starts at 312 and the texts are 312 - 10 - 30 = 272 wide.
            EXPECT_NEAR(texts->width(), b.x() - 10 - 30, 0.5);
            EXPECT_EQ(remove->property("kind").toString(), "danger");
            EXPECT_EQ(label_of(remove)->property("text").toString(), QStringLiteral(u"ลบแอดมิน"));
        } else {
            // With no button the texts run to 8 px before the row's right edge, 362 in a 400 px
            // row.
            EXPECT_NEAR(texts->width(), row->width() - 30 - 8, 0.5);
        }
    }
    if (c.manage) {
        click(face_of(quick_test::find_item(rows[1], "AdminRemoveButton")));
        page_test::press_action(face_of(quick_test::find_item(rows[2], "AdminRemoveButton")));
        // The reported name is the plain one from the data, without the shield that the row shows.
        // One removal comes from a click, the other from the accessible action.
        EXPECT_EQ(removals,
            QStringList({ QStringLiteral(u"76561190000000044/Ptera Pat"),
                QStringLiteral(u"76561190000000033/Steam …0033") }));
    }
}

// All four combinations of the two flags, so the status line is checked both after the form and
// after the rows alone.
INSTANTIATE_TEST_SUITE_P(States, TeamStates,
    ::testing::Values(TeamCase { "looker", false, false }, TeamCase { "manager", true, false },
        TeamCase { "manager_with_status", true, true }, TeamCase { "looker_with_status", false, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminCentre, AddFormPassesPickAndTypedTextThenEmptiesTheField)
{
    // The first entry is the prompt itself, so index 0 means that no player is picked and the real
    // players start at 1.
    bridge.set_online_player_names({ TextRow { QStringLiteral(u"— เลือกผู้เล่นที่ออนไลน์ —") },
        TextRow { QStringLiteral(u"DemoRex · Tyrannosaurus") } });
    bridge.set_admin_can_manage(true);
    ASSERT_NE(open_tab(4, "AdminAddForm"), nullptr);
    QQuickItem* form = in_host("AdminAddForm");
    QQuickItem* picker = in_host("adminAddPicker");
    QQuickItem* field = in_host("adminAddField");
    QQuickItem* add = in_host("adminAddButton");
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
    EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral(u"หรือ SteamID64"));
    EXPECT_EQ(add->property("kind").toString(), "gold");
    EXPECT_EQ(label_of(add)->property("text").toString(), QStringLiteral(u"➕ เพิ่มแอดมิน"));
    EXPECT_EQ(field->width(), 170);
    EXPECT_NEAR(add->width(), label_of(add)->implicitWidth() + 30, 0.5);
    // The picker takes what the 170 px field, the button and two 8 px gaps leave, but at least
    // 160. A 600 px form with a 120 px button gives 600 - 16 - 170 - 120 = 294.
    EXPECT_NEAR(picker->width(), std::max(160.0, form->width() - 16 - 170 - add->width()), 0.5);
    EXPECT_NEAR(field->x(), picker->width() + 8, 0.5);
    EXPECT_NEAR(add->x() + add->width(), form->width(), 0.5);
    EXPECT_EQ(form->height(), 36);

    // Pressed with nothing picked or typed: the form still reports it, as 0 and an empty text, and
    // does no checking of its own.
    click(face_of(add));
    picker->setProperty("currentIndex", 1);
    field->setProperty("text", QStringLiteral("  76561190000000099 "));
    page_test::press_action(face_of(add));
    // The spaces around the typed id arrive unchanged, so whoever handles the request gets the raw
    // text.
    EXPECT_EQ(adds,
        (QList<std::pair<int, QString>>(
            { { 0, QString() }, { 1, QStringLiteral("  76561190000000099 ") } })));
    EXPECT_EQ(field->property("text").toString(), QString());
    // Only the text is cleared after adding; the picked entry stays as it was.
    EXPECT_EQ(picker->property("currentIndex").toInt(), 1);

    // The status line's colour follows the failure flag.
    bridge.set_admin_status(QStringLiteral(u"⏳ กำลังบันทึก…"));
    ASSERT_TRUE(wait_until([&] { return in_host("AdminTeamStatusLine") != nullptr; }));
    EXPECT_TRUE(near_colour(colour_of(in_host("AdminTeamStatusLine")), QColor("#3DDC84")));
    // Only the flag changes here, not the text, so the existing line must change its colour in
    // place.
    bridge.set_admin_status_bad(true);
    EXPECT_TRUE(near_colour(colour_of(in_host("AdminTeamStatusLine")), QColor("#FF5A64")));
    // An empty status removes the line itself, so it no longer takes up space in the card.
    bridge.set_admin_status(QString());
    EXPECT_TRUE(wait_until([&] { return in_host("AdminTeamStatusLine") == nullptr; }));
}

// --- service texts show as they are -------------------------------------------

struct AdminPlainCase
{
    const char* item;
    int tab;
    void (*set)(AppBridge&, const QString&);
};

class AdminPlainTexts : public AdminCentre, public ::testing::WithParamInterface<AdminPlainCase>
{
};

TEST_P(AdminPlainTexts, MarkupShowsLiterally)
{
    const AdminPlainCase& c = GetParam();
    // A tag, an image and an entity: read as rich text, the tags would vanish and the entity would
    // shrink to a single character, so the shown text would differ from the input.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    // Written before the page opens, so the item is created with this text already in place.
    c.set(bridge, markup);
    bridge.set_admin_tab(c.tab);
    ASSERT_NE(open("admin", "AdminPageHost"), nullptr);
    ASSERT_TRUE(wait_until([&] { return in_host(c.item) != nullptr; })) << c.item;
    QQuickItem* text = in_host(c.item);
    EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */) << c.item;
    // The format alone would not show a text that was changed or escaped on its way, so the string
    // is compared as well.
    EXPECT_EQ(text->property("text").toString(), markup) << c.item;
}

// The player cases put the markup in one field of a single row and a short text in the other, so
// title and detail are checked separately.
INSTANTIATE_TEST_SUITE_P(Cases, AdminPlainTexts,
    ::testing::Values(
        AdminPlainCase { "adminPlayerTitle", 0,
            [](AppBridge& b, const QString& s) { b.set_admin_player_rows({ player("1", s, "d") }); } },
        AdminPlainCase { "adminPlayerDetail", 0,
            [](AppBridge& b, const QString& s) { b.set_admin_player_rows({ player("1", "t", s) }); } },
        AdminPlainCase {
            "adminColourStatus", 5, [](AppBridge& b, const QString& s) { b.set_admin_color_status(s); } },
        AdminPlainCase {
            "announceStatus", 1, [](AppBridge& b, const QString& s) { b.set_announce_status(s); } }),
    [](const auto& info) { return std::string(info.param.item); });
