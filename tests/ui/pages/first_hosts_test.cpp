// The app frame's page slots and the home and notifications hosts in
// the signed-in main window: which host each page id builds, that the shown
// page keeps its own state until it is left, and the slots of each host.
#include "page_fixture.h"

#include <QPointer>

#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// Drives the signed-in main window through the bridge and reads the result back from the QML item
// tree by object name. A test sets bridge values, opens a page with open(), then counts or
// measures items; below() searches the host of that moment, because leaving a page replaces its
// host. Tests that need settled positions render one more frame first, and those about destruction
// wait on a QPointer. The parameterised fixtures run one body over page ids, window sizes or page
// states. The imports pull in the statically linked QML plugins, which the linker could otherwise
// drop.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;

namespace {

struct SlotCase
{
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters,
    // digits and underscores. The raw id goes in page, which may be empty or hold a space: "home "
    // runs as trailing_space.
    const char* name;
    const char* page;
    const char* host; // null: the page area stays empty
};

class PageSlots : public Pages, public ::testing::WithParamInterface<SlotCase>
{
};

// The item's rectangle relative to another item.
QRectF rect_in(QQuickItem* item, QQuickItem* ref)
{
    return QRectF(item->mapToItem(ref, QPointF(0, 0)), item->size());
}

} // namespace

TEST_P(PageSlots, EachIdBuildsExactlyItsHost)
{
    const SlotCase& c = GetParam();
    bridge.set_page(QString::fromUtf8(c.page));
    if (!c.host) {
        // The count is needed beside host(), which gives null for no host and for two alike. By
        // host() alone, two hosts at once would look like an empty area.
        EXPECT_EQ(host_count(), 0);
    } else {
        EXPECT_EQ(host_count(), 1);
        ASSERT_NE(host(), nullptr);
        EXPECT_EQ(host()->objectName(), c.host);
        // 1280 - 240 = 1040 and 800 - 104 = 696: the host fills the page area from corner to
        // corner.
        EXPECT_EQ(rect_in(host(), area()), QRectF(0, 0, 1040, 696));
    }
    EXPECT_EQ(item("topStatusBar")->height(), 70);
    EXPECT_EQ(area()->y(), 70);
}

