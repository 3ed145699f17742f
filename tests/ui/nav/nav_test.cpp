// The navigation column in a real window: entries, highlight and selection,
// the admin entry, the bag badge, the unread dot, the connection state and
// the claw marks; clicks and accessible presses reach navigate.
#include "bridge/appbridge.h"
#include "host_window.h"
#include "quick_fixture.h"
#include "window/appwindow.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Drives the navigation column through an AppBridge: a test sets bridge values, lets the window
// render, then reads geometry, colours and text from items looked up by name. Clicks and
// accessible presses travel the other way and are caught by a callback given to on_navigate. The
// bridge, engine and window are shared by a suite, so SetUp returns the bridge and window height
// to known values before each test. After any change to the bridge or the window size, settle must
// run before items are measured.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace quick_test;

namespace {

// The column as the main window holds it: at the left, the window's full height.
const char kHost[] = R"(
import QtQuick
import QtQuick.Window
import Morkalin.Ui
Window {
    width: 1280
    height: 900
    color: "#000000"
    SideNavShell {
        objectName: "nav"
        height: parent ? parent.height : 0
    }
}
)";

// The id serves as the suffix of the tile's object name, the page it stands for and the value
// passed to navigate. The icon is separate because it can differ, as with dino, which shows the
// game picture.
struct Entry
{
    const char* id;
    const char16_t* label;
    const char* icon;
};

// The order is the order on screen, since a tile's expected y is computed from its index here. The
// admin entry is last and exists only while the bridge reports an admin.
const Entry kEntries[] = {
    { "home", u"หน้าหลัก", "home" },
    { "dino", u"เซิร์ฟเวอร์", "game" },
    { "map", u"แผนที่", "map" },
    { "notify", u"ประกาศ", "megaphone" },
    { "shop", u"ร้านค้า", "cart" },
    { "bag", u"กระเป๋า", "bag" },
    { "events", u"กิจกรรม", "trophy" },
    { "community", u"ชุมชน", "people" },
    { "settings", u"ตั้งค่า", "gear" },
    { "admin", u"แอดมิน", "shield" },
};

// One window for the whole suite; every test starts from the bridge defaults.
class Nav : public ::testing::Test
{
protected:
    // Runs once per derived suite too, refilling the statics each time. The engine has to be
    // prepared with the bridge before the QML is loaded. A failed assertion leaves this function
    // early with window still null, which SetUp then reports for each test.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(fonts_register_once());
        bridge = new AppBridge;
        host.engine = new QQmlEngine;
        ui_engine_prepare(*host.engine, *bridge);
        const std::string error = host.open(kHost);
        ASSERT_TRUE(error.empty()) << error;
        window = host.window;
    }
    static void TearDownTestSuite()
    {
        host.close();
        window = nullptr;
        // Deleted last, after the window and engine that were set up to use it are gone.
        delete bridge;
    }

    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        // Dropped first, because the previous test's callback may hold a reference to a local list
        // that no longer exists; none of the resets below can then reach it.
        bridge->on_navigate(nullptr);
        bridge->set_page("home");
        bridge->set_is_admin(false);
        bridge->set_bag_corpse_count(0);
        bridge->set_notification_rows({});
        bridge->set_server_online(false);
        bridge->set_signed_in(true);
        bridge->set_pass_loaded(false);
        bridge->set_pass_tier(0);
        resize_to(900);
        settle();
        nav = find_item(window->contentItem(), "nav");
        ASSERT_NE(nav, nullptr);
    }

    // Layouts are placed when the next frame is prepared.
    static void settle()
    {
        // Two frames, so that changes caused by the first frame's layout get a frame of their own
        // to take effect.
        for (int i = 0; i < 2; ++i)
            wait_for_frame(window);
    }
    // Resizing a real window is asynchronous, so this waits up to five seconds for the new height.
    // A timeout is not reported here; a test that depends on the height has to check it, as
    // NavClaws does.
    static void resize_to(int height)
    {
        window->resize(1280, height);
        (void)QTest::qWaitFor([&] { return window->height() == height; }, 5000);
        settle();
    }

    QQuickItem* item(const QString& name) const { return find_item(nav, name); }
    // Gives null when the tile does not exist, which the admin test relies on.
    QQuickItem* tile(const QString& id) const { return item("nav_" + id); }
    // Searches inside one tile, because the part names repeat from tile to tile.
    QQuickItem* part(const QString& id, const char* name) const { return find_item(tile(id), name); }
    qreal y_in_nav(QQuickItem* i) const { return i->mapToItem(nav, QPointF(0, 0)).y(); }
    static qreal x_in(QQuickItem* i, QQuickItem* ancestor)
    {
        return i->mapToItem(ancestor, QPointF(0, 0)).x();
    }
    QColor color(QQuickItem* i) const { return i->property("color").value<QColor>(); }

    // The point is in the item's own coordinates, and the default is the middle of a 208 x 48
    // tile. It may lie outside the item: the mapping only shifts it, so a test can click just
    // below a tile.
    void click(QQuickItem* i, QPointF at = QPointF(104, 24))
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, i->mapToScene(at).toPoint());
    }

    static inline AppBridge* bridge = nullptr;
    static inline SuiteWindow host;
    static inline QQuickWindow* window = nullptr;
    QQuickItem* nav = nullptr;
};

