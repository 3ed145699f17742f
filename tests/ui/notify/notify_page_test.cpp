// The notifications page in the signed-in main window at 1280 x 800, with the
// shell's own state behind the bridge (quiet devices and service): the topic
// switches and what they store, the empty note, the test button and the list
// of recent notifications.
#include "../../unit/shell/shell_test_support.h"
#include "../pages/page_fixture.h"

#include "app/app.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTime>
#include <QtQml/qqmlextensionplugin.h>

// Runs the notifications page with real clicks and checks both what is drawn and what the shell
// stored. A click on a topic travels from its row through the bridge to the shell's handler and on
// into ui-prefs.json, while notify_user() and the test button add lines that come back as rows of
// the recent list. The fixture signs in and waits for the layout, and each test then opens the
// page itself. Items are looked up by name and measured in pixels, so the tests depend on the
// names and sizes in the QML. A parameterised suite at the end puts both lists through one scroll
// bar check.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;

namespace {

// Takes the place of the desktop's notifier and keeps each call as one "title|body" string, so a
// test can compare the whole history with a single list.
class CountingNotifier final : public DesktopNotifier
{
public:
    void show(const QString& title, const QString& body) override { shown << title + "|" + body; }
    QStringList shown;
};

class NotifyPage : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so without this
        // check the shell would be built on a bridge and window that may not be ready.
        if (HasFatalFailure())
            return;
        state = app_state_init(bridge, window(), notifier, secrets,
            [](AppState&) { return quiet_services(); }, { "morkalin-voice" });
        bridge.set_signed_in(true);
        // Signing in changes the layout, and geometry read too early would be that of a window
        // still settling. The page area ends at 1040 of the 1280 px.
        ASSERT_TRUE(wait_until([&] { return area()->width() == 1040; }));
    }
    void TearDown() override
    {
        // The page is cleared while the shell state behind it still exists. The state is then
        // released while the bridge, window, notifier and secrets it was given are still alive.
        bridge.set_page("");
        state.reset();
    }
    // The page shown and laid out.
    QQuickItem* open(const char* page)
    {
        QQuickItem* shown = Pages::open(page);
        // One more frame after the base open() lets the layout finish, so that the positions and
        // sizes the tests read are final.
        EXPECT_TRUE(next_frame(window()));
        return shown;
    }
    QList<QQuickItem*> topic_rows() const
    {
        return named_below(below("notifyTopicList"), "NotificationTopicRow");
    }
    QQuickItem* topic_row(const QString& label) const
    {
        // Compares the whole label, emoji included, and gives null when no row carries it.
        for (QQuickItem* row : topic_rows()) {
            if (row->property("text").toString() == label)
                return row;
        }
        return nullptr;
    }
    QList<QQuickItem*> recent_rows() const
    {
        return named_below(below("notifyRecentCard"), "NotificationRow");
    }
    bool saved_on(const char* key) const
    {
        // Reads the file again on each call, so it checks what was written and not what the bridge
        // remembers. A missing "notify" object or a missing key counts as on, so only a stored
        // false gives false.
        const QJsonObject o = QJsonDocument::fromJson(dir.read("ui-prefs.json")).object();
        return o.value("notify").toObject().value(key).toBool(true);
    }

    // Members are destroyed in reverse order, so the state, declared last, goes before the
    // directory and the fakes even when TearDown() has not released it.
    ConfigDirFixture dir;
    CountingNotifier notifier;
    MemorySecretStore secrets;
    std::unique_ptr<AppState> state;
};

} // namespace

