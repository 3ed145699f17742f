// The home dashboard in a plain window against the bridge: the page's
// adaptive geometry, the hero, the quick cards, the news carousel and its
// dots, the announcements, the event panel, the trends and the account card,
// what each control invokes and in which order, and plain-text service
// strings.
#include "waits.h"
#include "widget_fixture.h"

#include <QFont>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

// Loads the dashboard page through one fixture, feeds it values by the bridge's setters and
// compares the resulting items' geometry, colours and texts with written numbers. The handlers
// that SetUp puts on the bridge turn what a control invokes into lines of one string list, and the
// action tests compare that list after their clicks. Items are found by object name, so renaming
// one in the page's markup breaks the tests that look it up. Most bridge changes are checked at
// once, while hover states and positions that need a polish are waited for. The plugin imports
// come first because statically linked QML modules must be pulled in by name.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using kit::colour_of;
using kit::near_colour;

namespace {

// The position goes through the item's transforms but the size is the item's own, so the result is
// exact only where nothing between the two is scaled or rotated.
QRectF rect_in(const QQuickItem* item, const QQuickItem* ref)
{
    return QRectF(item->mapToItem(ref, QPointF(0, 0)), item->size());
}

// Collects every match in the visual tree, the root included, and goes on below a match. It
// follows childItems, not QObject children, so items made by repeaters and loaders are found too.
// A null root gives an empty list, which lets callers test for absence by size; callers that need
// an order sort the result by position or index.
QList<QQuickItem*> named_below(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* c : root->childItems())
        out << named_below(c, name);
    return out;
}

// Finds texts by inherited class name, because the C++ type behind QML's Text is not public API.
// Subclasses count as well, and a null root gives an empty list.
QList<QQuickItem*> texts_below(QQuickItem* root)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    if (root->inherits("QQuickText"))
        out << root;
    for (QQuickItem* c : root->childItems())
        out << texts_below(c);
    return out;
}

// The font size of a text in pixels, however it was set.
double pixel_size(const QQuickItem* text)
{
    // QFont reports a pixel size of -1 when the size was set in points, so only a positive value
    // is taken as it is. Otherwise points are converted with the screen's density: 12 points at 96
    // dots per inch are 12 * 96 / 72 = 16 pixels.
    const QFont f = text->property("font").value<QFont>();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return f.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0;
}

// Shared fixture of the tests below. The parameterised suites derive from it, each adding only its
// own case type.
class Home : public kit::Kit
{
protected:
    void SetUp() override
    {
        Kit::SetUp();
        // The tabs are read while the navigate call runs, so the line shows what was already set
        // by then. A control that chose its tab after navigating would log the old tab and fail
        // the comparison. The handler only records, so the bridge's page stays where it was.
        bridge.on_navigate([this](const QString& p) {
            calls << QStringLiteral("navigate %1 shop_tab %2 settings_tab %3")
                         .arg(p)
                         .arg(bridge.shop_tab())
                         .arg(bridge.settings_tab());
        });
        // No expected list below holds a refresh line, so a control that also refreshed the shop
        // would show up as an extra entry.
        bridge.on_shop_refresh(
            [this] { calls << QStringLiteral("refresh shop_tab %1").arg(bridge.shop_tab()); });
        bridge.on_join_game([this] { calls << "join"; });
        bridge.on_open_community_invite([this] { calls << "invite"; });
    }
    // The dashboard at W x H in a window of at most 1280 x 1000, so the
    // controls of a 1280 x 720 page can be clicked.
    QQuickItem* dashboard(double w = 1280, double h = 720)
    {
        // The window keeps its size and only the page item is resized afterwards. A page of 1080
        // px is therefore taller than the window, which is fine for measuring, but clicks belong
        // on pages that fit. Null is passed on when loading fails, and the tests assert on it
        // before going further.
        QQuickItem* d = show("home/HomeDashboard.qml", QSize(1280, 1000));
        if (d)
            d->setSize(QSizeF(w, h));
        return d;
    }
    // Records a failure with the missing name and still returns the null pointer, since a helper
    // that returns a value cannot use a fatal assertion.
    QQuickItem* at(QQuickItem* root, const char* name) const
    {
        QQuickItem* i = child(root, name);
        EXPECT_NE(i, nullptr) << name;
        return i;
    }
    // A negative x stands for "no point given" and selects the item's centre. Any other point is
    // in the item's own coordinates and is mapped to the scene before it is rounded to whole
    // pixels.
    void click_on(QQuickItem* item, QPointF local = { -1, -1 })
    {
        if (local.x() < 0)
            local = QPointF(item->width() / 2, item->height() / 2);
        click(item->mapToScene(local).toPoint());
    }
    // One line per handler call, in call order. Tests that click several things clear it in
    // between.
    QStringList calls;
};