class NavEntries : public Nav, public ::testing::WithParamInterface<int>
{
};

TEST_P(NavEntries, TileShowsItsEntryAndNavigatesWithItsId)
{
    const int index = GetParam();
    const Entry& e = kEntries[index];
    // Without this the last index would have no tile.
    bridge->set_is_admin(true);
    settle();
    QStringList pages;
    bridge->on_navigate([&](const QString& p) { pages << p; });

    QQuickItem* t = tile(e.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->property("label").toString(), QString::fromUtf16(e.label));
    EXPECT_EQ(part(e.id, "nav_icon")->property("icon").toString(), QString(e.icon));
    EXPECT_TRUE(part(e.id, "nav_icon")
                    ->property("source")
                    .toUrl()
                    .toString()
                    .endsWith(QStringLiteral("/icons/%1.svg").arg(e.icon)));

    // 208 x 48 at x 16, 3 px apart directly below the brand block.
    QQuickItem* brand = item("nav_brand");
    EXPECT_EQ(t->mapToItem(nav, QPointF(0, 0)).x(), 16);
    EXPECT_EQ(t->width(), 208);
    EXPECT_EQ(t->height(), 48);
    EXPECT_EQ(brand->height(), 74 + item("nav_brand_word")->height() + item("nav_tagline_row")->height() + 8);
    // Each step is 48 px of tile plus the 3 px gap. The map entry at index 2 thus starts 102 px
    // below the first tile.
    EXPECT_EQ(y_in_nav(t), 10 + brand->height() + 3 + index * 51);

    QQuickItem* icon = part(e.id, "nav_icon");
    // Centred vertically: (48 - 21) / 2 = 13.5.
    EXPECT_EQ(icon->mapToItem(t, QPointF(0, 0)), QPointF(18, 13.5));
    EXPECT_EQ(icon->width(), 21);
    QQuickItem* label = part(e.id, "nav_label");
    EXPECT_EQ(x_in(label, t), 53);
    // With no badge or dot the label runs to the tile's edge: 53 + 155 = 208.
    EXPECT_EQ(label->width(), 155);
    EXPECT_EQ(label->height(), 48);
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));

    // The second click lands on the icon, proving that the picture does not swallow the press.
    // Both must report the same id, once each.
    click(t);
    click(t, QPointF(25, 24)); // over the icon
    EXPECT_EQ(pages, QStringList({ e.id, e.id }));
}

// The end of the range is excluded, so this covers indexes 0 to 9. It has to grow with kEntries,
// or a new entry would go untested here.
INSTANTIATE_TEST_SUITE_P(All, NavEntries, ::testing::Range(0, 10));