TEST_F(NotifyPage, FourteenTopicRowsInOrderWithTheirSwitches)
{
    open("notify");
    const QList<QQuickItem*> rows = topic_rows();
    const auto& categories = notify_categories();
    // Fatal, because the loop below indexes rows 0 to 13.
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(
        shown_text(rows.first()), "🪟 แจ้งเตือนของเดสก์ท็อป");
    EXPECT_EQ(shown_text(rows.last()), "👥 คำขอเป็นเพื่อน");
    double y = 0;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* row = rows[i];
        EXPECT_EQ(shown_text(row), QString::fromUtf8(categories[i].label));
        EXPECT_EQ(row->property("topic_key").toString(), categories[i].key);
        EXPECT_EQ(row->height(), 30);
        // Each row takes 30 px and a gap of 2, so row i starts at 32 * i: row 13 starts at 416 and
        // ends at 446.
        EXPECT_NEAR(row->y(), y, 0.5);
        y += 32;
        const double w = row->width();
        EXPECT_EQ(w, below("notifyTopicList")->width());
        // The label leaves 50 px free at the right, and the switch takes the last 40 of them.
        EXPECT_EQ(quick_test::find_item(row, "label")->width(), w - 50);
        EXPECT_EQ(item_rect(quick_test::find_item(row, "switchBox"), row), QRectF(w - 40, 0, 40, 30));
    }
    // After the loop y is 14 * 32 = 448, which counts a gap after the last row; without that gap
    // the height is 446.
    EXPECT_EQ(y - 2, 446); // fourteen rows, 2 px apart
    QQuickItem* column = quick_test::find_item(below("notifyTopicList"), "rowColumn");
    EXPECT_EQ(column->height(), 446);

    // Knob and track of a row that is on, then off.
    QQuickItem* row = rows[1];
    QQuickItem* knob = quick_test::find_item(row, "knob");
    QQuickItem* track = quick_test::find_item(row, "track");
    EXPECT_TRUE(row->property("checked").toBool());
    // In a 40 px wide switch, a 16 px knob at 21 ends at 37 and leaves 3 px at the right, the
    // mirror of its place at x 3 when off.
    EXPECT_EQ(knob->x(), 21);
    EXPECT_EQ(knob->y(), 3);
    EXPECT_EQ(knob->size(), QSizeF(16, 16));
    EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(track), QColor("#9B4DFF")); }));
    click(kit::centre_of(row));
    EXPECT_TRUE(wait_until([&] { return knob->x() == 3; }));
    EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(track), QColor("#22FFFFFF")); }));
}

TEST_F(NotifyPage, ARowClickStoresTheTopicAndTheStoredStateShowsAgain)
{
    QList<std::pair<QString, bool>> calls;
    // Recorded before the shell's own handler runs.
    const auto handler = shell_handlers(*state).notify_setting.fn;
    // The wrapper passes each call on to the shell's handler, so the topic is still stored and the
    // row still changes. Without that call the checks on the file below would fail.
    bridge.on_notify_setting([&, handler](const QString& key, bool on) {
        calls << std::pair(key, on);
        handler(key, on);
    });
    open("notify");
    const QString stash = "🔄 นับถอยหลังเก็บตัว / สลับตัวบนเกม";
    click(kit::centre_of(topic_row(stash)));
    ASSERT_EQ(calls.size(), 1);
    // Nothing is stored for this topic yet and an unstored topic is on, so the first click has to
    // report false.
    EXPECT_EQ(calls[0], std::pair(QString("stash"), false));
    EXPECT_FALSE(saved_on("stash"));
    EXPECT_FALSE(topic_row(stash)->property("checked").toBool());
    click(kit::centre_of(topic_row(stash)));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1], std::pair(QString("stash"), true));
    EXPECT_TRUE(saved_on("stash"));
    click(kit::centre_of(topic_row(stash)));
    EXPECT_FALSE(saved_on("stash"));

    // Going to another page and back makes the page show the stored state again. The row is looked
    // up anew each time, since a pointer from before may belong to a page that has gone.
    open("home");
    open("notify");
    ASSERT_NE(topic_row(stash), nullptr);
    EXPECT_FALSE(topic_row(stash)->property("checked").toBool());
    EXPECT_TRUE(topic_row("👥 คำขอเป็นเพื่อน")->property("checked").toBool());
}

