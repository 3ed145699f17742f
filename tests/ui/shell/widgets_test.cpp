// Shared widgets and the login screen, each in a plain window under Xvfb.
#include "bridge/appbridge.h"
#include "bridge/colors.h"
#include "quick_fixture.h"
#include "waits.h"
#include "widget_fixture.h"
#include "window/appwindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

using namespace quick_test;

namespace {
// Shows one QML file at a time in a plain window and checks how properties set by name turn into
// sizes, colours, parts and signals. A test calls show() for the root item, writes its properties
// and reads the result from the root or from children found by name. Results that arrive through
// events or image loading are waited for with the ASSERT_SOON macros; bound values are read
// straight after the write. The login tests also drive the bridge and send mouse events, for which
// the new size must be laid out first. The font test at the end needs no window.
class Widget : public kit::Kit
{
protected:
    // The name is that of the loader, which must exist itself; the answer is whether it holds an
    // item at the moment.
    bool exists(QQuickItem* root, const char* loader) const { return loaded(find_item(root, loader)); }
};
} // namespace

struct EggCase
{
    // Negative is idle, 0 up to 1 is a running update, and 1 is the hatched end state.
    double progress;
    bool arc, halo, egg, hatchling, badge;
    // How many of the three crack loaders hold an item; which ones is not told apart.
    int cracks;
};

class EggStates : public Widget, public ::testing::WithParamInterface<EggCase>
{
};

TEST_P(EggStates, PartsFollowProgress)
{
    const EggCase& c = GetParam();
    QQuickItem* egg = show("widgets/UpdateEgg.qml");
    ASSERT_NE(egg, nullptr);
    egg->setProperty("version", "0.8.0");
    egg->setProperty("progress", c.progress);
    EXPECT_EQ(exists(egg, "eggArc"), c.arc);
    EXPECT_EQ(exists(egg, "eggHalo"), c.halo);
    // The egg's group stays in the tree and is merely hidden, so it is checked by visibility where
    // the other parts are checked by existence.
    EXPECT_EQ(find_item(egg, "eggGroup")->isVisible(), c.egg);
    EXPECT_EQ(exists(egg, "eggHatchling"), c.hatchling);
    EXPECT_EQ(exists(egg, "eggBadge"), c.badge);
    int cracks = 0;
    for (const char* name : { "eggCrack0", "eggCrack1", "eggCrack2" })
        cracks += exists(egg, name) ? 1 : 0;
    EXPECT_EQ(cracks, c.cracks);
    // The size must stay 40 x 40 in each state, so that the parts coming and going do not move
    // what is laid out around the egg.
    EXPECT_EQ(egg->width(), 40);
    EXPECT_EQ(egg->height(), 40);
}

// The rows sit on the edges. -7 looks like -1, so the sign counts and not the value; 0 is already
// running. The first crack comes above 0.25 and not at it. At 1 the egg is hidden and the
// hatchling is there, while the three cracks stay loaded.
INSTANTIATE_TEST_SUITE_P(Cases, EggStates,
    ::testing::Values(EggCase { -1, false, true, true, false, true, 0 },
        EggCase { -7, false, true, true, false, true, 0 }, EggCase { 0, true, false, true, false, false, 0 },
        EggCase { 0.25, true, false, true, false, false, 0 },
        EggCase { 0.26, true, false, true, false, false, 1 },
        EggCase { 0.55, true, false, true, false, false, 1 },
        EggCase { 0.95, true, false, true, false, false, 3 },
        EggCase { 1, true, false, false, true, false, 3 }));

TEST_F(Widget, EggPressOnlyWhileIdle)
{
    QQuickItem* egg = show("widgets/UpdateEgg.qml");
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
    QSignalSpy starts(egg, SIGNAL(start_update()));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(starts.count(), 1);
    // Each progress is tried with a click and with a direct press(), so the guard has to hold in
    // the function too and not just in the touch area.
    for (double p : { 0.0, 0.5, 1.0 }) {
        egg->setProperty("progress", p);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
        QMetaObject::invokeMethod(egg, "press");
    }
    EXPECT_EQ(starts.count(), 1);
    // A negative value after a finished update makes the egg idle again, and the same direct call
    // now counts: the block is not permanent.
    egg->setProperty("progress", -3.0);
    QMetaObject::invokeMethod(egg, "press");
    EXPECT_EQ(starts.count(), 2);
}

struct BadgeCase
{
    const char* name;
    // Null leaves the property untouched, so that row tests the widget's own default.
    const char* tint;
    bool success;
    const char* label;
    // The colour that the background is made from, at 14% opacity.
    const char* base;
};

