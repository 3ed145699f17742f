// The skin page in the signed-in main window: its backdrop, the loading note
// while the embedded editor is on its way, and the cannot-open panel with its
// two buttons through real pointer input and the accessibility actions.
#include "bridge/colors.h"
#include "page_fixture.h"

#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

// Opens the skin page in the main window and checks it from outside, by flipping the failure flag
// on the bridge and reading the resulting item tree, geometry, colours and callback counts. The
// fixture opens the page once per test and looks the note and the panel up through their loading
// slots, so a test sees whatever is loaded at that moment. Setting the flag must swap the two
// slots synchronously, which is why the tests use panel items straight after the setter. Hover
// colours run through animations and are therefore waited for, while callbacks are counted and
// compared directly.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;

namespace {

// Both lookups go through the slot items on every call and keep no pointer, because a flag change
// replaces what the slots hold. A null result means the slot is empty, and several tests rely on
// that as the sign that the note or the panel is gone.
class SkinPage : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a window that never came up.
        if (HasFatalFailure())
            return;
        // The callbacks just count, so a test can tell one call from two and see that the other
        // button stayed silent.
        bridge.on_skin_editor_open_browser([this] { ++opened; });
        bridge.on_skin_editor_retry([this] { ++retried; });
        ASSERT_NE(open("skin"), nullptr);
    }
    QQuickItem* notice() const { return quick_test::loaded(below("skinLoadingSlot")); }
    QQuickItem* panel() const { return quick_test::loaded(below("skinCannotOpenSlot")); }
    // Searches below the current panel, so the failure flag must be set before a part is asked
    // for. Parts from an earlier panel must not be reused after the flag has been toggled.
    QQuickItem* panel_part(const char* name) const { return quick_test::find_item(panel(), name); }
    // The three stops of a button face's gradient, top to bottom.
    static QList<QColor> stops_of(QQuickItem* button)
    {
        // Collects every descendant object first, as gradient stops are plain objects and not
        // visual items.
        QList<QObject*> stops = quick_test::find_item(button, "face")->findChildren<QObject*>();
        // The stop type belongs to Qt Quick's private classes, so it is recognised by its class
        // name and not by a cast.
        stops.removeIf([](QObject* o) { return !o->inherits("QQuickGradientStop"); });
        // Sorted by position, so the comparison does not depend on the order in which the children
        // are found.
        std::sort(stops.begin(), stops.end(), [](QObject* a, QObject* b) {
            return a->property("position").toReal() < b->property("position").toReal();
        });
        QList<QColor> out;
        for (QObject* s : stops)
            out << colour_of(s);
        return out;
    }
    // Returns the first colour mismatch with its own message. The result also converts to bool,
    // which lets the hover test poll it until the animation has arrived.
    static ::testing::AssertionResult stops_are(QQuickItem* button, std::initializer_list<const char*> want)
    {
        const QList<QColor> got = stops_of(button);
        // The count is compared first, because the loop below indexes the found stops by the
        // expected ones and would run past the end of a shorter list.
        if (got.size() != qsizetype(want.size()))
            return ::testing::AssertionFailure() << got.size() << " stops";
        int i = 0;
        for (const char* w : want) {
            if (auto r = near_colour(got[i++], QColor(w)); !r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }

    int opened = 0;
    int retried = 0;
};

} // namespace