TEST_F(NotifyPage, EmptyNoteIsACentredGroup)
{
    open("notify");
    QQuickItem* note = below("NotificationsEmptyNote");
    ASSERT_NE(note, nullptr);
    QQuickItem* icon = below("emptyIcon");
    QQuickItem* title = below("emptyTitle");
    QQuickItem* hint = below("emptyHint");
    EXPECT_EQ(shown_text(icon), "🔕");
    EXPECT_EQ(icon->property("font").value<QFont>().pixelSize(), 40);
    EXPECT_NEAR(icon->opacity(), 0.7, 1e-6);
    EXPECT_EQ(shown_text(title), "ยังไม่มีแจ้งเตือน");
    EXPECT_EQ(shown_text(hint), "เข้าเกมแล้วเมื่อเลือด อาหาร น้ำต่ำ หรือเข้าวงโซน จะมาขึ้นที่นี่");
    // The group is centred when the space above the icon equals the space below the hint; 1 px is
    // allowed for rounding.
    const double top = item_rect(icon, note).y();
    const double bottom = note->height() - (item_rect(hint, note).y() + hint->height());
    EXPECT_NEAR(top, bottom, 1);
    EXPECT_NEAR(item_rect(title, note).y(), top + icon->height() + 6, 0.5);
    EXPECT_NEAR(item_rect(hint, note).y(), item_rect(title, note).y() + title->height() + 6, 0.5);
    for (QQuickItem* t : { icon, title, hint })
        EXPECT_EQ(t->width(), note->width());
}

TEST_F(NotifyPage, TestButtonWithEveryTopicOffAddsTheTestRow)
{
    // This turns "toast" off as well, the topic that decides about the desktop notification. The
    // test button must add its row all the same.
    for (const auto& c : notify_categories())
        bridge.notify_setting(c.key, false);
    open("notify");
    ASSERT_NE(below("NotificationsEmptyNote"), nullptr);
    const QString now = QTime::currentTime().toString("HH:mm");
    click(kit::centre_of(below("notifyTestButton")));
    ASSERT_TRUE(next_frame(window()));
    EXPECT_EQ(below("NotificationsEmptyNote"), nullptr);
    const QList<QQuickItem*> rows = recent_rows();
    ASSERT_EQ(rows.size(), 1);
    QQuickItem* row = rows[0];
    QQuickItem* list = below("RecentNotificationsList");
    EXPECT_EQ(row->height(), 42);
    EXPECT_EQ(row->width(), list->width());
    EXPECT_EQ(item_rect(row, list).topLeft(), QPointF(0, 0));
    QQuickItem* message = quick_test::find_item(row, "messageText");
    EXPECT_EQ(shown_text(message), "ทดสอบแจ้งเตือน — ถ้าเห็นข้อความนี้ แปลว่าใช้ได้แล้ว");
    // The pill covers x 10 to 60, a gap of 10 follows, and the message runs from 70 to 10 px
    // before the row's right edge. Vertically 10 + 22 + 10 makes the row's 42.
    EXPECT_EQ(item_rect(message, row), QRectF(70, 10, row->width() - 80, 22));
    QQuickItem* pill = quick_test::find_item(row, "timePill");
    EXPECT_EQ(item_rect(pill, row), QRectF(10, 10, 50, 22));
    const QString time = shown_text(quick_test::find_item(row, "timeText"));
    // The minute may turn between reading the clock and the click: with now at 10:59 the row can
    // say 11:00, so the time read afterwards is accepted too.
    EXPECT_TRUE(time == now || time == QTime::currentTime().toString("HH:mm")) << time.toStdString();
    // The toast topic was off: no desktop notification, the in-app toast shows.
    EXPECT_TRUE(notifier.shown.isEmpty());
    ASSERT_EQ(bridge.toast_rows()->rows().size(), 1);
    EXPECT_TRUE(bridge.toast_rows()->at(0).text.contains("ทดสอบแจ้งเตือน"));

    // With the toast topic on, the desktop notification goes out too.
    bridge.notify_setting("toast", true);
    click(kit::centre_of(below("notifyTestButton")));
    // One entry in all, which also shows that the first click, made with the topic off, sent
    // nothing.
    EXPECT_EQ(notifier.shown, QStringList { "ทดสอบแจ้งเตือน|ถ้าเห็นข้อความนี้ แปลว่าใช้ได้แล้ว" });
    EXPECT_EQ(recent_rows().size(), 2);
}