// ---- page geometry ----------------------------------------------------------

struct HeightCase
{
    // All in pixels: the page height, then the expected header, the gap below it, the bottom row,
    // the whole content and the middle row.
    double h, header, gap, bottom, content, middle;
};
class HomeHeights : public Home, public ::testing::WithParamInterface<HeightCase>
{
};

// The content is the page less header, gap and a 16 px margin: 720 - 187.2 - 12.96 - 16 = 503.84.
// The middle row then gets what the bottom row and a fixed 106 px leave: 503.84 - 158.4 - 106 =
// 239.44.
TEST_P(HomeHeights, EmptyAnnouncementsGiveTheMiddleRowTheRest)
{
    const HeightCase& c = GetParam();
    QQuickItem* d = dashboard(1280, c.h);
    ASSERT_NE(d, nullptr);
    QQuickItem* content = at(d, "homeContent");
    EXPECT_NEAR(at(d, "homeHeader")->height(), c.header, 0.01);
    EXPECT_NEAR(content->y() - c.header, c.gap, 0.01);
    EXPECT_NEAR(at(d, "homeBottomRow")->height(), c.bottom, 0.01);
    EXPECT_NEAR(content->height(), c.content, 0.01);
    EXPECT_NEAR(at(d, "homeMiddleRow")->height(), c.middle, 0.01);
    EXPECT_NEAR(at(d, "accountCardArea")->height(), c.content, 0.01);
    EXPECT_NEAR(rect_in(at(d, "homeBottomRow"), content).bottom(), c.content, 0.01);
    // The width alone changes no height.
    d->setWidth(1600);
    EXPECT_NEAR(at(d, "homeHeader")->height(), c.header, 0.01);
    EXPECT_NEAR(content->height(), c.content, 0.01);
    EXPECT_NEAR(at(d, "homeMiddleRow")->height(), c.middle, 0.01);
}

// Header, gap and bottom row are 26 %, 1.8 % and 22 % of the height up to 236, 16 and 168 px. At
// 1080 all three have reached their limits (26 % would be 280.8), while 600 and 720 test the
// proportional range.
INSTANTIATE_TEST_SUITE_P(Cases, HomeHeights,
    ::testing::Values(HeightCase { 720, 187.2, 12.96, 158.4, 503.84, 239.44 },
        HeightCase { 1080, 236, 16, 168, 812, 538 }, HeightCase { 600, 156, 10.8, 132, 417.2, 179.2 }));

TEST_F(Home, WidthsFollowThePageWidthAndTheCardsShareWhatCardOneLeaves)
{
    QQuickItem* d = dashboard(1280, 720);
    ASSERT_NE(d, nullptr);
    // The content is the page less 44 px. It holds the main column, a 16 px gap and the 270 px
    // account card: 950 + 16 + 270 = 1236.
    EXPECT_NEAR(at(d, "homeContent")->width(), 1236, 0.01);
    EXPECT_NEAR(at(d, "homeMainColumn")->width(), 950, 0.01);
    const QRectF account = rect_in(at(d, "accountCardArea"), d);
    EXPECT_NEAR(account.x(), 990, 0.01);
    EXPECT_NEAR(account.width(), 270, 0.01);
    EXPECT_NEAR(at(d, "quickCard1")->width(), 300, 0.01);
    // A share of -1 means not measured yet; the first of the four cards sets it and the others are
    // held against it.
    double total = 0, share = -1;
    QQuickItem* previous = at(d, "quickCard1");
    for (const char* name : { "quickCard2", "quickCard3", "quickCard4", "quickCard5" }) {
        QQuickItem* card = at(d, name);
        // Neighbours overlap by 4 px. Four overlaps give 16 px back, so the four cards together
        // measure 950 - 300 + 16 = 666.
        EXPECT_NEAR(card->x(), previous->x() + previous->width() - 4, 0.01) << name;
        // Each card grows by the same amount past its measured natural width.
        const double natural = 82
            + std::max(at(card, "quickTitle")->implicitWidth(), at(card, "quickSubtitle")->implicitWidth());
        if (share < 0)
            share = card->width() - natural;
        EXPECT_NEAR(card->width() - natural, share, 0.5) << name;
        total += card->width();
        previous = card;
    }
    EXPECT_NEAR(total, 666, 0.01);
    // A page narrower than the cards' texts (the page of the default
    // window): the four drop their pictograms, share the room from their
    // bare titles, show every title whole, and the row still ends with the
    // main column; card 1 keeps its 300 px.
    d->setWidth(1040);
    // The main column is the page width less 330 px, so 1040 leaves 710 for the row to end on.
    QQuickItem* last = at(d, "quickCard5");
    EXPECT_NEAR(last->x() + last->width(), 710, 0.01);
    EXPECT_NEAR(at(d, "quickCard1")->width(), 300, 0.01);
    // With equal shares and equal padding, two cards can differ only by the widths of their
    // titles. The subtraction removes both unknowns, so neither has to be written here.
    EXPECT_NEAR(at(d, "quickCard2")->width() - last->width(),
        at(at(d, "quickCard2"), "quickTitle")->implicitWidth() - at(last, "quickTitle")->implicitWidth(),
        0.5);
    for (const char* name : { "quickCard2", "quickCard3", "quickCard4", "quickCard5" }) {
        EXPECT_FALSE(at(at(d, name), "quickIcon")->isVisible()) << name;
        EXPECT_FALSE(at(at(d, name), "quickTitle")->property("truncated").toBool()) << name;
    }
    // Widening the page again must bring the pictograms back, which shows that the narrow form is
    // not a one-way switch.
    d->setWidth(1280);
    for (const char* name : { "quickCard2", "quickCard3", "quickCard4", "quickCard5" })
        EXPECT_TRUE(at(at(d, name), "quickIcon")->isVisible()) << name;
    // The height alone changes no width.
    d->setHeight(1000);
    EXPECT_NEAR(at(d, "quickCard1")->width(), 300, 0.01);
    EXPECT_NEAR(at(d, "homeMainColumn")->width(), 950, 0.01);
    EXPECT_NEAR(rect_in(at(d, "accountCardArea"), d).x(), 990, 0.01);
}