TEST_F(SkinPage, LoadingNoteIsCentredOverTheBackdrop)
{
    QQuickItem* page = host();
    EXPECT_EQ(page->objectName(), "SkinEditorPage");
    EXPECT_TRUE(near_colour(colour_of(page), QColor("#0D0915")));
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(panel(), nullptr);
    // The panel is searched for by name in the whole page as well, so one that was built outside
    // its slot would be noticed too.
    EXPECT_EQ(named_below(page, "SkinEditorCannotOpenPanel").size(), 0);
    EXPECT_EQ(notice()->objectName(), "SkinEditorLoadingNotice");
    EXPECT_EQ(notice()->property("text").toString(), QString::fromUtf8("กำลังโหลด Pelmora 3D\u2026"));
    EXPECT_EQ(notice()->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_TRUE(near_colour(colour_of(notice()), QColor("#BCB1CF")));

    // Centred on its own measured size, also when the area changes.
    for (const QSize size : { QSize(1280, 800), QSize(1100, 700), QSize(1600, 900) }) {
        resize(size.width(), size.height());
        const QPointF at = notice()->mapToItem(page, QPointF(0, 0));
        // The width must equal the implicit width, meaning the text is neither cut nor stretched.
        // Otherwise a wide item with left-aligned text could pass the centring checks below.
        EXPECT_NEAR(notice()->width(), notice()->implicitWidth(), 0.5);
        EXPECT_NEAR(at.x(), (area()->width() - notice()->implicitWidth()) / 2, 0.5) << size.width();
        EXPECT_NEAR(at.y(), (area()->height() - notice()->implicitHeight()) / 2, 0.5) << size.height();
        EXPECT_EQ(page->width(), area()->width());
        EXPECT_EQ(page->height(), area()->height());
    }
}

TEST_F(SkinPage, FailureSwapsNoteAndPanelWithinOneFrame)
{
    // Sampled at every frame: the two are never there together, and never
    // both missing.
    int both = 0, neither = 0, frames = 0;
    // This signal is emitted on the GUI thread after animations have advanced and before the scene
    // is synchronised for drawing, so the lambda can read the items and sees the state about to be
    // shown.
    QObject::connect(window(), &QQuickWindow::afterAnimating, window(), [&] {
        ++frames;
        both += notice() && panel();
        neither += !notice() && !panel();
    });
    // The page starts with the note, so this sequence takes the swap through both directions
    // twice.
    for (bool failed : { true, false, true, false }) {
        // No event loop runs between the setter and the checks, so a slot that loaded
        // asynchronously would fail here.
        bridge.set_skin_editor_failed(failed);
        // Swapped at once, before anything is drawn.
        EXPECT_EQ(panel() != nullptr, failed);
        EXPECT_EQ(notice() != nullptr, !failed);
        EXPECT_EQ(named_below(host(), "SkinEditorCannotOpenPanel").size(), failed ? 1 : 0);
        EXPECT_EQ(named_below(host(), "SkinEditorLoadingNotice").size(), failed ? 0 : 1);
        // Remembers the frame count before asking for a redraw. Waiting for a higher count
        // guarantees a sampled frame per state; without it both counters could stay at 0 because
        // nothing was drawn.
        const int seen = frames;
        window()->update();
        ASSERT_TRUE(wait_until([&] { return frames > seen; }));
    }
    EXPECT_EQ(both, 0);
    EXPECT_EQ(neither, 0);
}

TEST_F(SkinPage, PanelTextsAndButtonRowGeometry)
{
    bridge.set_skin_editor_failed(true);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->width(), 1040);
    EXPECT_EQ(panel()->height(), 696);
    const struct
    {
        const char* name;
        const char* text;
        int pixels; // 0: given in points
        int weight;
        const char* colour; // null: the default
    } texts[] = {
        { "cannotOpenIcon", "🎨", 40, QFont::Normal, nullptr },
        { "cannotOpenTitle", "เปิด Pelmora ในแอปไม่ได้บนเครื่องนี้", 20, QFont::Bold, "#F5F1FB" },
        { "cannotOpenBody",
            "เครื่องนี้ยังไม่มีตัวแสดงหน้าเว็บ (Qt WebEngine) หรือเปิดไม่ขึ้น\n"
            "กดปุ่มด้านล่างเพื่อแต่งสกินในเบราว์เซอร์แทนได้เลย ใช้บัญชี Steam เดียวกัน",
            0, QFont::Normal, "#BCB1CF" },
    };
    for (const auto& t : texts) {
        QQuickItem* text = panel_part(t.name);
        ASSERT_NE(text, nullptr) << t.name;
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(t.text)) << t.name;
        const QFont font = text->property("font").value<QFont>();
        if (t.pixels) {
            EXPECT_EQ(font.pixelSize(), t.pixels) << t.name;
        } else {
            // A font given in points has no pixel size, so the size is converted with the screen's
            // density. At 96 dpi, 10.125 points become 10.125 * 96 / 72 = 13.5 px.
            EXPECT_NEAR(font.pointSizeF() * window()->screen()->logicalDotsPerInchY() / 72.0, 13.5, 1e-3);
        }
        EXPECT_EQ(font.weight(), t.weight) << t.name;
        if (t.colour) {
            EXPECT_TRUE(near_colour(colour_of(text), QColor(t.colour))) << t.name;
        }
        EXPECT_EQ(text->width(), panel()->width()) << t.name;
        EXPECT_EQ(text->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter)) << t.name;
        // The body holds one line break and so counts two lines; a third would mean that the text
        // wrapped.
        EXPECT_EQ(text->property("lineCount").toInt(), t.pixels ? 1 : 2) << t.name; // no wrapping
    }

    // The block is centred in the page height, 12 px between its children.
    QQuickItem* column = panel_part("cannotOpenColumn");
    QQuickItem* row = panel_part("cannotOpenButtons");
    EXPECT_NEAR(column->y(), (696 - column->height()) / 2, 0.5);
    EXPECT_EQ(row->height(), 36);
    // Starting at -12 makes the first child expected at -12 + 12 = 0, so the same formula serves
    // the first child and those after it.
    qreal bottom = -12;
    for (QQuickItem* child : column->childItems()) {
        EXPECT_NEAR(child->y(), bottom + 12, 0.5) << child->objectName().toStdString();
        bottom = child->y() + child->height();
    }
    // The column ends at the bottom of its last child, with no trailing gap. A gap there would
    // push the block off centre.
    EXPECT_NEAR(column->height(), bottom, 0.5);

    // Each button is its label plus 15 px a side, 36 high; the pair is
    // centred 10 px apart.
    QQuickItem* browser = panel_part("openInBrowserButton");
    QQuickItem* retry = panel_part("retryButton");
    for (QQuickItem* b : { browser, retry }) {
        QQuickItem* label = quick_test::find_item(b, "label");
        EXPECT_NEAR(b->width(), label->implicitWidth() + 30, 0.5);
        EXPECT_EQ(b->height(), 36);
        EXPECT_NEAR(label->x(), (b->width() - label->implicitWidth()) / 2, 0.5);
        EXPECT_NEAR(label->y(), (36 - label->implicitHeight()) / 2, 0.5);
    }
    EXPECT_EQ(browser->property("text").toString(), "เปิด Pelmora ในเบราว์เซอร์");
    EXPECT_EQ(retry->property("text").toString(), "ลองอีกครั้ง");
    // Both edges are mapped into the panel. The pair is centred when the space left of the first
    // button equals 1040 minus the right edge of the second.
    const qreal left = browser->mapToItem(panel(), QPointF(0, 0)).x();
    const qreal right = retry->mapToItem(panel(), QPointF(retry->width(), 0)).x();
    EXPECT_NEAR(retry->mapToItem(panel(), QPointF(0, 0)).x() - (left + browser->width()), 10, 0.5);
    EXPECT_NEAR(left, 1040 - right, 0.5);
    EXPECT_EQ(quick_test::find_item(browser, "label")->property("font").value<QFont>().weight(), 600);
    EXPECT_EQ(quick_test::find_item(retry, "label")->property("font").value<QFont>().weight(), 500);
}