TEST_F(NotifyPage, ThirtyRowsNewestFirstAndTheListKeepsItsRowsAndOffset)
{
    open("notify");
    const QString filler = QString("ข้อความยาว ๆ ที่ตัดขึ้นบรรทัดใหม่ ").repeated(8);
    // 31 notifications are one more than the list keeps, so number 1 drops out and the rows run
    // from 31 down to 2.
    for (int i = 1; i <= 31; ++i)
        notify_user(*state, "test", QString::number(i), filler, true);
    ASSERT_TRUE(next_frame(window()));
    QList<QQuickItem*> rows = recent_rows();
    ASSERT_EQ(rows.size(), 30);
    EXPECT_TRUE(shown_text(quick_test::find_item(rows.first(), "messageText")).startsWith("31 — "));
    EXPECT_TRUE(shown_text(quick_test::find_item(rows.last(), "messageText")).startsWith("2 — "));
    double y = 0;
    for (QQuickItem* row : rows) {
        QQuickItem* message = quick_test::find_item(row, "messageText");
        EXPECT_FALSE(message->property("truncated").toBool()); // every line of it shows
        // A row is as high as its message, at least 22, plus 10 px above and below, so a message
        // on one line gives 42.
        EXPECT_NEAR(row->height(), std::max(22.0, message->implicitHeight()) + 20, 0.5);
        EXPECT_NEAR(row->y(), y, 0.5);
        y += row->height() + 6;
    }
    EXPECT_GT(rows[0]->height(), 42); // the long messages wrap

    // Scrolled down, a new notification keeps the list, its rows and the offset.
    QQuickItem* list = below("RecentNotificationsList");
    // The furthest offset is the content height less the list's height; it must exceed 200 for the
    // offset set next to be one the list can hold.
    ASSERT_GT(list->property("contentHeight").toDouble(), list->height() + 200);
    list->setProperty("contentY", 200.0);
    // A QPointer turns null when its item is destroyed, so a rebuilt list or row can't pass for
    // the old one.
    QPointer<QQuickItem> kept_list = list, kept_row = rows[3];
    notify_user(*state, "test", "32", filler, true);
    ASSERT_TRUE(next_frame(window()));
    ASSERT_TRUE(kept_list && kept_row);
    EXPECT_EQ(below("RecentNotificationsList"), list);
    // The same item is still fourth although a new line came in at the top, so the items stay in
    // place and the texts move down through them.
    EXPECT_EQ(recent_rows().value(3), kept_row.data());
    EXPECT_EQ(list->property("contentY").toDouble(), 200.0);
    EXPECT_TRUE(shown_text(quick_test::find_item(recent_rows().first(), "messageText")).startsWith("32 — "));
}

// At the narrowest window the longest message a notification holds shows
// whole, on as many lines as it needs, and its row grows with it.
TEST_F(NotifyPage, TheLongestMessageShowsWholeAtTheNarrowestWindow)
{
    resize(1100, 800);
    open("notify");
    // The longest announcement the service takes, under its title.
    const QString title = QStringLiteral("📣 ประกาศจากแอดมิน");
    // The phrase has 19 characters, so 30 repeats give 570, enough to cut exactly 300 from.
    const QString body = QString("ประกาศยาวจากแอดมิน ").repeated(30).left(300);
    notify_user(*state, "announcement", title, body, true);
    ASSERT_TRUE(next_frame(window()));
    QList<QQuickItem*> rows = recent_rows();
    ASSERT_EQ(rows.size(), 1);
    QQuickItem* message = quick_test::find_item(rows[0], "messageText");
    EXPECT_EQ(shown_text(message), title + QStringLiteral(" — ") + body);
    EXPECT_FALSE(message->property("truncated").toBool());
    EXPECT_GT(message->property("lineCount").toInt(), 3);
    EXPECT_NEAR(rows[0]->height(), message->implicitHeight() + 20, 0.5);
    EXPECT_GE(message->height(), message->implicitHeight() - 0.5);
}