// Three lines need 201 px and each line takes 45, so one line alone would need 111. At a height of
// 1080 the content shrinks to 201 + 106 + 168 = 475, and the 337 px left under it are what the
// middle row gave up: 538 - 201.
TEST_F(Home, ListedAnnouncementsFixTheMiddleRowAndLeaveTheRestEmpty)
{
    bridge.set_home_news_rows(
        { NewsRow { "1", "a", false }, NewsRow { "2", "b", true }, NewsRow { "3", "c", false } });
    QQuickItem* d = dashboard(1280, 1080);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(at(d, "homeMiddleRow")->height(), 201, 0.01);
    EXPECT_NEAR(at(d, "announcementsPanel")->height(), 201, 0.01);
    EXPECT_NEAR(at(d, "homeContent")->height(), 475, 0.01);
    EXPECT_NEAR(at(d, "accountCardArea")->height(), 475, 0.01);
    const double below = 1080 - 16 - rect_in(at(d, "homeContent"), d).bottom();
    EXPECT_NEAR(below, 337, 0.01);
    // One line: the news stack is taller than 111 px and wins.
    bridge.set_home_news_rows({ NewsRow { "1", "a", false } });
    // The carousel's own minimum is read from the item instead of being written as a number, and
    // the check after it proves that this minimum, not the 111 px of the list, decided the height.
    EXPECT_NEAR(
        at(d, "homeMiddleRow")->height(), at(d, "newsCarousel")->property("minimum_height").toDouble(), 0.01);
    EXPECT_GT(at(d, "homeMiddleRow")->height(), 111);
}

struct HeroCase
{
    // The page height, the logo's side and three font sizes, all in pixels.
    double h, logo, wordmark, voice, tagline;
};
class HomeHero : public Home, public ::testing::WithParamInterface<HeroCase>
{
};

// The logo's side is 82 % of the header, so at 720 it is 0.82 * 187.2 = 153.504, with equal space
// above and below. The offsets of the voice text and the tagline are the same numbers for each
// case, so they must not scale with the height.
TEST_P(HomeHero, SizesFollowThePageHeight)
{
    const HeroCase& c = GetParam();
    QQuickItem* d = dashboard(1280, c.h);
    ASSERT_NE(d, nullptr);
    QQuickItem* logo = at(d, "homeLogo");
    EXPECT_NEAR(logo->width(), c.logo, 0.01);
    EXPECT_NEAR(logo->height(), c.logo, 0.01);
    EXPECT_NEAR(logo->y(), (at(d, "homeHeader")->height() - c.logo) / 2, 0.01);
    EXPECT_NEAR(pixel_size(at(d, "heroWordmark")), c.wordmark, 0.01);
    EXPECT_NEAR(pixel_size(at(d, "heroVoiceText")), c.voice, 0.01);
    EXPECT_NEAR(pixel_size(at(d, "heroTagline")), c.tagline, 0.01);
    EXPECT_NEAR(at(d, "heroTextColumn")->x(), c.logo + 6, 0.01);
    EXPECT_NEAR(at(d, "heroVoiceText")->x(), 232, 0.01);
    EXPECT_NEAR(at(d, "heroTagline")->x(), 40, 0.01);
}