// Highlight and selection are kept apart because a page may belong under a tile without being that
// tile's own page. Voice, skin and help light up settings, yet no tile is announced as selected.
struct PageCase
{
    const char* page;
    const char* active; // the one highlighted tile, "" for none
    const char* selected; // the one selected tile, "" for none
};

class NavHighlight : public Nav, public ::testing::WithParamInterface<PageCase>
{
};

// Walks all the tiles for each page, so a second tile lit by mistake fails as surely as a missing
// highlight. The "Home" case shows that page names are case-sensitive.
TEST_P(NavHighlight, ActiveAndSelectedFollowPage)
{
    const PageCase& c = GetParam();
    bridge->set_is_admin(true);
    bridge->set_page(c.page);
    settle();
    QAccessible::setActive(true);
    for (const Entry& e : kEntries) {
        const bool active = QString(e.id) == c.active;
        const bool selected = QString(e.id) == c.selected;
        SCOPED_TRACE(e.id);
        EXPECT_EQ(tile(e.id)->property("active").toBool(), active);
        QQuickItem* label = part(e.id, "nav_label");
        EXPECT_EQ(color(label), QColor(active ? "#FFFFFF" : "#E6DEF2"));
        EXPECT_EQ(label->property("font").value<QFont>().weight(), active ? 700 : 500);
        QQuickItem* body = part(e.id, "nav_tile");
        // Border is a grouped QML property, so it is read as an object first and its width taken
        // from that.
        EXPECT_EQ(body->property("border").value<QObject*>()->property("width").toReal(), active ? 1 : 0);
        EXPECT_EQ(part(e.id, "nav_glow")->property("blur").toReal(), active ? 16 : 0);

        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(body);
        ASSERT_NE(a11y, nullptr);
        EXPECT_EQ(a11y->role(), QAccessible::PageTab);
        EXPECT_EQ(a11y->text(QAccessible::Name), QString::fromUtf16(e.label));
        // Assistive tools see the selected state, not the highlight, so on the voice page settings
        // looks active but reports false.
        EXPECT_EQ(bool(a11y->state().selected), selected);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, NavHighlight,
    ::testing::Values(PageCase { "home", "home", "home" }, PageCase { "dino", "dino", "dino" },
        PageCase { "settings", "settings", "settings" }, PageCase { "voice", "settings", "" },
        PageCase { "skin", "settings", "" }, PageCase { "help", "settings", "" },
        PageCase { "admin", "admin", "admin" }, PageCase { "user", "", "" }, PageCase { "Home", "", "" }));

TEST_F(Nav, AdminTileComesAndGoesAndTheSpacerGivesWay)
{
    QStringList pages;
    bridge->on_navigate([&](const QString& p) { pages << p; });
    QQuickItem* settings = tile("settings");
    QQuickItem* spacer = item("nav_spacer");
    QQuickItem* account = item("nav_account");
    // Measured before the admin tile appears, so the later checks compare with this layout instead
    // of fixed numbers.
    const qreal spacer_without = spacer->height();
    const qreal account_y = y_in_nav(account);
    EXPECT_EQ(tile("admin"), nullptr);

    // Where the admin tile would be, a click does nothing.
    click(settings, QPointF(104, 48 + 3 + 24));
    EXPECT_TRUE(pages.isEmpty());

    // The page is set while the tile is still absent, so the tile has to pick up its highlight on
    // creation and not from a later page change.
    bridge->set_page("admin");
    bridge->set_is_admin(true);
    settle();
    QQuickItem* admin = tile("admin");
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(y_in_nav(admin), y_in_nav(settings) + 51);
    // The spacer shrinks by exactly one tile and gap, 48 + 3, which is what keeps the account
    // block in place.
    EXPECT_EQ(spacer->height(), spacer_without - 51);
    EXPECT_EQ(y_in_nav(account), account_y);
    EXPECT_TRUE(admin->property("active").toBool()); // comes up highlighted

    bridge->set_is_admin(false);
    settle();
    EXPECT_EQ(tile("admin"), nullptr);
    EXPECT_EQ(spacer->height(), spacer_without);
    // The page is still "admin" although its tile has gone; no remaining tile may take over the
    // highlight.
    for (const Entry& e : kEntries) {
        if (QQuickItem* t = tile(e.id)) {
            EXPECT_FALSE(t->property("active").toBool()) << e.id;
        }
    }
}

TEST_F(Nav, BottomBlocksSitAboveTheFooter)
{
    QQuickItem* account = item("nav_account");
    QQuickItem* footer = item("nav_version");
    // The markup in the version text shows that it is displayed literally, not interpreted as
    // bold.
    bridge->set_app_version("v0.7.29 · native <b>x</b>");
    settle();
    EXPECT_EQ(footer->property("text").toString(), QStringLiteral("v0.7.29 · native <b>x</b>"));
    EXPECT_EQ(footer->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(y_in_nav(footer) + footer->height(), nav->height() - 16);
    // The account block is 50 px high and sits 3 px above the footer, whose lower edge is 16 px
    // from the bottom of the column.
    EXPECT_EQ(y_in_nav(account) + 50 + 3, y_in_nav(footer));
    EXPECT_EQ(account->height(), 50);
    EXPECT_EQ(item("nav_status_pill")->x(), 58);
    EXPECT_EQ(item("nav_status_pill")->y(), 3);
    EXPECT_EQ(item("nav_status_pill")->width(), 150);
    EXPECT_EQ(x_in(item("nav_status_text"), item("nav_status_pill")), 12);
    EXPECT_EQ(item("nav_status_text")->width(), 108);
    // Inside the 150 px pill, the text spans 12 to 120 and the chevron 126 to 140, leaving 6 px
    // between them and 10 px at the right.
    EXPECT_EQ(x_in(item("nav_chevron"), item("nav_status_pill")), 126);
    EXPECT_EQ(item("nav_chevron")->width(), 14);
    EXPECT_EQ(item("nav_status_dot")->x(), 34);
    EXPECT_EQ(nav->width(), 240);
}

struct BadgeCase
{
    int count;
    bool shown;
};

class NavBadge : public Nav, public ::testing::WithParamInterface<BadgeCase>
{
};

TEST_P(NavBadge, BagBadgeIsAPillOfTheDigitsAtLeast20Wide)
{
    const BadgeCase& c = GetParam();
    bridge->set_bag_corpse_count(c.count);
    settle();
    // The named part is a slot that remains in the tile; loaded gives its content, or null while
    // there is nothing to show.
    QQuickItem* badge = loaded(part("bag", "nav_badge"));
    QQuickItem* label = part("bag", "nav_label");
    if (!c.shown) {
        EXPECT_EQ(badge, nullptr);
        EXPECT_EQ(label->width(), 155);
        return;
    }
    ASSERT_NE(badge, nullptr);
    QQuickItem* text = find_item(badge, "nav_badge_text");
    QQuickItem* pill = find_item(badge, "nav_badge_pill");
    EXPECT_EQ(text->property("text").toString(), QString::number(c.count));
    // The text width is rounded up and given 10 px of padding, with 20 as the minimum. A text 23.2
    // px wide gives 24 + 10 = 34, while a single digit falls back to the 20 px minimum.
    const qreal pill_w = std::max(std::ceil(text->implicitWidth()) + 10, 20.0);
    EXPECT_EQ(pill->width(), pill_w);
    if (c.count == 1) {
        EXPECT_EQ(pill->width(), 20);
    }
    EXPECT_EQ(pill->height(), 20);
    EXPECT_EQ(pill->y(), 14);
    // The cell ends at the tile's edge; the label gives up the cell + 14.
    EXPECT_EQ(x_in(part("bag", "nav_badge"), tile("bag")) + pill_w + 10, 208);
    // With the minimum pill the cell is 20 + 10 = 30 px, so the label shrinks to 155 - 30 - 14 =
    // 111.
    EXPECT_EQ(label->width(), 155 - (pill_w + 10) - 14);
    // The count belongs to the bag alone; other tiles must not gain a badge from it.
    EXPECT_EQ(loaded(part("home", "nav_badge")), nullptr);
}

// Zero and negative counts both hide the badge, and 1234 shows that large counts are written out
// in full.
INSTANTIATE_TEST_SUITE_P(Counts, NavBadge,
    ::testing::Values(BadgeCase { 0, false }, BadgeCase { -3, false }, BadgeCase { 1, true },
        BadgeCase { 12, true }, BadgeCase { 1234, true }));

struct DotCase
{
    int rows;
    const char* page;
    bool shown;
};

class NavDot : public Nav, public ::testing::WithParamInterface<DotCase>
{
};

// Both conditions are needed: rows must exist and the notify page must not be open. The dot shows
// presence only, so 1 and 30 rows look the same.
TEST_P(NavDot, UnreadDotWhileListHasRowsAndPageIsNotNotify)
{
    const DotCase& c = GetParam();
    QList<NotificationEntry> rows;
    for (int i = 0; i < c.rows; ++i)
        rows << NotificationEntry { "12:00", "ข่าว", "", true };
    bridge->set_notification_rows(rows);
    bridge->set_page(c.page);
    settle();
    QQuickItem* dot = loaded(part("notify", "nav_extra"));
    EXPECT_EQ(dot != nullptr, c.shown);
    // The dot's cell starts at 188 and reaches the edge at 208, so the label gives up 20 px plus
    // the same 14 px gap as for the badge: 155 - 34 = 121.
    EXPECT_EQ(part("notify", "nav_label")->width(), c.shown ? 121 : 155);
    if (dot) {
        EXPECT_EQ(x_in(part("notify", "nav_extra"), tile("notify")), 188);
        QQuickItem* circle = find_item(dot, "nav_unread_circle");
        EXPECT_EQ(circle->y(), 20);
        EXPECT_EQ(circle->width(), 8);
        EXPECT_EQ(color(circle), QColor("#C18CFF"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NavDot,
    ::testing::Values(DotCase { 0, "home", false }, DotCase { 1, "home", true },
        DotCase { 1, "notify", false }, DotCase { 30, "map", true }, DotCase { 0, "notify", false }));

struct StatusCase
{
    bool online;
    const char16_t* text;
    const char* dot;
};

class NavStatus : public Nav, public ::testing::WithParamInterface<StatusCase>
{
};

// A single bridge flag drives both the text and the dot's colour, so they are checked together.
TEST_P(NavStatus, DotAndPillFollowServerOnline)
{
    const StatusCase& c = GetParam();
    bridge->set_server_online(c.online);
    settle();
    EXPECT_EQ(item("nav_status_text")->property("text").toString(), QString::fromUtf16(c.text));
    EXPECT_EQ(color(item("nav_status_dot")), QColor(c.dot));
}

INSTANTIATE_TEST_SUITE_P(Cases, NavStatus,
    ::testing::Values(
        StatusCase { false, u"ออฟไลน์", "#E5484D" }, StatusCase { true, u"เชื่อมต่อออนไลน์", "#3DDC84" }));

struct HeightCase
{
    int height;
    bool shown;
};

class NavClaws : public Nav, public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(NavClaws, ClawMarksOnlyAbove900AndTheirTopIs250AboveTheBottom)
{
    const HeightCase& c = GetParam();
    resize_to(c.height);
    // Stops here if the window never reached the height, as the checks below would otherwise judge
    // the wrong size.
    ASSERT_EQ(window->height(), c.height);
    QQuickItem* slot = item("nav_claw_marks");
    EXPECT_EQ(loaded(slot) != nullptr, c.shown);
    if (c.shown) {
        EXPECT_EQ(slot->x(), 10);
        // Measured from the bottom, so the marks move with the window: at 1080 they start at 830,
        // at 901 at 651.
        EXPECT_EQ(slot->y(), c.height - 250);
        EXPECT_EQ(loaded(slot)->width(), 200);
        EXPECT_EQ(loaded(slot)->height(), 120);
        EXPECT_EQ(loaded(slot)->opacity(), 0.8);
    }
}

// 900 and 901 pin the limit: exactly 900 still hides the marks.
INSTANTIATE_TEST_SUITE_P(Heights, NavClaws,
    ::testing::Values(HeightCase { 900, false }, HeightCase { 901, true }, HeightCase { 1080, true },
        HeightCase { 700, false }));

// Goes up, down and up again in one window, so the marks must unload when space runs out and load
// anew when it returns.
TEST_F(Nav, ClawMarksFollowResizingAcross900)
{
    QQuickItem* slot = item("nav_claw_marks");
    for (const HeightCase c :
        { HeightCase { 901, true }, HeightCase { 900, false }, HeightCase { 901, true } }) {
        resize_to(c.height);
        EXPECT_EQ(loaded(slot) != nullptr, c.shown) << c.height;
    }
}

TEST_F(Nav, PremiumThemeChangesTaglineAndActiveGradientOnly)
{
    QQuickItem* tagline = item("nav_tagline");
    QQuickItem* body = part("home", "nav_tile");
    // QColor::name gives lower-case #rrggbb without alpha, which is why the expected stops are
    // written that way.
    auto stops = [&] {
        QStringList out;
        for (const QColor& c : gradient_colours(body))
            out << c.name();
        return out;
    };
    EXPECT_EQ(color(tagline), QColor("#C18CFF"));
    EXPECT_EQ(stops(), QStringList({ "#9b4dff", "#6a22d6" }));
    bridge->set_pass_loaded(true);
    bridge->set_pass_tier(3);
    settle();
    // Confirms that a loaded pass of tier 3 switches the bridge to premium; otherwise the colour
    // checks below would blame the column for a bridge problem.
    ASSERT_TRUE(bridge->premium_shell());
    EXPECT_EQ(color(tagline), QColor("#E8C4FF"));
    EXPECT_EQ(stops(), QStringList({ "#b07a2e", "#8a4fd6" }));
    // The glow and label keep their ordinary active values, which the theme must not touch.
    EXPECT_EQ(part("home", "nav_glow")->property("blur").toReal(), 16);
    EXPECT_EQ(color(part("home", "nav_label")), QColor("#FFFFFF"));
}

TEST_F(Nav, HoverLightsOnlyAnIdleTile)
{
    QQuickItem* idle = tile("map");
    QQuickItem* active = tile("home");
    QTest::mouseMove(window, idle->mapToScene(QPointF(100, 20)).toPoint());
    settle();
    EXPECT_EQ(color(part("map", "nav_tile")), QColor("#0DFFFFFF"));
    // One move tests two things: the map tile loses its light when the pointer leaves, and the
    // active tile does not count as hovered even with the pointer on it.
    QTest::mouseMove(window, active->mapToScene(QPointF(100, 20)).toPoint());
    settle();
    EXPECT_EQ(color(part("map", "nav_tile")).alpha(), 0);
    EXPECT_FALSE(active->property("hovered").toBool());
    // The active tile still shows the hand cursor, although it does not light up.
    EXPECT_EQ(part("home", "nav_touch")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Nav, AccessiblePressNavigatesLikeAClick)
{
    QStringList pages;
    bridge->on_navigate([&](const QString& p) { pages << p; });
    // Switched on before the interface is requested, since the press goes through the
    // accessibility layer and not through mouse events.
    QAccessible::setActive(true);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(part("events", "nav_tile"));
    ASSERT_NE(a11y, nullptr);
    ASSERT_NE(a11y->actionInterface(), nullptr);
    a11y->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pages, QStringList({ "events" }));
    // The tile never changes the page itself.
    EXPECT_EQ(bridge->page(), QStringLiteral("home"));
}

} // namespace