// Topic labels and notification lines carry service and player texts.
TEST_F(NotifyPage, OutsideTextsArePlain)
{
    const QString markup = "<b>x</b>&amp;<img src=\"a.png\">";
    bridge.set_notify_topic_rows({ NotifyTopicRow { "toast", markup, true } });
    bridge.set_notification_rows({ NotificationEntry { markup, markup, "", false } });
    open("notify");
    // The text property returns the source string whatever the format, so this finds the items
    // even if they were to render the markup; the format check below is what proves they don't.
    const QList<QQuickItem*> texts = items_below(host(),
        [&](QQuickItem* i) { return i->inherits("QQuickText") && i->property("text").toString() == markup; });
    EXPECT_EQ(texts.size(), 3); // the topic label, the time and the message
    for (QQuickItem* t : texts)
        EXPECT_EQ(t->property("textFormat").toInt(), 0) << t->objectName().toStdString(); // Text.PlainText
}

// At the window's smallest size the lists scroll, and each bar has a lane of
// its own beside the rows: no row (the topics' switches included) lies under it.
struct LaneCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* list;
    const char* row;
};

class NotifyLanes : public NotifyPage, public ::testing::WithParamInterface<LaneCase>
{
};

TEST_P(NotifyLanes, NoRowLiesUnderTheScrollBar)
{
    const LaneCase& c = GetParam();
    resize(1100, 700);
    open("notify");
    const QString filler = QString("ข้อความยาว ๆ ที่ตัดขึ้นบรรทัดใหม่ ").repeated(8);
    for (int i = 1; i <= 30; ++i)
        notify_user(*state, "test", QString::number(i), filler, true);
    ASSERT_TRUE(next_frame(window()));
    QQuickItem* list = below(c.list);
    ASSERT_TRUE(list);
    QQuickItem* bar = quick_test::find_item(list, "verticalBar");
    ASSERT_TRUE(bar);
    const QList<QQuickItem*> rows = named_below(list, c.row);
    ASSERT_FALSE(rows.isEmpty());
    // The lane's left edge is only right once the bar has its full 14 px, so the measuring waits
    // for that.
    ASSERT_TRUE(wait_until([&] { return bar->isVisible() && bar->width() == 14; }));
    // Bar and rows are both measured in window coordinates, because the rows lie in the list's
    // scrolling content and have another parent than the bar.
    const QRectF lane = item_rect(bar, window()->contentItem());
    EXPECT_EQ(lane.right(), item_rect(list, window()->contentItem()).right());
    int under = 0;
    // Adds one for each row that passes the lane's left edge; a row that ends exactly on it does
    // not count.
    for (QQuickItem* row : rows)
        under += item_rect(row, window()->contentItem()).right() > lane.left();
    EXPECT_EQ(under, 0) << "of " << rows.size() << " rows reach past x " << lane.left();
    // The rows fill the rest: as wide as the list less the lane.
    EXPECT_EQ(rows.first()->width(), list->width() - 14);
}

INSTANTIATE_TEST_SUITE_P(Lists, NotifyLanes,
    ::testing::Values(LaneCase { "topics", "notifyTopicList", "NotificationTopicRow" },
        LaneCase { "recent", "RecentNotificationsList", "NotificationRow" }),
    [](const auto& info) { return std::string(info.param.name); });