// The fonts are 9.8 %, 3.6 % and 1.8 % of the page height, up to 92, 34 and 17 px. The 1080 case
// has reached all three limits, where 9.8 % would be 105.84.
INSTANTIATE_TEST_SUITE_P(Cases, HomeHero,
    ::testing::Values(HeroCase { 720, 153.504, 70.56, 25.92, 12.96 }, HeroCase { 1080, 193.52, 92, 34, 17 },
        HeroCase { 600, 127.92, 58.8, 21.6, 10.8 }));

// ---- actions ----------------------------------------------------------------

struct ActionCase
{
    // Used as the test's name, so it has to be unique within the suite and made of letters, digits
    // and underscores.
    const char* name;
    const char* item;
    int slide; // the news slide on show first
    // The complete list expected from a single click; an additional call fails the case as much as
    // a missing one.
    QStringList calls;
};
class HomeActions : public Home, public ::testing::WithParamInterface<ActionCase>
{
};

// The shop tab starts at 2, a value no control here chooses. A 2 in the log thus means the tab was
// left alone, and a 0 means the control reset it, which a start at 0 could not tell apart.
TEST_P(HomeActions, EachControlInvokesItsStepsInOrder)
{
    const ActionCase& c = GetParam();
    bridge.set_shop_tab(2);
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    // The slide is set directly rather than by clicking through, so the click under test is the
    // only input.
    d->setProperty("slide_index", c.slide);
    click_on(at(d, c.item));
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(bridge.page(), "home") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HomeActions,
    ::testing::Values(ActionCase { "enter_game", "quickCard1", 0, { "join" } },
        ActionCase { "map", "quickCard2", 0, { "navigate map shop_tab 2 settings_tab 0" } },
        ActionCase { "shop", "quickCard3", 0, { "navigate shop shop_tab 0 settings_tab 0" } },
        ActionCase { "events", "quickCard4", 0, { "navigate events shop_tab 2 settings_tab 0" } },
        ActionCase { "community", "quickCard5", 0, { "invite" } },
        // The section is chosen before the page opens.
        ActionCase { "slide_patch", "slideArrow", 0, { "navigate settings shop_tab 2 settings_tab 3" } },
        ActionCase { "slide_season", "slideArrow", 1, { "navigate events shop_tab 2 settings_tab 0" } },
        ActionCase { "slide_server", "slideArrow", 2, { "navigate map shop_tab 2 settings_tab 0" } },
        ActionCase { "promo", "promoArrow", 0, { "navigate shop shop_tab 1 settings_tab 0" } },
        ActionCase {
            "all_announcements", "announcementsLink", 0, { "navigate notify shop_tab 2 settings_tab 0" } },
        ActionCase { "bag", "bagButton", 0, { "navigate bag shop_tab 2 settings_tab 0" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Two clicks give two joins, so the card neither locks itself nor merges quick clicks. The points
// at x 60 and x 10 lie on the announcements' title, which shares its header with the link but must
// not act like it.
TEST_F(Home, EnterTwiceJoinsTwiceAndTheTitleDoesNothing)
{
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    click_on(at(d, "quickCard1"));
    click_on(at(d, "quickCard1"));
    EXPECT_EQ(calls, (QStringList { "join", "join" }));
    calls.clear();
    QQuickItem* header = at(d, "announcementsHeader");
    click_on(header, QPointF(60, 15));
    click_on(header, QPointF(10, 15));
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
}

// The first card is drawn with a gradient and is checked by its first stop, the others by a plain
// fill. Each move waits for the hovered flag and then expects the colours at once, so a colour
// animation added to the cards would break these checks. The card that was left is checked too, as
// a highlight that stays behind is the likelier mistake.
TEST_F(Home, HoverLightsOnlyTheCardUnderThePointer)
{
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    QQuickItem* one = at(d, "quickCard1");
    QQuickItem* three = at(d, "quickCard3");
    QQuickItem* four = at(d, "quickCard4");
    EXPECT_TRUE(near_colour(colour_of(one, "first_stop"), QColor("#FF5CA3")));
    hover(kit::centre_of(one));
    EXPECT_TRUE(wait_until([&] { return one->property("hovered").toBool(); }));
    EXPECT_TRUE(near_colour(colour_of(one, "first_stop"), QColor("#FF7BB7")));
    EXPECT_TRUE(near_colour(colour_of(one, "stroke_color"), QColor("#FFC6E2")));
    hover(kit::centre_of(three));
    EXPECT_TRUE(wait_until([&] { return three->property("hovered").toBool(); }));
    EXPECT_TRUE(near_colour(colour_of(three, "fill_color"), QColor("#EE471F2C")));
    EXPECT_TRUE(near_colour(colour_of(three, "stroke_color"), QColor("#99FF8CB4")));
    EXPECT_TRUE(near_colour(colour_of(one, "first_stop"), QColor("#FF5CA3")));
    QTest::mouseMove(window, kit::centre_of(four));
    EXPECT_TRUE(wait_until([&] { return four->property("hovered").toBool(); }));
    EXPECT_TRUE(near_colour(colour_of(three, "fill_color"), QColor("#DD29131B")));
    EXPECT_TRUE(near_colour(colour_of(three, "stroke_color"), QColor("#40FF8CB4")));
    EXPECT_TRUE(near_colour(colour_of(four, "fill_color"), QColor("#EE471F2C")));
    // The outline leans by 14 px over its 74 px of height. With the 4 px overlap of neighbours,
    // that leaves a slanted gap of 14 - 4 = 10 px between them. The path is compared as text, so
    // the numbers must have the same 12 significant digits as the page writes.
    EXPECT_EQ(four->property("path_text").toString(),
        QStringLiteral("M 14 0 L %1 0 L %2 74 L 0 74 Z")
            .arg(QString::number(four->width(), 'g', 12), QString::number(four->width() - 14, 'g', 12)));
}

// ---- news carousel and dots -------------------------------------------------

TEST_F(Home, SlidesFollowTheirSourcesAndTheStripGoesBack)
{
    bridge.set_version_text("v1.2");
    bridge.set_pass_season(3);
    bridge.set_game_server_address("198.51.100.4:7777");
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    QQuickItem* title = at(d, "slideTitle");
    QQuickItem* description = at(d, "slideDescription");
    EXPECT_EQ(title->property("text").toString(), "PATCH v1.2");
    QQuickItem* strip = at(d, "previousSlideStrip");
    EXPECT_NEAR(strip->width(), 44, 0.01);
    EXPECT_NEAR(strip->height(), at(d, "newsCarousel")->height(), 0.01);
    // Going back from slide 0 wraps to the last one, so three clicks visit 2, 1 and 0 and end at
    // the start.
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        click_on(strip);
        seen << d->property("slide_index").toInt();
    }
    EXPECT_EQ(seen, (QList<int> { 2, 1, 0 }));
    d->setProperty("slide_index", 2);
    EXPECT_TRUE(description->property("text").toString().endsWith(" IP 198.51.100.4:7777"));
    d->setProperty("slide_index", 1);
    EXPECT_TRUE(title->property("text").toString().endsWith("S3"));
    // With no end text set, the description stops right after its separator.
    EXPECT_TRUE(description->property("text").toString().endsWith(QStringLiteral("· ")));
    // The season's end as the pass writes it, which names the end itself.
    for (const QString& ends :
        { QStringLiteral(u"เหลือ 20 วัน 3 ชม. · จบ 12/01 18:00"), QStringLiteral(u"ซีซันนี้จบแล้ว") }) {
        bridge.set_pass_ends_text(ends);
        const QString shown = description->property("text").toString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(u"· ") + ends)) << shown.toStdString();
        // The end text already contains the word for "ends". Equal counts prove that the slide
        // does not put the same word in front of it again.
        EXPECT_EQ(shown.count(QStringLiteral(u"จบ")), ends.count(QStringLiteral(u"จบ")))
            << shown.toStdString();
    }
}

TEST_F(Home, DotsShowTheSlideAndOnlyADotTakesAClick)
{
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    QQuickItem* row = at(d, "slideDots");
    QList<QQuickItem*> dots = named_below(row, "SlidePagerDot");
    ASSERT_EQ(dots.size(), 3);
    // The child order is not relied on; sorting by x makes index i the dot of slide i.
    std::sort(dots.begin(), dots.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    // The dots are centred in a row 26 px high, so the 9 px active dot sits at y 8.5 and the 7 px
    // ones at 9.5. The group measures 9 + 7 + 7 plus two gaps of 7, that is 37 px, and keeps this
    // width whichever dot is active because exactly one is large.
    const auto check = [&](int active) {
        for (int i = 0; i < 3; ++i) {
            const double side = i == active ? 9 : 7;
            EXPECT_NEAR(dots[i]->width(), side, 0.01) << i;
            EXPECT_NEAR(dots[i]->y(), (26 - side) / 2, 0.01) << i;
            EXPECT_TRUE(near_colour(colour_of(dots[i]), QColor(i == active ? "#FF8CC1" : "#90FFFFFF"))) << i;
        }
        EXPECT_NEAR(dots[2]->x() + dots[2]->width() - dots[0]->x(), 37, 0.01);
        EXPECT_NEAR(dots[0]->x(), (row->width() - 37) / 2, 0.01);
    };
    check(0);
    // The 7 px gap between the first two dots.
    click_on(row, QPointF(dots[0]->x() + 9 + 3.5, 13));
    EXPECT_EQ(d->property("slide_index").toInt(), 0);
    click_on(dots[2]);
    EXPECT_EQ(d->property("slide_index").toInt(), 2);
    check(2);
    // A click on the dot already active must keep the slide, not toggle or advance it.
    click_on(dots[2]);
    EXPECT_EQ(d->property("slide_index").toInt(), 2);
}

// ---- announcements ----------------------------------------------------------

TEST_F(Home, AnnouncementLinesPlaceTheirCellsAndTheNoteShowsAlone)
{
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    QQuickItem* list = at(d, "AnnouncementList");
    // The empty note and the lines exclude each other: the one not shown is absent from the tree,
    // not merely hidden, which is why sizes of name searches are compared.
    EXPECT_EQ(named_below(list, "AnnouncementItem").size(), 0);
    QQuickItem* note = at(list, "announcementEmptyNote");
    EXPECT_EQ(note->property("text").toString(), QStringLiteral(u"ยังไม่มีประกาศ"));
    EXPECT_EQ(note->property("lineCount").toInt(), 1);
    EXPECT_NEAR(pixel_size(note), 13, 0.01);

    bridge.set_home_news_rows({ NewsRow { "ตอนนี้", "first", false }, NewsRow { "2 ชม.", "second", true } });
    EXPECT_EQ(named_below(list, "announcementEmptyNote").size(), 0);
    QList<QQuickItem*> lines = named_below(list, "AnnouncementItem");
    ASSERT_EQ(lines.size(), 2);
    std::sort(lines.begin(), lines.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->property("index").toInt() < b->property("index").toInt();
    });
    const double w = list->width();
    // The column places its lines on the next polish.
    EXPECT_TRUE(wait_until([&] { return lines[1]->y() - lines[0]->y() == 45; }));
    EXPECT_NEAR(w, at(d, "announcementsPanel")->width() - 36, 0.01);
    EXPECT_NEAR(rect_in(list, at(d, "announcementsPanel")).x(), 18, 0.01);
    EXPECT_NEAR(lines[1]->y() - lines[0]->y(), 45, 0.01);
    // The title stops 10 px before whatever follows it. Without a badge that is the 92 px time
    // cell, so it ends at w - 102; with one it is the badge at w - 142, so it ends at w - 152.
    struct
    {
        bool separator, badge;
        double title_end;
    } want[] = { { false, false, w - 102 }, { true, true, w - 152 } };
    for (int i = 0; i < 2; ++i) {
        QQuickItem* line = lines[i];
        EXPECT_NEAR(line->height(), 41, 0.01);
        // The named holder must exist in both lines, or the lookup itself fails; only what it has
        // loaded tells whether the separator or badge is there.
        EXPECT_EQ(quick_test::loaded(at(line, "announcementSeparator")) != nullptr, want[i].separator) << i;
        EXPECT_EQ(quick_test::loaded(at(line, "announcementBadge")) != nullptr, want[i].badge) << i;
        const QRectF title = rect_in(at(line, "announcementTitle"), line);
        EXPECT_NEAR(title.left(), 17, 0.01);
        EXPECT_NEAR(title.right(), want[i].title_end, 0.01) << i;
        QQuickItem* time = at(line, "announcementTime");
        EXPECT_NEAR(time->width(), 92, 0.01);
        EXPECT_NEAR(rect_in(time, line).right(), w, 0.01);
        EXPECT_EQ(time->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    }
    if (QQuickItem* badge = quick_test::loaded(at(lines[1], "announcementBadge"))) {
        EXPECT_NEAR(rect_in(badge, lines[1]).x(), w - 142, 0.01);
    }
    // The rows swap: the new top line has no separator.
    bridge.set_home_news_rows({ NewsRow { "2 ชม.", "second", true }, NewsRow { "ตอนนี้", "first", false } });
    // The top line is recognised by its index and not by its y, since positions may still be those
    // from before the swap.
    for (QQuickItem* line : named_below(list, "AnnouncementItem")) {
        const bool top = line->property("index").toInt() == 0;
        EXPECT_EQ(quick_test::loaded(at(line, "announcementSeparator")) != nullptr, !top);
    }
    bridge.set_home_news_rows({});
    EXPECT_EQ(named_below(list, "announcementEmptyNote").size(), 1);
}

// ---- trends and account card ------------------------------------------------

TEST_F(Home, TrendCardsShareTheRowAndOpenTheMap)
{
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(at(d, "trendsOnline")->property("text").toString(), QStringLiteral(u"– คนออนไลน์"));
    bridge.set_online_count_text("12");
    EXPECT_EQ(at(d, "trendsOnline")->property("text").toString(), QStringLiteral(u"12 คนออนไลน์"));
    // The second row carries a key that matches no species, to drive the picture's fallback
    // checked further down.
    bridge.set_home_species_rows({ SpeciesRow { "4 ตัวในเซิร์ฟ", "Allosaurus", "allosaurus" },
        SpeciesRow { "2 ตัวในเซิร์ฟ", "Mystery", "not-a-species" },
        SpeciesRow { "ยอดนิยม", "Stegosaurus", "stegosaurus" } });
    QList<QQuickItem*> cards = named_below(at(d, "trendsBody"), "TopSpeciesCard");
    ASSERT_EQ(cards.size(), 3);
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    EXPECT_NEAR(cards[0]->width(), cards[2]->width(), 0.01);
    EXPECT_NEAR(cards[1]->x() - cards[0]->x() - cards[0]->width(), 10, 0.01);
    EXPECT_NEAR(rect_in(cards[2], at(d, "trendsBody")).right(), at(d, "trendsBody")->width(), 0.01);
    // An unknown key shows the tyrannosaurus picture instead of an empty frame.
    QQuickItem* photo = at(cards[1], "picture");
    EXPECT_TRUE(photo->property("source").toString().endsWith("tyrannosaurus.jpg"))
        << photo->property("source").toString().toStdString();
    EXPECT_TRUE(near_colour(colour_of(cards[0], "border_color"), QColor("#33B48CFF")));
    hover(kit::centre_of(cards[0]));
    // The colour itself is polled here, so the border may take time to change.
    EXPECT_TRUE(
        wait_until([&] { return near_colour(colour_of(cards[0], "border_color"), QColor("#C18CFF")); }));
    click_on(cards[0], QPointF(10, 10));
    EXPECT_EQ(calls, QStringList { "navigate map shop_tab 0 settings_tab 0" });
}

TEST_F(Home, AccountCardShowsTheCurrenciesAndTheBagCount)
{
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    QList<QQuickItem*> tiles = named_below(d, "CurrencyTile");
    ASSERT_EQ(tiles.size(), 2);
    // Sorted from top to bottom, tile 0 is the coins and tile 1 the pass.
    std::sort(tiles.begin(), tiles.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    const auto value = [&](int i) { return at(tiles[i], "currencyValue")->property("text").toString(); };
    EXPECT_EQ(value(0), "0");
    bridge.set_coin_balance_text("12,500");
    EXPECT_EQ(value(0), "12,500");
    bridge.set_pass_level(3);
    bridge.set_pass_xp_per_level(40);
    bridge.set_pass_xp(15);
    // The pass tile shows total experience, full levels plus the current one: 3 * 40 + 15 = 135.
    EXPECT_EQ(value(1), "135");
    EXPECT_TRUE(near_colour(colour_of(at(tiles[0], "currencyIcon"), "tint"), QColor("#FF6BC8")));
    EXPECT_TRUE(near_colour(colour_of(at(tiles[1], "currencyIcon"), "tint"), QColor("#6BC2F2")));
    // The tile is the 270 px account card less 16 px on either side. The step of 68 px between
    // tiles is the height of 58 and a gap of 10.
    EXPECT_NEAR(tiles[0]->width(), 238, 0.01);
    EXPECT_NEAR(tiles[0]->height(), 58, 0.01);
    EXPECT_NEAR(tiles[1]->y() - tiles[0]->y(), 68, 0.01);
    EXPECT_NEAR(rect_in(tiles[0], at(d, "accountCardArea")).x(), 16, 0.01);

    QQuickItem* bag = at(d, "bagLabel");
    EXPECT_EQ(bag->property("text").toString(), QStringLiteral(u"กระเป๋าของฉัน"));
    bridge.set_bag_corpse_count(3);
    EXPECT_EQ(bag->property("text").toString(), QStringLiteral(u"กระเป๋าของฉัน (3)"));
    const QRectF button = rect_in(at(d, "bagButton"), at(d, "accountCardArea"));
    EXPECT_NEAR(button.bottom(), at(d, "accountCardArea")->height() - 16, 0.01);
    EXPECT_NEAR(button.width(), 238, 0.01);
    // The banner takes 27 % of the page height up to 190 px: 162 at 600, but 190 at 720, where 27
    // % would already be 194.4.
    for (double h : { 600.0, 720.0, 1000.0 }) {
        d->setHeight(h);
        EXPECT_NEAR(at(d, "accountBanner")->height(), std::min(0.27 * h, 190.0), 0.01) << h;
    }
}

struct PlusCase
{
    // Index of the tile counted from the top, after sorting.
    int tile;
    QStringList calls;
};
class HomePlus : public Home, public ::testing::WithParamInterface<PlusCase>
{
};

// The tile's body and its icon area are clicked first, at half of its 58 px height, and must log
// nothing. Only then is the plus clicked, so the final list holds that one call. Tile 0 leads to
// the shop on tab 3, tile 1 to the events page with the shop tab untouched.
TEST_P(HomePlus, OnlyThePlusOpensTheShopOnItsTab)
{
    const PlusCase& c = GetParam();
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    QList<QQuickItem*> tiles = named_below(d, "CurrencyTile");
    ASSERT_EQ(tiles.size(), 2);
    std::sort(tiles.begin(), tiles.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QQuickItem* tile = tiles[c.tile];
    click_on(tile, QPointF(100, 29));
    click_on(tile, QPointF(20, 29));
    EXPECT_TRUE(calls.isEmpty());
    click_on(at(tile, "currencyPlus"));
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, HomePlus,
    ::testing::Values(PlusCase { 0, { "navigate shop shop_tab 3 settings_tab 0" } },
        PlusCase { 1, { "navigate events shop_tab 0 settings_tab 0" } }));

// ---- plain text -------------------------------------------------------------

// The page area of a window of 1100 x 700, 1280 x 800 and 1920 x 1080 (the
// window less the navigation column and the bars above the page): no text
// of a card runs under a button of the page.
TEST_F(Home, NoTextOfACardRunsUnderAnotherElement)
{
    bridge.set_player_name("DemoRex");
    bridge.set_online_count_text("42 ออนไลน์");
    bridge.set_version_text("1.4.2");
    bridge.set_patch_notes_text("แก้ไขเสียงและแผนที่ ปรับการแสดงผลของ HUD ให้ลื่นขึ้นในทุกหน้าจอ");
    bridge.set_coin_balance_text("12,450");
    bridge.set_home_news_rows({ NewsRow { "2 ชม.", "ปิดปรับปรุงเซิร์ฟเวอร์คืนนี้ตั้งแต่เที่ยงคืนถึงตีสอง", true } });
    bridge.set_home_species_rows({ SpeciesRow { "12", "Tyrannosaurus", "tyrannosaurus" } });
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    // Where a text paints: its box, narrowed to its text when that is shorter.
    const auto painted = [&](QQuickItem* t) {
        // A text's box is often wider than its words, and the box alone would report overlaps
        // nobody sees. A right-aligned text of 40 px in a 92 px cell counts only for the last 40.
        // A text cut short keeps its box, as its implicit width is the larger of the two.
        const QRectF box = rect_in(t, d);
        const double w = std::min(box.width(), t->implicitWidth());
        const int align = t->property("horizontalAlignment").toInt();
        const double x = align == Qt::AlignRight ? box.right() - w
            : align == Qt::AlignHCenter          ? box.center().x() - w / 2
                                                 : box.x();
        return QRectF(x, box.y(), w, box.height());
    };
    // Visibility already takes the parents into account, whereas opacity is the item's own value
    // only.
    const auto shown = [](QQuickItem* i) { return i->isVisible() && i->opacity() > 0; };
    for (const QSizeF page : { QSizeF(860, 596), QSizeF(1040, 696), QSizeF(1680, 976) }) {
        d->setSize(page);
        QList<QQuickItem*> texts;
        for (QQuickItem* t : texts_below(d))
            if (shown(t) && !t->property("text").toString().isEmpty())
                texts << t;
        QList<QQuickItem*> buttons;
        // All items of a name are gathered, because the plus occurs once in each currency tile.
        for (const char* name : { "promoArrow", "slideArrow", "currencyPlus", "bagButton" })
            buttons << named_below(d, QString::fromLatin1(name));
        for (QQuickItem* t : texts) {
            const QRectF a = painted(t);
            const std::string name
                = t->objectName().toStdString() + " \"" + t->property("text").toString().toStdString() + "\"";
            for (QQuickItem* b : buttons) {
                // A button's own label lies inside it by design, so texts below the button are
                // left out of the comparison.
                if (shown(b) && !b->isAncestorOf(t)) {
                    EXPECT_FALSE(a.intersects(rect_in(b, d)))
                        << page.width() << "x" << page.height() << " " << name << " under "
                        << b->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(Home, ServiceStringsShowLiterally)
{
    const QString markup = "<b>x</b> &amp; <i>y</i>";
    bridge.set_player_name(markup);
    bridge.set_online_count_text(markup);
    bridge.set_version_text(markup);
    bridge.set_patch_notes_text(markup);
    bridge.set_coin_balance_text(markup);
    bridge.set_home_news_rows({ NewsRow { markup, markup, true } });
    // The key stays a real one, since it selects the picture and is not shown as text.
    bridge.set_home_species_rows({ SpeciesRow { markup, markup, "tyrannosaurus" } });
    QQuickItem* d = dashboard();
    ASSERT_NE(d, nullptr);
    int shown = 0;
    for (QQuickItem* text : texts_below(d)) {
        // The search is for containing the markup, not equalling it, because some places add words
        // of their own around the value.
        if (!text->property("text").toString().contains(markup))
            continue;
        ++shown;
        // The text property returns the raw string even when the item renders it as rich text, so
        // finding the markup there proves nothing about the display. The format has to be checked
        // as well.
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText))
            << text->objectName().toStdString();
    }
    // Name, online count, slide title and notes, coins, announcement title
    // and time, species name and count.
    EXPECT_EQ(shown, 9);
}

} // namespace