TEST_F(SkinPage, ClicksCallTheirCallbacksOnce)
{
    bridge.set_skin_editor_failed(true);
    QQuickItem* browser = panel_part("openInBrowserButton");
    QQuickItem* retry = panel_part("retryButton");
    click(kit::centre_of(browser));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(retried, 0);
    EXPECT_NE(panel(), nullptr); // the panel stays
    click(kit::centre_of(retry));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(retried, 1);

    // Pressed on a button and released off it, or pressed and released
    // beside them: nothing.
    for (QQuickItem* b : { browser, retry }) {
        // The spacing is passed as the delay before the press, which keeps it apart in time from
        // the click before it.
        QTest::mousePress(window(), Qt::LeftButton, {}, kit::centre_of(b), kit::click_spacing());
        QTest::mouseMove(window(), QPoint(700, 700));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(700, 700));
    }
    click(QPoint(400, 760));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(retried, 1);

    // The accessible default action does what a click does.
    press_action(quick_test::find_item(browser, "face"));
    press_action(quick_test::find_item(retry, "face"));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(retried, 2);
}

TEST_F(SkinPage, ButtonColoursAtRestAndHovered)
{
    bridge.set_skin_editor_failed(true);
    QQuickItem* browser = panel_part("openInBrowserButton");
    QQuickItem* retry = panel_part("retryButton");
    QQuickItem* glow = quick_test::find_item(browser, "glow");
    EXPECT_TRUE(stops_are(browser, { "#AB55FF", "#9B4DFF", "#9047EC" }));
    EXPECT_EQ(glow->property("blur").toReal(), 8);
    // Eight-digit colours put alpha first: 73 is 115 of 255, about 45 percent opacity.
    EXPECT_TRUE(near_colour(colour_of(glow), QColor("#739B4DFF")));
    QQuickItem* retry_face = quick_test::find_item(retry, "face");
    EXPECT_TRUE(near_colour(colour_of(retry_face), QColor("#CC2A1D42")));
    QObject* border = retry_face->property("border").value<QObject*>();
    EXPECT_EQ(border->property("width").toReal(), 1);
    EXPECT_TRUE(near_colour(colour_of(border), QColor("#40B48CFF")));
    EXPECT_EQ(quick_test::find_item(retry, "glow"), nullptr); // a plain button makes no glow

    // The glow widens at once, the gradient follows over 120 ms.
    hover(kit::centre_of(browser));
    // Once hovered is set the blur is already at its end value, while the gradient is still under
    // way. The check that the stops do not match yet shows that they are animated.
    ASSERT_TRUE(wait_until([&] { return browser->property("hovered").toBool(); }));
    EXPECT_EQ(glow->property("blur").toReal(), 16);
    EXPECT_FALSE(stops_are(browser, { "#BF5FFF", "#AE56FF", "#A150EC" }));
    EXPECT_TRUE(wait_until([&] { return bool(stops_are(browser, { "#BF5FFF", "#AE56FF", "#A150EC" })); }));

    // Moving to the other button also ends the first hover, so one move checks the second button's
    // lighter face and the first one's way back to its resting colours.
    hover(kit::centre_of(retry));
    EXPECT_TRUE(wait_until([&] { return bool(near_colour(colour_of(retry_face), QColor("#CC2F204A"))); }));
    EXPECT_TRUE(wait_until([&] { return bool(stops_are(browser, { "#AB55FF", "#9B4DFF", "#9047EC" })); }));
    EXPECT_EQ(glow->property("blur").toReal(), 8);
}