// Ids match as whole strings, case and spaces included: "Home", "home " and "voices" build nothing
// although "home" and "voice" do. "admin" stays empty here because the admin flag is not set.
INSTANTIATE_TEST_SUITE_P(Cases, PageSlots,
    ::testing::Values(SlotCase { "home", "home", "HomePageHost" },
        SlotCase { "dino", "dino", "ServerPageHost" }, SlotCase { "map", "map", "MapPageHost" },
        SlotCase { "voice", "voice", "VoicePageHost" }, SlotCase { "skin", "skin", "SkinEditorPage" },
        SlotCase { "shop", "shop", "ShopPageHost" }, SlotCase { "bag", "bag", "BagPageHost" },
        SlotCase { "notify", "notify", "NotificationsPageHost" },
        SlotCase { "settings", "settings", "SettingsPageHost" }, SlotCase { "help", "help", "HelpPageHost" },
        SlotCase { "capital", "Home", nullptr }, SlotCase { "trailing_space", "home ", nullptr },
        SlotCase { "empty", "", nullptr }, SlotCase { "longer", "voices", nullptr },
        SlotCase { "admin_not_staff", "admin", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

// The admin slot depends on the page id and on the flag. Flipping the flag while the id stays
// "admin" builds and destroys the host in place, and no navigation request may come of it.
TEST_F(Pages, AdminSlotFollowsTheAdminFlagWithoutNavigating)
{
    QStringList navigated;
    bridge.on_navigate([&](const QString& p) { navigated << p; });
    open("admin");
    EXPECT_EQ(host_count(), 0);
    bridge.set_is_admin(true);
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(host()->objectName(), "AdminPageHost");
    // The slot can let go of the host before the item is really destroyed. The count drops at
    // once, while the QPointer turns null at the destruction itself, which the wait below looks
    // for.
    QPointer<QQuickItem> admin = host();
    bridge.set_is_admin(false);
    EXPECT_EQ(host_count(), 0);
    EXPECT_TRUE(wait_until([&] { return admin.isNull(); }));
    EXPECT_EQ(bridge.page(), "admin");
    EXPECT_TRUE(navigated.isEmpty());
}

TEST_F(Pages, ReselectingKeepsThePageLeavingResetsIt)
{
    QPointer<QQuickItem> first = open("home");
    QQuickItem* dashboard = below("HomeDashboard");
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(rect_in(dashboard, area()), QRectF(0, 0, 1040, 696));
    EXPECT_EQ(dashboard->property("slide_index").toInt(), 0);
    // Marks this instance: a new dashboard starts at 0, so reading 2 later means the same item was
    // kept and reading 0 means it was built anew.
    dashboard->setProperty("slide_index", 2);
    open("home");
    EXPECT_EQ(host(), first.data());
    EXPECT_EQ(below("HomeDashboard")->property("slide_index").toInt(), 2);

    open("help");
    EXPECT_TRUE(wait_until([&] { return first.isNull(); }));
    ASSERT_NE(open("home"), nullptr);
    EXPECT_EQ(below("HomeDashboard")->property("slide_index").toInt(), 0);

    // The page follows the window's size.
    resize(1100, 700);
    // 1100 - 240 = 860 and 700 - 104 = 596.
    EXPECT_EQ(rect_in(below("HomeDashboard"), area()), QRectF(0, 0, 860, 596));
}

TEST_F(Pages, HomeSlotsFollowTheirModels)
{
    open("home");
    QQuickItem* dashboard = below("HomeDashboard");
    EXPECT_EQ(named_below(dashboard, "SlidePagerDot").size(), 3);
    EXPECT_EQ(named_below(dashboard, "CurrencyTile").size(), 2);
    EXPECT_EQ(named_below(dashboard, "TopSpeciesCard").size(), 0);

    // The announcement list shows its rows or its empty note, never both.
    QQuickItem* list = below("AnnouncementList");
    // Both lambdas search again at each call, since rows and note come and go with the model. The
    // list is looked up once, so it has to survive those changes.
    const auto rows = [&] { return named_below(list, "AnnouncementItem").size(); };
    const auto notes = [&] { return named_below(list, "announcementEmptyNote").size(); };
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(notes(), 1);
    bridge.set_home_news_rows({ NewsRow { "1 ชม.", "ประกาศ", true } });
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(notes(), 0);
    bridge.set_home_news_rows({});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(notes(), 1);

    // Default rows are enough, as only their number matters here.
    bridge.set_home_species_rows({ SpeciesRow {}, SpeciesRow {}, SpeciesRow {} });
    EXPECT_EQ(named_below(dashboard, "TopSpeciesCard").size(), 3);
}

// ---- the default and the smallest window --------------------------------------

struct WindowCase
{
    const char* name;
    int w, h;
};
class WindowSizes : public Pages, public ::testing::WithParamInterface<WindowCase>
{
protected:
    // The resize comes after the base SetUp, which signs in and waits for the starting width of
    // 1040; at another window size that wait would not be met.
    void SetUp() override
    {
        Pages::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp. Without this check resize()
        // would go on to use a page area that may be null.
        if (HasFatalFailure())
            return;
        resize(GetParam().w, GetParam().h);
    }
    // An item's rectangle in the scroll view's content.
    static QRectF in_content(const QQuickItem* item, const QQuickItem* view)
    {
        // The content item is what moves when the view scrolls. Positions measured against it do
        // not depend on the scroll offset and can be compared with contentHeight and contentWidth.
        const auto* content = view->property("contentItem").value<QQuickItem*>();
        return QRectF(item->mapToItem(content, QPointF(0, 0)), item->size());
    }
};

// With the most announcements the home page lists, the whole page can be
// seen: what does not fit the area scrolls into view, down to its bottom
// margin; every quick card shows its title whole.
TEST_P(WindowSizes, TheHomePageShowsAllOfItselfAndEveryCardTitle)
{
    bridge.set_home_news_rows(
        { NewsRow { "1 ชม.", "ประกาศหนึ่ง", true }, NewsRow { "2 ชม.", "ประกาศสอง", false },
            NewsRow { "ทุกวัน", "ประกาศสาม", false }, NewsRow { "ทุกวัน", "ประกาศสี่", false } });
    ASSERT_NE(open("home"), nullptr);
    ASSERT_TRUE(next_frame(window()));
    QQuickItem* view = below("homeScroll");
    ASSERT_NE(view, nullptr);
    const QRectF bottom = in_content(below("homeBottomRow"), view);
    const QRectF account = in_content(below("accountCardArea"), view);
    const double content_h = view->property("contentHeight").toDouble();
    // The content ends 16 px below the lower of the two blocks but is not shorter than the area.
    // In the smallest window the area is 596 high: a block ending at 700 gives 716, one ending at
    // 500 gives 596.
    EXPECT_NEAR(content_h, std::max(area()->height(), std::max(bottom.bottom(), account.bottom()) + 16), 0.5);
    // The first card is checked after the loop, because its title has another object name,
    // enterTitle.
    for (const char* name : { "quickCard2", "quickCard3", "quickCard4", "quickCard5" }) {
        QQuickItem* title = quick_test::find_item(below(name), "quickTitle");
        ASSERT_NE(title, nullptr) << name;
        EXPECT_FALSE(title->property("truncated").toBool()) << name;
        // Holds when the title is at least as wide as its text needs, within half a pixel. Width
        // 100 with implicit width 90 passes; with implicit width 104 the maximum is 104 and the
        // check fails.
        EXPECT_NEAR(title->width(), std::max(title->width(), title->implicitWidth()), 0.5) << name;
    }
    EXPECT_FALSE(quick_test::find_item(below("quickCard1"), "enterTitle")->property("truncated").toBool());
    // The row still ends with the main column.
    QQuickItem* last = below("quickCard5");
    EXPECT_NEAR(last->x() + last->width(), below("homeMainColumn")->width(), 0.5);
}

// The server page's column scrolls into view whole, and the top bar's pill
// ends before the round buttons.
TEST_P(WindowSizes, TheServerPageAndTheTopBarNeitherOverlapNorCut)
{
    bridge.set_online_count_text(QStringLiteral("128"));
    bridge.set_ping_text(QStringLiteral("38 ms"));
    bridge.set_clock_text(QStringLiteral("23:59:59"));
    bridge.set_server_online(true);
    bridge.set_in_game(true);
    ASSERT_NE(open("dino"), nullptr);
    ASSERT_TRUE(next_frame(window()));
    QQuickItem* view = below("socialScroll");
    ASSERT_NE(view, nullptr);
    const double content_w = view->property("contentWidth").toDouble();
    const QRectF party = in_content(below("PartyCard"), view);
    const QRectF friends = in_content(below("FriendsCard"), view);
    // The cards stand 20 px from their side of the content, party left and friends right; they may
    // touch but not overlap.
    EXPECT_NEAR(party.x(), 20, 0.5);
    EXPECT_NEAR(friends.right(), content_w - 20, 0.5);
    EXPECT_LE(party.right(), friends.x());

    QQuickItem* bar = item("topStatusBar");
    const QRectF pill
        = quick_test::find_item(bar, "statusPill")
              ->mapRectToItem(bar, QRectF(QPointF(0, 0), quick_test::find_item(bar, "statusPill")->size()));
    QQuickItem* buttons = quick_test::find_item(bar, "topBarButtons");
    // At least 12 px stay free, with half a pixel for rounding: a pill ending at 700 needs the
    // buttons at 711.5 or further right.
    EXPECT_LE(pill.right() + 12, buttons->x() + 0.5) << pill.right() << " " << buttons->x();
    for (const char* stat : { "playersStat", "pingStat", "clockStat" }) {
        // The stats share the object name of their caption, so the lookup starts inside one stat
        // and not at the bar.
        QQuickItem* caption = quick_test::find_item(quick_test::find_item(bar, stat), "caption");
        EXPECT_FALSE(caption->property("truncated").toBool()) << stat;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSizes,
    ::testing::Values(WindowCase { "default", 1280, 800 }, WindowCase { "smallest", 1100, 700 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pages, NotificationsCardsGeometry)
{
    bridge.set_notify_topic_rows(
        { NotifyTopicRow { "toast", "🪟", true }, NotifyTopicRow { "stash", "🔄", false } });
    open("notify");
    QQuickItem* topics = below("notifyTopicsCard");
    QQuickItem* recent = below("notifyRecentCard");
    ASSERT_TRUE(topics && recent);
    QQuickItem* header = below("notifyHeader");
    EXPECT_EQ(header->property("icon").toString(), "🔔");
    EXPECT_EQ(header->property("title").toString(), "แจ้งเตือน");
    EXPECT_EQ(rect_in(header, host()).topLeft(), QPointF(20, 20));
    EXPECT_EQ(header->width(), 1000);
    EXPECT_NEAR(rect_in(topics, host()).y(), 20 + header->height() + 14, 0.5);

    // Only the recent card gives way when the window narrows.
    for (int width : { 1280, 1100, 1154 }) {
        // 1154 has to stay last, because the checks after the loop use the width it leaves. It
        // gives a row of 874 and a recent card of 400; 1280 gives 1000 and 526, 1100 gives 820 and
        // 346.
        resize(width, 800);
        // 240 is the room left of the page area and 40 the two side margins. The 474 below is the
        // fixed 460 px card plus the 14 px gap.
        const qreal row = width - 240 - 40;
        EXPECT_EQ(topics->width(), 460) << width;
        EXPECT_EQ(rect_in(topics, host()).x(), 20) << width;
        EXPECT_NEAR(rect_in(recent, host()).x(), 20 + 460 + 14, 0.5) << width;
        EXPECT_NEAR(recent->width(), row - 474, 0.5) << width;
        EXPECT_EQ(topics->height(), recent->height());
        // The area is 800 - 104 = 696 high, so with a 20 px bottom margin both cards end at 676.
        EXPECT_NEAR(rect_in(topics, host()).y() + topics->height(), 800 - 104 - 20, 0.5);
    }
    // The fixed numbers that follow hold for a 400 px card: 400 - 28 = 372 for the top line and
    // 400 - 36 = 364 for the title.
    ASSERT_NEAR(recent->width(), 400, 0.5);

    // Top lines 14 px short of either side; content 18 px in.
    EXPECT_EQ(rect_in(quick_test::find_item(topics, "topHighlight"), topics), QRectF(14, 0, 432, 1));
    EXPECT_EQ(rect_in(quick_test::find_item(recent, "topHighlight"), recent), QRectF(14, 0, 372, 1));
    QQuickItem* title_row = below("topicsTitleRow");
    QQuickItem* topics_title = below("topicsTitle");
    EXPECT_EQ(rect_in(title_row, topics).topLeft(), QPointF(18, 18));
    EXPECT_EQ(title_row->width(), 424);
    // The row is as high as the 28 px button in it, unless the title's font needs more.
    EXPECT_NEAR(title_row->height(), std::max(28.0, topics_title->implicitHeight()), 0.5);
    EXPECT_EQ(topics_title->height(), title_row->height());
    QQuickItem* recent_title = below("recentTitle");
    EXPECT_EQ(recent_title->property("text").toString(), "แจ้งเตือนล่าสุด");
    EXPECT_EQ(rect_in(recent_title, recent).topLeft(), QPointF(18, 18));
    EXPECT_EQ(recent_title->width(), 364);
    EXPECT_EQ(below("topicsTitle")->property("text").toString(), "เปิด / ปิดแจ้งเตือน");

    // Both cards are the one card frame: its shadow has no offset.
    for (QQuickItem* card : { topics, recent }) {
        // items_below() searches the whole tree, so the filter keeps direct children and leaves
        // out shadows of nested items. The class name is compared by its start because the QML
        // engine appends a generated suffix to a type's name.
        const QList<QQuickItem*> shadows = items_below(card, [&](QQuickItem* i) {
            return i->parentItem() == card && QString(i->metaObject()->className()).startsWith("BoxShadow");
        });
        ASSERT_EQ(shadows.size(), 1);
        EXPECT_EQ(rect_in(shadows[0], card), QRectF(QPointF(0, 0), card->size()));
        EXPECT_EQ(shadows[0]->property("blur").toReal(), 22);
        EXPECT_EQ(shadows[0]->property("radius").toReal(), 16);
        EXPECT_TRUE(near_colour(colour_of(shadows[0]), QColor("#80000000")));
    }

    // The test button: 28 high at the row's right end, label centred; a
    // 4 px spacer, then the topic list of one row slot per topic.
    QQuickItem* button = below("notifyTestButton");
    QQuickItem* label = quick_test::find_item(button, "label");
    EXPECT_EQ(button->height(), 28);
    EXPECT_NEAR(button->width(), label->implicitWidth() + 20, 0.5);
    EXPECT_NEAR(rect_in(button, title_row).right(), 424, 0.5);
    // A label 60 px wide gives an 80 px button and starts at 10.
    EXPECT_NEAR(label->x(), (button->width() - label->implicitWidth()) / 2, 0.5);
    EXPECT_NEAR(label->y(), (28 - label->implicitHeight()) / 2, 0.5);
    QQuickItem* spacer = below("topicsSpacer");
    EXPECT_EQ(spacer->height(), 4);
    // Cells stand 6 px apart, so the list starts 6 + 4 + 6 = 16 px below the title row.
    EXPECT_NEAR(rect_in(spacer, title_row).y(), title_row->height() + 6, 0.5);
    QQuickItem* list = below("notifyTopicList");
    EXPECT_EQ(list->width(), 424);
    EXPECT_NEAR(rect_in(list, spacer).y(), 4 + 6, 0.5);
    EXPECT_EQ(named_below(list, "NotificationTopicRow").size(), 2);
    // The list takes the rest of the card, down to its bottom padding.
    EXPECT_NEAR(rect_in(list, topics).y() + list->height(), topics->height() - 18, 0.5);
}

TEST_F(Pages, NotificationsTestButtonAndRecentSlots)
{
    int tests = 0;
    bridge.on_notify_test([&] { ++tests; });
    open("notify");
    QQuickItem* button = below("notifyTestButton");
    // Once by mouse and once through the accessibility interface; each press has to reach the
    // handler exactly once, hence 1 and then 2.
    click(kit::centre_of(button));
    EXPECT_EQ(tests, 1);
    press_action(quick_test::find_item(button, "face"));
    EXPECT_EQ(tests, 2);

    QQuickItem* recent = below("notifyRecentCard");
    const auto count = [&](const char* name) { return named_below(recent, name).size(); };
    EXPECT_EQ(count("NotificationsEmptyNote"), 1);
    EXPECT_EQ(count("RecentNotificationsList"), 0);
    bridge.set_notification_rows({ NotificationEntry { "12:00", "ทดสอบแจ้งเตือน", "", false } });
    EXPECT_EQ(count("NotificationsEmptyNote"), 0);
    EXPECT_EQ(count("RecentNotificationsList"), 1);
    EXPECT_EQ(count("NotificationRow"), 1);
    // New rows replace the earlier ones: after one row, these two make 2 and not 3.
    bridge.set_notification_rows(
        { NotificationEntry { "12:01", "b", "", false }, NotificationEntry { "12:00", "a", "", false } });
    EXPECT_EQ(count("NotificationRow"), 2);
    bridge.set_notification_rows({});
    EXPECT_EQ(count("NotificationsEmptyNote"), 1);
    EXPECT_EQ(count("RecentNotificationsList"), 0);
    // The note takes the card's room below the title.
    QQuickItem* note = quick_test::find_item(recent, "NotificationsEmptyNote");
    EXPECT_EQ(note->width(), recent->width() - 36);
    EXPECT_GT(note->height(), 0);
}

// Every text on these pages shows its string as it is, also when it looks
// like markup.
struct PlainCase
{
    const char* name;
    const char* page;
    // Separates the two skin cases; dino_known is true in all three.
    bool failed;
    bool dino_known;
};

class PlainTexts : public Pages, public ::testing::WithParamInterface<PlainCase>
{
};

TEST_P(PlainTexts, NoTextReadsMarkup)
{
    const PlainCase& c = GetParam();
    // Holds tags and an entity, so a Text left at its default automatic format would take it for
    // rich text.
    const QString markup = "<b>x</b> &amp; <i>y</i>";
    // The values go in before open(), so the host is built with them and its texts are there to be
    // searched.
    bridge.set_skin_editor_failed(c.failed);
    bridge.set_dino_known(c.dino_known);
    bridge.set_notification_rows({ NotificationEntry { markup, markup, markup, false } });
    bridge.set_notify_topic_rows({ NotifyTopicRow { "toast", markup, true } });
    bridge.set_home_news_rows({ NewsRow { markup, markup, true } });
    ASSERT_NE(open(c.page), nullptr);
    const QList<QQuickItem*> texts
        = items_below(host(), [](QQuickItem* i) { return i->inherits("QQuickText"); });
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(texts.isEmpty());
    for (QQuickItem* text : texts) {
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText))
            << c.name << " " << text->property("text").toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainTexts,
    ::testing::Values(PlainCase { "skin_loading", "skin", false, true },
        PlainCase { "skin_panel", "skin", true, true }, PlainCase { "notify", "notify", false, true }),
    [](const auto& info) { return std::string(info.param.name); });