class BadgeColours : public Widget, public ::testing::WithParamInterface<BadgeCase>
{
};

TEST_P(BadgeColours, LabelAndTint)
{
    const BadgeCase& c = GetParam();
    QQuickItem* badge = show("widgets/Badge.qml");
    badge->setProperty("text", "Pass");
    if (c.tint)
        badge->setProperty("tint", QColor(c.tint));
    badge->setProperty("success", c.success);
    EXPECT_EQ(find_item(badge, "badgeLabel")->property("color").value<QColor>(), QColor(c.label)) << c.name;
    EXPECT_EQ(badge->property("color").value<QColor>(), color_with_alpha(QColor(c.base), 0.14)) << c.name;
}

// By default the label and the background come from two colours; a tint replaces both. The last
// row sets a tint and success together, and success must win.
INSTANTIATE_TEST_SUITE_P(Cases, BadgeColours,
    ::testing::Values(BadgeCase { "default", nullptr, false, "#F5F1FB", "#BCB1CF" },
        BadgeCase { "amber", "#F2A93B", false, "#F2A93B", "#F2A93B" },
        BadgeCase { "success", "#F2A93B", true, "#3DDC84", "#3DDC84" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widget, EmptyBadgeHasItsMinimumWidth)
{
    QQuickItem* badge = show("widgets/Badge.qml");
    badge->setProperty("text", "");
    // Measured before a text was ever set and again after one was removed: the width has to come
    // from the present text and keep nothing of the longer one.
    const qreal empty = badge->implicitWidth();
    badge->setProperty("text", "Premium+ member");
    EXPECT_GT(badge->implicitWidth(), empty);
    badge->setProperty("text", "");
    EXPECT_EQ(badge->implicitWidth(), empty);
}

struct HexCase
{
    // The scale that the expected values follow: height 14 * s, radius 7 * s, font 9 * s pixels.
    // For 0.75 that is 10.5, 5.25 and 6.75.
    double s;
    double height, radius, font;
};

class HexLabel : public Widget, public ::testing::WithParamInterface<HexCase>
{
};

TEST_P(HexLabel, SizesFollowTheHudScale)
{
    const HexCase& c = GetParam();
    QQuickItem* label = show("hud/HudHexNameLabel.qml");
    label->setProperty("s", c.s);
    label->setProperty("px", 100);
    label->setProperty("py", 50);
    label->setProperty("text", "Highlands");
    EXPECT_NEAR(label->height(), c.height, 1e-4);
    EXPECT_NEAR(label->property("radius").toDouble(), c.radius, 1e-4);
    QQuickItem* text = label->childItems().at(0);
    // The padding grows with the scale as well: 8 * 0.75 = 6 px are added to the text's own width.
    EXPECT_NEAR(label->width(), text->implicitWidth() + 8 * c.s, 1e-4);
    // Centred on the point.
    EXPECT_NEAR(label->x() + label->width() / 2, 100, 1e-4);
    EXPECT_NEAR(label->y() + label->height() / 2, 50, 1e-4);
    const QFont font = text->property("font").value<QFont>();
    // Turns points into pixels: at 96 dpi, 5.0625 pt * 96 / 72 = 6.75 px. QFont holds a pixel size
    // as a whole number, and pointSizeF() is -1 for a font set that way, so a fractional size has
    // to be given in points.
    EXPECT_NEAR(font.pointSizeF() * window->screen()->logicalDotsPerInchY() / 72.0, c.font, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexLabel,
    ::testing::Values(HexCase { 0.75, 10.5, 5.25, 6.75 }, HexCase { 1.6, 22.4, 11.2, 14.4 },
        HexCase { 0.6, 8.4, 4.2, 5.4 }));

TEST_F(Widget, HexLabelWithEmptyName)
{
    QQuickItem* label = show("hud/HudHexNameLabel.qml");
    label->setProperty("s", 1.0);
    label->setProperty("px", 10);
    label->setProperty("text", "");
    // No text leaves the bare padding, 0 + 8 * 1. Centred on px = 10, the label then starts at 10
    // - 8 / 2 = 6.
    EXPECT_NEAR(label->width(), 8, 1e-4);
    EXPECT_NEAR(label->height(), 14, 1e-4);
    EXPECT_NEAR(label->x(), 6, 1e-4);
}

TEST_F(Widget, PortraitKeepsItsAspectAndFallsBack)
{
    QQuickItem* portrait = show("widgets/SpeciesPortrait.qml");
    portrait->setProperty("species", "tyrannosaurus");
    portrait->setWidth(180);
    QQuickItem* image = find_item(portrait, "portraitImage");
    // The picture may load in the background, so its status is waited for before sizes are read.
    ASSERT_SOON_EQ(image->property("status").toInt(), 1); // Image.Ready
    // The height follows the given width in the ratio 356 to 360: 356 * 180 / 360 = 178. The
    // implicit width stays 360 although the item is 180 wide.
    EXPECT_NEAR(portrait->implicitHeight(), 356.0 * 180 / 360, 1e-6);
    EXPECT_EQ(portrait->implicitWidth(), 360);
    portrait->setProperty("species", "Triceratops");
    EXPECT_EQ(image->property("source").toUrl().toString(), "image://asset/portraits/tyrannosaurus.jpg");
    // A cropping fill mode scales the picture to cover the item and paints past its edges, so
    // clipping has to be on with it.
    EXPECT_TRUE(portrait->clip());
    EXPECT_EQ(image->property("fillMode").toInt(), 2); // Image.PreserveAspectCrop
}

TEST_F(Widget, TitleBarButtonHoverColours)
{
    QQuickItem* button = show("shell/TitleBarButton.qml");
    button->setHeight(34);
    EXPECT_EQ(button->width(), 46);
    // Alpha alone decides here: at alpha 0 the other channels cannot be seen.
    EXPECT_EQ(button->property("color").value<QColor>().alpha(), 0);
    QTest::mouseMove(window, QPoint(20, 17));
    ASSERT_SOON_EQ(button->property("color").value<QColor>(), QColor("#14FFFFFF"));
    // The pointer is still over the button, so the flag has to change the hover colour without a
    // new mouse event.
    button->setProperty("danger", true);
    EXPECT_EQ(button->property("color").value<QColor>(), QColor("#E81123"));
    QTest::mouseMove(window, QPoint(200, 200));
    ASSERT_SOON_EQ(button->property("color").value<QColor>().alpha(), 0);
}

TEST_F(Widget, TopBarStatKeepsItsContentAtTheMinimum)
{
    QQuickItem* stat = show("widgets/TopBarStat.qml");
    stat->setProperty("caption", "PING");
    stat->setProperty("value", "123 ms");
    stat->setHeight(64);
    const qreal min = stat->property("contentMin").toReal();
    // 72 is the room for both side margins. With 30 taken away, min + 42 is left: 21 px on each
    // side in place of 36, and the content keeps its full width.
    stat->setWidth(min + 72 - 30); // less than it needs
    QQuickItem* content = stat->childItems().at(0);
    // The bar takes the side margins away alike: the content stays centred.
    EXPECT_EQ(content->x(), (stat->width() - min) / 2);
    EXPECT_EQ(content->width(), min);
}

class LoginScreen : public Widget
{
};

TEST_F(LoginScreen, StatesSwitchLineAndLabelTogether)
{
    bridge.set_app_version("v0.7.29 · native");
    QQuickItem* screen = show("shell/SteamLoginScreen.qml", { 1040, 766 });
    screen->setSize(QSizeF(1040, 766));
    // Looks the item up again on every call, so each check reads the text as it is at that point.
    const auto text = [&](const char* name) { return find_item(screen, name)->property("text").toString(); };
    EXPECT_EQ(text("wordmark"), "MORKALIN");
    EXPECT_EQ(text("heading"), QStringLiteral(u"เข้าสู่ระบบ"));
    EXPECT_EQ(text("stateLine"), QStringLiteral(u"ใช้บัญชี Steam เดียวกับที่เล่นเกม"));
    EXPECT_EQ(text("label"), QStringLiteral(u"เข้าสู่ระบบด้วย Steam"));
    EXPECT_EQ(text("versionLine"), QStringLiteral(u"v0.7.29 · native"));
    bridge.set_steam_login_pending(true);
    EXPECT_EQ(text("stateLine"), QStringLiteral(u"เปิดหน้า Steam ในเบราว์เซอร์แล้ว · ล็อกอินเสร็จแล้วกลับมาที่แอปได้เลย"));
    EXPECT_EQ(text("label"), QStringLiteral(u"เปิดหน้า Steam อีกครั้ง"));
    QQuickItem* address = find_item(screen, "addressLine");
    ASSERT_NE(address, nullptr);
    EXPECT_FALSE(address->isVisible());
    // A page that no browser opened: the screen says so, why, and where the
    // page is, to open by hand; a browser that takes the next press's page
    // brings the waiting line back.
    const QString page = QStringLiteral("http://127.0.0.1:8189/api/auth/steam/start?port=40001&state=abc");
    // Pending stays true from here on: a failure text has to take over from the waiting line, and
    // clearing it below has to bring that line back.
    bridge.set_steam_login_failure(QStringLiteral(u"ไม่พบเบราว์เซอร์บนเครื่องนี้"));
    bridge.set_steam_login_address(page);
    EXPECT_EQ(text("stateLine"),
        QStringLiteral(
            u"เปิดหน้า Steam ไม่ได้: ไม่พบเบราว์เซอร์บนเครื่องนี้ · เปิดที่อยู่ด้านล่างในเบราว์เซอร์เอง แล้วล็อกอินให้เสร็จ"));
    EXPECT_TRUE(address->isVisible());
    EXPECT_EQ(address->property("text").toString(), page);
    EXPECT_GT(address->height(), 0);
    bridge.set_steam_login_failure({});
    bridge.set_steam_login_address({});
    EXPECT_EQ(text("stateLine"), QStringLiteral(u"เปิดหน้า Steam ในเบราว์เซอร์แล้ว · ล็อกอินเสร็จแล้วกลับมาที่แอปได้เลย"));
    EXPECT_FALSE(address->isVisible());

    // The block is centred vertically; the button centred horizontally.
    QQuickItem* column = find_item(screen, "loginColumn");
    EXPECT_NEAR(column->y(), (766 - column->height()) / 2, 0.5);
    QQuickItem* button = find_item(screen, "steamButton");
    // The button is 260 wide, so it starts at 390.
    EXPECT_EQ(button->x(), (1040 - 260) / 2);

    int logins = 0;
    bridge.on_steam_login([&] { ++logins; });
    // The clicks go where the button is drawn once the new size is laid out.
    ASSERT_TRUE(quick_test::wait_for_frame(window));
    const QPoint c = button->mapToScene(QPointF(130, 18)).toPoint();
    // A click while waiting asks again. Both are spaced beyond a double click,
    // from each other and from the last press of an earlier test, which would
    // turn the first into the second half of a double click.
    const int spacing = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    // The last argument is the delay in milliseconds before the click's events are sent.
    QTest::mouseClick(window, Qt::LeftButton, {}, c, spacing);
    ASSERT_SOON_EQ(logins, 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, c, spacing);
    ASSERT_SOON_EQ(logins, 2);
}

TEST_F(LoginScreen, PressedWinsOverHover)
{
    QQuickItem* screen = show("shell/SteamLoginScreen.qml", { 1040, 766 });
    screen->setSize(QSizeF(1040, 766));
    // The pointer goes where the button is drawn once the new size is laid out.
    ASSERT_TRUE(quick_test::wait_for_frame(window));
    QQuickItem* button = find_item(screen, "steamButton");
    QQuickItem* touch = button->childItems().last(); // the touch area
    const QPoint c = button->mapToScene(QPointF(130, 18)).toPoint();
    QTest::mouseMove(window, c);
    ASSERT_SOON(touch->property("containsMouse").toBool());
    // Read while the pointer only hovers; the press below keeps it inside, so both states hold
    // then and the darker colour shows which one wins.
    EXPECT_EQ(button->property("base").value<QColor>(), color_brighter(QColor("#9B4DFF"), 0.12));
    QTest::mousePress(window, Qt::LeftButton, {}, c);
    ASSERT_SOON(touch->property("pressed").toBool());
    EXPECT_EQ(button->property("base").value<QColor>(), color_darker(QColor("#9B4DFF"), 0.2));
    QTest::mouseRelease(window, Qt::LeftButton, {}, c);
}

// The five Kanit weights and their italics are registered once, whatever the
// number of windows, and a bold italic text resolves to Kanit's own face.
TEST(Fonts, KanitFacesRegisteredOnce)
{
    // Called twice on purpose: the repeat must report success too and must not add the family
    // again.
    ASSERT_TRUE(fonts_register_once());
    ASSERT_TRUE(fonts_register_once());
    EXPECT_EQ(QFontDatabase::families().count(QStringLiteral("Kanit")), 1);
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Kanit"));
    // Five weights, upright and italic. The italic of Regular is named just "Italic".
    for (const char* style : { "Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Italic",
             "Medium Italic", "SemiBold Italic", "Bold Italic", "ExtraBold Italic" })
        EXPECT_TRUE(styles.contains(QLatin1String(style)))
            << style << " in " << styles.join(',').toStdString();
    QFont font(QStringLiteral("Kanit"));
    font.setWeight(QFont::ExtraBold);
    font.setItalic(true);
    // QFontInfo tells which font was really chosen, while QFont would merely repeat the request; a
    // fallback family would show up here.
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("Kanit"));
    EXPECT_TRUE(info.italic());
}