TEST_F(SkinPage, ComingBackAfterThePanelStartsWithTheNote)
{
    bridge.set_skin_editor_failed(true);
    // These pointers turn null when their objects are destroyed, so the wait below proves that
    // page and panel were deleted and not merely hidden.
    QPointer<QQuickItem> page = host();
    QPointer<QQuickItem> first = panel();
    // Puts the old panel into a hovered state first, so there is something that could wrongly
    // carry over to the next one.
    hover(kit::centre_of(panel_part("retryButton")));
    ASSERT_TRUE(wait_until([&] { return panel_part("retryButton")->property("hovered").toBool(); }));

    // Leaving drops the page with its panel; the page switch clears the flag.
    open("home");
    EXPECT_TRUE(wait_until([&] { return page.isNull() && first.isNull(); }));
    bridge.set_skin_editor_failed(false);
    open("skin");
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(panel(), nullptr);

    // A further failure brings a new panel, nothing hovered or pressed.
    QTest::mouseMove(window(), QPoint(400, 760));
    bridge.set_skin_editor_failed(true);
    ASSERT_NE(panel(), nullptr);
    for (const char* name : { "openInBrowserButton", "retryButton" }) {
        EXPECT_FALSE(panel_part(name)->property("hovered").toBool()) << name;
        EXPECT_FALSE(panel_part(name)->property("pressed").toBool()) << name;
    }
}
