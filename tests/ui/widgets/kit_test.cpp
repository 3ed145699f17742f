// The shared widgets, each in a plain window under Xvfb: geometry against
// measured label sizes, colours within one step per channel, pointer states
// through real input.
#include "bridge/colors.h"
#include "bridge/uirules.h"
#include "waits.h"
#include "widget_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDeadlineTimer>
#include <QJSValue>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <functional>

// Each test mounts QML in a window through the fixture's show or show_qml, drives it by setting
// properties or sending pointer input, and reads geometry and colours back from child items looked
// up by object name. The parameterised suites run one test body over a table of cases, while the
// plain tests walk a single widget through several states. Values that animate or arrive after
// event processing are awaited with the ASSERT_SOON family, and settled ones are read at once. The
// order of steps inside a test matters, because later checks start from the state that earlier
// ones left behind.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;

namespace {

// --- ActionButton ---------------------------------------------------------

struct KindCase
{
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters, digits or underscores; it also labels failures.
    const char* name;
    // The exact word given to the button. The plain case passes an empty string, and its name is
    // then the readable label.
    const char* kind;
    // Fill at rest, with alpha first when eight digits are given: #CC2A1D42 is #2A1D42 at 204/255
    // opacity. The hovered, pressed and glow colours are derived from it.
    const char* base;
    bool flat; // solid fill with a 1 px border, label weight 500
    // Expected colour of the label text, not the text itself.
    const char* label;
    // Glow blur at rest and under the pointer. Zero means that no glow item may exist at all, not
    // merely that it is invisible.
    double glow_idle, glow_hover;
};

// Joining the window fixture with the parameter interface gives each case its own freshly created
// widget, so no hover or press state leaks from one kind to the next.
class ButtonKinds : public Kit, public ::testing::WithParamInterface<KindCase>
{
};

// Takes one kind through rest, hover and press in that order. The rest checks must come before the
// first pointer move, because hovering changes both the fill and the glow.
TEST_P(ButtonKinds, LookAtRestHoveredAndPressed)
{
    const KindCase& c = GetParam();
    QQuickItem* button = show("widgets/ActionButton.qml");
    button->setProperty("text", "Buy now");
    button->setProperty("kind", c.kind);
    button->setWidth(160);
    button->setPosition({ 20, 20 });
    QQuickItem* face = child(button, "face");
    QQuickItem* label = child(button, "label");
    const QColor base(c.base);

    // The fill eases towards its new colour, so the checks wait for it to arrive before anything
    // else about the resting look is read.
    ASSERT_SOON(near_colour(colour_of(button, "shown"), base)); // the kind was set after creation
    QObject* border = face->property("border").value<QObject*>();
    EXPECT_EQ(border->property("width").toReal(), c.flat ? 1 : 0) << c.name;
    EXPECT_TRUE(near_colour(colour_of(border), QColor("#40B48CFF"))) << c.name;
    // A QML gradient that is not set can read back as either null or undefined, so both count as a
    // solid fill.
    const QJSValue gradient = face->property("gradient").value<QJSValue>();
    EXPECT_EQ(gradient.isNull() || gradient.isUndefined(), c.flat) << c.name;
    EXPECT_EQ(label->property("font").value<QFont>().weight(), c.flat ? 500 : 600) << c.name;
    EXPECT_TRUE(near_colour(colour_of(label), QColor(c.label))) << c.name;
    // A glow exists only while its blur is above zero, in the base colour.
    const auto expect_glow = [&](double blur) {
        // Checks the number on the button first and then the item made from it. A failed ASSERT in
        // here leaves the lambda only, and the test body carries on after the call.
        EXPECT_EQ(button->property("glow_blur").toReal(), blur) << c.name;
        QQuickItem* glow = quick_test::loaded(child(button, "glowSlot"));
        // The slot is found by name whether or not it holds anything; what is tested is whether it
        // has loaded a glow.
        ASSERT_EQ(glow != nullptr, blur > 0) << c.name;
        if (glow) {
            EXPECT_TRUE(glow->isVisible()) << c.name;
            EXPECT_EQ(glow->property("blur").toReal(), blur) << c.name;
            // The glow is the resting base colour at 45% opacity, even while the hovered fill is
            // brighter.
            EXPECT_TRUE(near_colour(colour_of(glow), color_with_alpha(base, 0.45))) << c.name;
        }
    };
    expect_glow(c.glow_idle);
    EXPECT_EQ(button->height(), 36);
    // The label is centred on its measured size.
    EXPECT_NEAR(label->x(), (160 - label->width()) / 2, 0.5);
    // Uses the height of 36 just confirmed: a label 18 high, for example, has to start at (36 -
    // 18) / 2 = 9.
    EXPECT_NEAR(label->y(), (36 - label->height()) / 2, 0.5);

    const QPoint at = centre_of(button);
    hover(at);
    ASSERT_SOON(button->property("hovered").toBool());
    // The ghost base is fully transparent, so its hover look is a faint white veil of 16/255
    // opacity instead of a brightened base. The other kinds, the unknown word included, go 0.12
    // brighter.
    const QColor hovered = std::string(c.kind) == "ghost" ? QColor("#10FFFFFF") : color_brighter(base, 0.12);
    ASSERT_SOON(near_colour(colour_of(button, "shown"), hovered));
    expect_glow(c.glow_hover);

    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // Pressed is derived from the base colour, not from the hovered one, so the two effects must
    // not add up.
    ASSERT_SOON(near_colour(colour_of(button, "shown"), color_darker(base, 0.2)));
    // Ends the press well away from the button, which covers x 20 to 180 and y 20 to 56, so that
    // no mouse button stays down when the test finishes.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(390, 290));
}

// The last two columns are the glow at rest and hovered: primary grows from 8 to 16, gold has none
// until hovered and then 10, and the others never glow.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonKinds,
    ::testing::Values(KindCase { "primary", "primary", "#9B4DFF", false, "#F5F1FB", 8, 16 },
        KindCase { "gold", "gold", "#F2A93B", false, "#1A1206", 0, 10 },
        KindCase { "danger", "danger", "#9B1F2A", false, "#F5F1FB", 0, 0 },
        KindCase { "ghost", "ghost", "#00000000", true, "#F5F1FB", 0, 0 },
        KindCase { "plain", "", "#CC2A1D42", true, "#F5F1FB", 0, 0 },
        // Kind words are exact: "Gold" is an unknown word, the
        // plain colour drawn as a borderless gradient.
        KindCase { "unknown", "Gold", "#CC2A1D42", false, "#F5F1FB", 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// Tells an animated fill from one that jumps, by catching it before it has arrived and then
// waiting for the end colour.
TEST_F(Kit, ButtonFillChangesOver120Milliseconds)
{
    QQuickItem* button = show("widgets/ActionButton.qml");
    button->setProperty("kind", "primary");
    button->setSize({ 120, 36 });
    button->setPosition({ 20, 20 });
    hover(centre_of(button));
    // Not there at once, there within the animation (with room for a slow frame).
    ASSERT_SOON(button->property("hovered").toBool());
    // Must directly follow the hover wait. Any further event processing in between would let the
    // animation advance, and the fill could already be at its end colour.
    EXPECT_FALSE(near_colour(colour_of(button, "shown"), color_brighter(QColor("#9B4DFF"), 0.12)));
    ASSERT_SOON_WITHIN(
        near_colour(colour_of(button, "shown"), color_brighter(QColor("#9B4DFF"), 0.12)), kWaitDeadlineMs);
}

struct SizeCase
{
    const char* name;
    bool small;
    // Inset is the space on each side of the label and font is a size in pixels, not points. With
    // an inset of 15 the button asks for the label width plus 30.
    double height, inset, font;
};

class ButtonSizes : public Kit, public ::testing::WithParamInterface<SizeCase>
{
};

// Runs one size over three labels on the same button, so the height and minimum width also have to
// follow a text that changes after creation.
TEST_P(ButtonSizes, HeightLabelAndMinimumWidth)
{
    const SizeCase& c = GetParam();
    QQuickItem* button = show("widgets/ActionButton.qml");
    button->setProperty("small", c.small);
    // The empty text leaves just the two insets, 30 wide for regular and 20 for small. The Thai
    // one has to give the same height as the Latin one.
    for (const char* text : { "", "ซาก", "Kemrapass and more" }) {
        button->setProperty("text", QString::fromUtf8(text));
        QQuickItem* label = child(button, "label");
        EXPECT_EQ(button->height(), c.height) << c.name;
        EXPECT_NEAR(button->implicitWidth(), label->implicitWidth() + 2 * c.inset, 0.5) << c.name << text;
        const QFont font = label->property("font").value<QFont>();
        // QFont holds pixel sizes as whole numbers, so 13.5 can be carried only as a point size.
        // It is turned back into pixels here: at 96 dots per inch, 10.125 pt * 96 / 72 = 13.5.
        EXPECT_NEAR(font.pointSizeF() * window->screen()->logicalDotsPerInchY() / 72.0, c.font, 1e-3)
            << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonSizes,
    ::testing::Values(SizeCase { "regular", false, 36, 15, 13.5 }, SizeCase { "small", true, 28, 10, 12 }),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both ways to activate the button, pointer and accessibility action, first while disabled
// and then after enabling the same instance.
TEST_F(Kit, DisabledButtonIsDimmedAndInert)
{
    QQuickItem* button = show("widgets/ActionButton.qml");
    button->setProperty("kind", "gold");
    button->setProperty("text", "Open");
    button->setSize({ 120, 36 });
    button->setPosition({ 20, 20 });
    // The clicked signal is declared in QML and has no C++ member pointer, so the spy has to use
    // the string form.
    QSignalSpy clicks(button, SIGNAL(clicked()));
    button->setEnabled(false);
    EXPECT_EQ(button->opacity(), 0.45);
    hover(centre_of(button));
    click(centre_of(button));
    // A single read could come before a late hover event. The condition therefore has to hold over
    // a stretch of time after the input was sent.
    EXPECT_TRUE(stays_true_for(
        [&] { return !button->property("hovered").toBool() && button->property("glow_blur").toReal() == 0; },
        50));
    // Neither the hover nor the click may leave the fill brightened or darkened. Dimming is done
    // by opacity, so the colour itself stays the gold base.
    ASSERT_SOON(near_colour(colour_of(button, "shown"), QColor("#F2A93B")));
    // The accessible role, name and action sit on the inner face item rather than on the button's
    // root, so the interface is asked for there.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child(button, "face"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), "Open");
    // The one action offered is the default one; a disabled button reports
    // it and refuses the action.
    EXPECT_EQ(
        face->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    EXPECT_TRUE(face->state().disabled);
    // Calls the action directly, without a pointer event, so it shows that the refusal does not
    // rest on mouse input being blocked.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0);

    // The interface obtained earlier is kept and asked again, so its state has to follow the item
    // rather than be a snapshot from when it was queried.
    button->setEnabled(true);
    EXPECT_FALSE(face->state().disabled);
    EXPECT_EQ(button->opacity(), 1);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    click(centre_of(button));
    // One click comes from the accessibility action and one from the mouse. The spy is not
    // cleared, so the later check that the count is still 2 covers the press released outside.
    EXPECT_EQ(clicks.count(), 2);
    // A press released outside is no click.
    QTest::mousePress(window, Qt::LeftButton, {}, centre_of(button), click_spacing());
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(390, 290));
    EXPECT_EQ(clicks.count(), 2);
}

// In a row layout a small button keeps its minimum width and a regular one
// stretches over the rest.
TEST_F(Kit, ButtonsInARowLayout)
{
    QQuickItem* row = show_qml("import QtQuick\nimport QtQuick.Layouts\nimport Morkalin.Ui\n"
                               "RowLayout { width: 400; spacing: 10\n"
                               "  ActionButton { objectName: \"chip\"; small: true; text: \"ขนาดเล็ก\" }\n"
                               "  ActionButton { objectName: \"wide\"; text: \"ซื้อ\" } }");
    QQuickItem* chip = child(row, "chip");
    QQuickItem* wide = child(row, "wide");
    // The layout gives out sizes after the items are created, so nothing about widths can be read
    // until the stretched button has received one.
    ASSERT_SOON(wide->width() > 0);
    const qreal chip_label = chip->property("label_width").toReal();
    // The 20 is twice the small button's inset of 10, which means the chip gets exactly its
    // minimum and no share of the spare width.
    EXPECT_NEAR(chip->width(), chip_label + 20, 0.5);
    EXPECT_EQ(chip->height(), 28);
    // The layout snaps the stretched cell to whole pixels.
    EXPECT_NEAR(wide->width(), 400 - 10 - chip->width(), 1.0);
    EXPECT_EQ(wide->height(), 36);
}

// --- TabStrip, ToggleRow --------------------------------------------------

TEST_F(Kit, TabsShareTheSpareWidthEquallyAndReportClicks)
{
    // Covers widths and positions first, then colours for the current and hovered tab, and last
    // the clicks. The tab items collected at the start are reused throughout.
    QQuickItem* strip = show("widgets/TabStrip.qml", { 600, 100 });
    strip->setProperty("tabs", QStringList { "HUD", "ปุ่มลัด", "บัญชีและการเชื่อมต่อ" });
    strip->setWidth(560);
    strip->setPosition({ 20, 20 });
    QList<QQuickItem*> tabs;
    qreal labels = 0;
    for (const char* name : { "tab0", "tab1", "tab2" }) {
        tabs << child(strip, name);
        // Stops here when a tab is not found, because the next statement looks up a label inside
        // it.
        ASSERT_NE(tabs.last(), nullptr) << name;
        labels += child(tabs.last(), "label")->implicitWidth();
    }
    // Spare width is what remains after the three labels and two gaps of 6. If the labels took 200
    // in total, each tab would get (560 - 200 - 12) / 3 = 116 on top of its own label.
    const qreal share = (560 - labels - 12) / 3;
    qreal x = 0;
    for (QQuickItem* tab : tabs) {
        QQuickItem* label = child(tab, "label");
        EXPECT_NEAR(tab->width(), label->implicitWidth() + share, 0.5);
        EXPECT_NEAR(tab->x(), x, 0.5);
        EXPECT_EQ(tab->height(), 32);
        EXPECT_NEAR(label->x(), (tab->width() - label->width()) / 2, 0.5);
        // Running left edge: the next tab begins after this one's width plus the gap of 6.
        x += tab->width() + 6;
    }
    // The strip's own wish holds the labels and gaps without any spare width, so it can shrink to
    // this size.
    EXPECT_NEAR(strip->implicitWidth(), labels + 12, 0.5);

    const auto pill = [&](int i) { return child(tabs[i], "pill"); };
    const auto pill_border = [&](int i) { return pill(i)->property("border").value<QObject*>(); };
    // None of these is a valid index for three tabs; 3 is the first one past the end. Such a value
    // has to leave all tabs in the resting look instead of clamping to a neighbour.
    for (int current : { -1, 3, 7 }) {
        strip->setProperty("current_index", current);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(near_colour(colour_of(pill(i)), QColor("#CC241938"))) << current << " " << i;
            EXPECT_TRUE(near_colour(colour_of(pill_border(i)), QColor("#3DB48CFF")));
        }
    }
    strip->setProperty("current_index", 1);
    EXPECT_TRUE(near_colour(colour_of(pill(1)), QColor("#389B4DFF")));
    EXPECT_TRUE(near_colour(colour_of(pill_border(1)), QColor("#9B4DFF")));
    // Hover changes the fill alone, so the border is still checked against the resting colour.
    hover(centre_of(tabs[2]));
    ASSERT_SOON(near_colour(colour_of(pill(2)), QColor("#10FFFFFF")));
    EXPECT_TRUE(near_colour(colour_of(pill_border(2)), QColor("#3DB48CFF")));
    hover(centre_of(tabs[1])); // the current tab keeps its look under the pointer
    // Waiting for the tab just left to fall back shows that the pointer move has been handled.
    // Only then does reading the current tab's unchanged look prove anything.
    ASSERT_SOON(near_colour(colour_of(pill(2)), QColor("#CC241938")));
    EXPECT_TRUE(near_colour(colour_of(pill(1)), QColor("#389B4DFF")));

    QSignalSpy clicked(strip, SIGNAL(tab_clicked(int)));
    click(centre_of(tabs[2]));
    // Clicking the tab that is already current is reported as well, so a handler can receive the
    // index it already has.
    click(centre_of(tabs[1]));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(clicked[1][0].toInt(), 1);
    EXPECT_EQ(strip->property("current_index").toInt(), 1); // the page moves it, not the strip

    // An empty list removes the tab items, so the pointers gathered above and the lambdas using
    // them must not be touched after this line.
    strip->setProperty("tabs", QStringList {});
    EXPECT_EQ(child(strip, "tab0"), nullptr);
}

// Separates the two ways the state can change: a click updates the property and emits, while a
// property write from outside moves the switch without a signal.
TEST_F(Kit, ToggleRowClickSetsThenReportsAndParentChangesStayQuiet)
{
    // The handler reads `checked` as a parent's handler would.
    QQuickItem* row = show_qml("import Morkalin.Ui\n"
                               "ToggleRow { property bool checked_when_told: false\n"
                               "            onToggled: checked_when_told = checked }");
    row->setProperty("text", QStringLiteral(u"🗺️ น้ำ"));
    row->setWidth(268);
    row->setPosition({ 16, 20 });
    EXPECT_EQ(row->height(), 30);
    QQuickItem* track = child(row, "track");
    QQuickItem* knob = child(row, "knob");
    EXPECT_EQ(track->y(), 4);
    // The switch box is 40 wide and flush with the right edge, so it starts at 228. The label ends
    // at 218, which leaves a gap of 10.
    EXPECT_EQ(child(row, "switchBox")->x(), 268 - 40);
    EXPECT_EQ(child(row, "label")->width(), 268 - 50);
    // The knob rests at 3 when off and at 21 when on, a travel of 18.
    EXPECT_EQ(knob->x(), 3);
    EXPECT_TRUE(near_colour(colour_of(track), QColor("#22FFFFFF")));

    QSignalSpy toggled(row, SIGNAL(toggled(bool)));
    // The centre of the row, at 134 of 268, lies over the label and not over the switch, so this
    // also shows that the whole row takes clicks.
    click(centre_of(row));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggled[0][0].toBool());
    EXPECT_TRUE(row->property("checked").toBool());
    EXPECT_TRUE(row->property("checked_when_told").toBool()); // set before the signal
    ASSERT_SOON_EQ(knob->x(), 21.0);
    ASSERT_SOON(near_colour(colour_of(track), QColor("#9B4DFF")));

    row->setProperty("checked", false);
    ASSERT_SOON_EQ(knob->x(), 3.0);
    // Read after the knob has travelled back, by which time a signal caused by the write would
    // have been counted.
    EXPECT_EQ(toggled.count(), 1);

    // A wrapped label makes the row taller and keeps the switch centred.
    row->setProperty("text", QString("แจ้งเตือนเมื่อเลือดต่ำ ").repeated(6));
    QQuickItem* label = child(row, "label");
    // The label keeps 4 above and 4 below. The row's height of 30 for a short text is a minimum
    // that a wrapped label exceeds.
    EXPECT_NEAR(row->height(), label->implicitHeight() + 8, 0.5);
    EXPECT_GT(row->height(), 30);
    // The track is 22 high: in a row of 30 it sits at 4, as checked earlier, and in one of 70 it
    // would sit at 24.
    EXPECT_NEAR(track->y(), (row->height() - 22) / 2, 0.5);
}

// --- Badge, PageHeader, StatTile, ProgressBar -------------------------------

struct BadgeLook
{
    const char* name;
    // Null leaves the tint property untouched, so the badge's default colour is what gets tested.
    const char* tint;
    // Wins over the tint: the success case also sets amber and still expects green.
    bool success;
    // Fill and border are the tint's colour with alpha 0x24 and 0x59, about 14% and 35%. Whatever
    // alpha the tint brings is replaced in these two but kept in the label, which the own_alpha
    // case pins down.
    const char *fill, *border, *label;
};

class BadgeLooks : public Kit, public ::testing::WithParamInterface<BadgeLook>
{
};

TEST_P(BadgeLooks, SizeAndColours)
{
    const BadgeLook& c = GetParam();
    QQuickItem* badge = show("widgets/Badge.qml");
    badge->setProperty("text", "ผ่านแล้ว");
    if (c.tint)
        badge->setProperty("tint", QColor(c.tint));
    badge->setProperty("success", c.success);
    QQuickItem* label = child(badge, "badgeLabel");
    // The width follows the label with 10 on each side, while the height is fixed at 24 whatever
    // the text.
    EXPECT_NEAR(badge->width(), label->implicitWidth() + 20, 0.5);
    EXPECT_EQ(badge->height(), 24);
    EXPECT_NEAR(label->x(), 10, 0.5);
    EXPECT_NEAR(label->y(), (24 - label->height()) / 2, 0.5);
    EXPECT_TRUE(near_colour(colour_of(badge), QColor(c.fill))) << c.name;
    EXPECT_TRUE(near_colour(colour_of(badge->property("border").value<QObject*>()), QColor(c.border)))
        << c.name;
    EXPECT_TRUE(near_colour(colour_of(label), QColor(c.label))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadgeLooks,
    ::testing::Values(BadgeLook { "plain", nullptr, false, "#24BCB1CF", "#59BCB1CF", "#F5F1FB" },
        BadgeLook { "success", "#F2A93B", true, "#243DDC84", "#593DDC84", "#3DDC84" },
        BadgeLook { "amber", "#F2A93B", false, "#24F2A93B", "#59F2A93B", "#F2A93B" },
        BadgeLook { "red", "#FF5A64", false, "#24FF5A64", "#59FF5A64", "#FF5A64" },
        BadgeLook { "own_alpha", "#80BCB1CF", false, "#24BCB1CF", "#59BCB1CF", "#80BCB1CF" }),
    [](const auto& info) { return std::string(info.param.name); });

// Never sets a text, so what remains is the padding of 10 on each side and the fixed height.
TEST_F(Kit, EmptyBadgeIsTwentyByTwentyFour)
{
    QQuickItem* badge = show("widgets/Badge.qml");
    EXPECT_EQ(badge->width(), 20);
    EXPECT_EQ(badge->height(), 24);
}

// Builds the header up from a title alone to icon and subtitle, checking that the optional parts
// are absent until their text is set and that the title block moves to make room.
TEST_F(Kit, PageHeaderBoxMovesTheTextAndTheTitleElides)
{
    QQuickItem* header = show("widgets/PageHeader.qml", { 700, 200 });
    header->setProperty("title", QStringLiteral(u"แจ้งเตือน"));
    header->setWidth(600);
    header->setHeight(60);
    QQuickItem* text = child(header, "pageHeaderText");
    EXPECT_EQ(quick_test::loaded(child(header, "pageHeaderIcon")), nullptr);
    EXPECT_EQ(text->x(), 0);
    EXPECT_EQ(quick_test::loaded(child(header, "pageHeaderSubtitle")), nullptr);
    EXPECT_NEAR(text->y(), (60 - text->height()) / 2, 0.5);

    header->setProperty("icon", QStringLiteral(u"🦖"));
    QQuickItem* box = quick_test::loaded(child(header, "pageHeaderIcon"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), 44);
    EXPECT_EQ(box->height(), 44);
    // The box of 44 is centred in the header's height of 60: (60 - 44) / 2 = 8.
    EXPECT_EQ(child(header, "pageHeaderIcon")->y(), 8);
    // The box of 44 plus a gap of 12. Without an icon the text started at 0, so the gap disappears
    // along with the box.
    EXPECT_EQ(text->x(), 56);
    // The icon box sets a floor for the height; a taller text block takes over.
    EXPECT_EQ(header->implicitHeight(), std::max(44.0, text->implicitHeight()));

    header->setProperty("subtitle", QStringLiteral(u"เลือกเรื่องที่อยากให้เตือน"));
    ASSERT_NE(quick_test::loaded(child(header, "pageHeaderSubtitle")), nullptr);

    QQuickItem* title = child(header, "pageTitle");
    const QFont font = title->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 25);
    EXPECT_EQ(font.weight(), 800);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(near_colour(colour_of(title), QColor("#F5F1FB")));
    // Twenty repeats are far wider than the header's 600, which forces the elision. The title has
    // to cut off rather than wrap onto a second line.
    header->setProperty("title", QString("ตั้งค่าโปรแกรม ").repeated(20));
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_TRUE(title->property("truncated").toBool());
}

// The value takes its natural width at the right and the caption fills what is left, so each
// change of value must move both.
TEST_F(Kit, StatTileValueSitsAtTheRightEdge)
{
    QQuickItem* tile = show("widgets/StatTile.qml");
    tile->setProperty("label", QStringLiteral(u"👑 สิทธิ์ Prime"));
    tile->setProperty("value", QStringLiteral(u"–"));
    tile->setWidth(300);
    QQuickItem* value = child(tile, "value");
    EXPECT_EQ(tile->height(), 22);
    // Checks the right edge instead of x, because x depends on how wide the value is in the font
    // in use.
    EXPECT_NEAR(value->x() + value->width(), 300, 0.5);
    EXPECT_TRUE(near_colour(colour_of(value), QColor("#F5F1FB")));
    tile->setProperty("value", QStringLiteral(u"มีสิทธิ์แล้ว"));
    tile->setProperty("ok", true);
    EXPECT_NEAR(value->x() + value->width(), 300, 0.5);
    EXPECT_NEAR(value->width(), value->implicitWidth(), 0.5);
    EXPECT_NEAR(child(tile, "caption")->width(), 300 - value->width(), 0.5);
    EXPECT_TRUE(near_colour(colour_of(value), QColor("#3DDC84")));
    EXPECT_TRUE(near_colour(colour_of(child(tile, "caption")), QColor("#BCB1CF")));
    // With no value there is nothing to make room for, so the caption gets the full 300.
    tile->setProperty("value", "");
    EXPECT_NEAR(child(tile, "caption")->width(), 300, 0.5);
}

struct BarCase
{
    // Value is the fraction given to the bar, while radius and fill are the expected pixels on a
    // bar 200 wide. A value of 0.25 gives a fill of 50.
    double height, value, radius, fill;
};

class BarFill : public Kit, public ::testing::WithParamInterface<BarCase>
{
};

TEST_P(BarFill, RadiusAndClampedFill)
{
    const BarCase& c = GetParam();
    QQuickItem* bar = show("widgets/ProgressBar.qml");
    bar->setWidth(200);
    bar->setHeight(c.height);
    bar->setProperty("value", c.value);
    // The radius is half the height and is not rounded: a bar 5 high gets 2.5.
    EXPECT_NEAR(bar->property("radius").toReal(), c.radius, 1e-6);
    // The fill slides to its width, so the final value is awaited. A difference is compared
    // because the width is a floating-point number.
    ASSERT_SOON(std::abs(child(bar, "fill")->width() - c.fill) < 1e-6);
}

// Out-of-range values clamp to the ends: -0.3 gives an empty bar and 1.7 a full one. A value that
// is not a number also has to end as a full bar, and not as a fill with an undefined width.
INSTANTIATE_TEST_SUITE_P(Cases, BarFill,
    ::testing::Values(BarCase { 4, 0.5, 2, 100 }, BarCase { 5, 0.25, 2.5, 50 }, BarCase { 8, -0.3, 4, 0 },
        BarCase { 8, 1.7, 4, 200 }, BarCase { 8, std::nan(""), 4, 200 }));

TEST_F(Kit, BarFillMovesLinearlyOver250Milliseconds)
{
    QQuickItem* bar = show("widgets/ProgressBar.qml");
    bar->setWidth(200);
    bar->setProperty("value", 0.2);
    QQuickItem* fill = child(bar, "fill");
    // The fill has to settle at 0.2 * 200 = 40 first. Otherwise the part-way check below could be
    // met by the first movement rather than by the one under test.
    ASSERT_SOON_EQ(fill->width(), 40.0);
    bar->setProperty("value", 0.8);
    // Part-way after a first frame, at the end well within a second.
    ASSERT_SOON(fill->width() > 40 && fill->width() < 160);
    ASSERT_SOON_EQ_WITHIN(fill->width(), 160.0, kWaitDeadlineMs);
}

// --- HeadingArrowMarker, CardFrame, kill cause ------------------------------

TEST_F(Kit, HeadingArrowGlowStrokeAndTurn)
{
    // Checks the still shape first, then the turn. The marker must be back at width 24 before the
    // turn, after the narrow width used for the stroke.
    QQuickItem* marker = show("widgets/HeadingArrowMarker.qml");
    marker->setSize({ 24, 24 });
    marker->setPosition({ 100, 100 });
    // Compared as exact text, so the way numbers are formatted, including the trailing digits of
    // 11.360002, is part of what is pinned. At heading 0 the outline is symmetric about x = 50.
    EXPECT_EQ(marker->property("path").toString(), "M 50 4 L 88.64 88.64 L 50 68.4 L 11.360002 88.64 Z");
    QQuickItem* glow = child(marker, "glow");
    // The glow is 1.71 times the marker's 24, which gives 41.04. It overhangs on all sides, so the
    // next two checks look at its centre instead of its corner.
    EXPECT_NEAR(glow->width(), 41.04, 1e-4);
    EXPECT_NEAR(glow->x() + glow->width() / 2, 12, 1e-4);
    EXPECT_NEAR(glow->y() + glow->height() / 2, 12, 1e-4);
    EXPECT_NEAR(marker->property("stroke_width").toReal(), 24.0 / 14, 1e-4);
    marker->setWidth(10);
    // The stroke is the width divided by 14 with a floor of 1: a width of 10 would give about
    // 0.71, too thin.
    EXPECT_EQ(marker->property("stroke_width").toReal(), 1);
    marker->setWidth(24);

    // 350 to 10 goes back through 180, not forward through 0.
    marker->setProperty("heading", 350);
    // The first turn has to be finished before the next is started, or the samples would not begin
    // at 350.
    ASSERT_SOON_EQ_WITHIN(marker->property("shown_heading").toReal(), 350.0, kWaitDeadlineMs);
    // Looked at every few milliseconds until the turn ends, so the steps
    // between are seen even where each one comes late.
    marker->setProperty("heading", 10);
    // Samples of the animated heading, in time order. The first is taken before any wait, so the
    // list is never empty when its last entry is read.
    QList<double> seen;
    QDeadlineTimer deadline(kWaitDeadlineMs);
    while (!deadline.hasExpired()) {
        seen << marker->property("shown_heading").toReal();
        if (seen.last() == 10.0)
            break;
        QTest::qWait(5);
    }
    ASSERT_EQ(seen.last(), 10.0);
    // At least one sample strictly between the ends proves that the arrow turned instead of
    // jumping.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double h) { return h > 10 && h < 350; }));
    // A turn through 0 would show values such as 355 or 5, and both fall outside this range.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](double h) { return h >= 10 && h <= 350; }));
    // The drawn outline follows the shown heading, so once the turn has ended it equals the rule's
    // path for 10.
    EXPECT_EQ(marker->property("path").toString(), ui_rules::heading_arrow_path(10));
}

TEST_F(Kit, CardFrameHighlightBorderAndOwnLook)
{
    QQuickItem* card = show("widgets/CardFrame.qml");
    card->setSize({ 300, 200 });
    card->setPosition({ 40, 40 });
    QQuickItem* line = child(card, "topHighlight");
    EXPECT_EQ(line->x(), 14);
    EXPECT_EQ(line->y(), 0);
    // The line stays 14 clear of each side: 300 - 28 = 272.
    EXPECT_EQ(line->width(), 272);
    EXPECT_EQ(line->height(), 1);
    QQuickItem* border = child(card, "border");
    EXPECT_EQ(border->property("radius").toReal(), 16);
    EXPECT_TRUE(near_colour(colour_of(border->property("border").value<QObject*>()), QColor("#2EB48CFF")));
    EXPECT_TRUE(child(card, "panel")->isVisible());
    EXPECT_FALSE(child(card, "solidPanel")->isVisible());

    // Setting a background switches from the default panel to the solid one, so the two are
    // checked as alternatives.
    card->setProperty("background", QColor("#EA10191E"));
    card->setProperty("border_color", QColor("#3DDC84"));
    EXPECT_FALSE(child(card, "panel")->isVisible());
    EXPECT_TRUE(near_colour(colour_of(child(card, "solidPanel")), QColor("#EA10191E")));
    EXPECT_TRUE(near_colour(colour_of(border->property("border").value<QObject*>()), QColor("#3DDC84")));
    // At a width of 20 the two margins of 14 would leave -8, so the line has to hide.
    card->setWidth(20);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(Kit, KillCauseShowsExactlyOneDrawing)
{
    QQuickItem* icon = show("overlays/KillCauseIcon.qml");
    icon->setSize({ 20, 22 });
    const auto drawn = [&](const char* name) { return quick_test::loaded(child(icon, name)); };
    // Goes back to the first state at the end, so a drawing that was unloaded has to be able to
    // load again.
    for (bool player : { true, false, true }) {
        icon->setProperty("player_kill", player);
        QQuickItem* swords = drawn("swordsIcon");
        QQuickItem* skull = drawn("skullIcon");
        ASSERT_EQ(swords != nullptr, player);
        ASSERT_EQ(skull != nullptr, !player);
        // This is the slot that places the drawing, and it carries position and size. The stroke
        // colour belongs to the item loaded inside it, which is why the two are kept apart.
        QQuickItem* shown = player ? child(icon, "swordsIcon") : child(icon, "skullIcon");
        // Both drawings are centred in the box of 20 by 22: swords of 20 by 20 start at (0, 1),
        // and the skull of 18 by 20 starts at (1, 1).
        EXPECT_EQ(shown->position(), player ? QPointF(0, 1) : QPointF(1, 1));
        EXPECT_EQ(shown->size(), player ? QSizeF(20, 20) : QSizeF(18, 20));
        QQuickItem* drawing = player ? swords : skull;
        EXPECT_TRUE(
            near_colour(drawing->property("stroke").value<QColor>(), QColor(player ? "#D3C39E" : "#A8B3A5")));
    }
}

// Every text a widget shows from outside comes out literally, never as markup.
struct PlainCase
{
    const char* file;
    // The properties that accept outside text. They are all set on one instance before the item
    // tree is searched.
    std::vector<const char*> properties;
};

class PlainText : public Kit, public ::testing::WithParamInterface<PlainCase>
{
};

// Walks the visual tree depth first and checks each text item that holds the markup. The count
// goes out through the pointer so that the caller can tell a pass from having found nothing.
void expect_plain_texts(QQuickItem* root, const QString& markup, int* shown)
{
    // Asks for the C++ class behind the QML Text type, which also matches types derived from it.
    if (root->inherits("QQuickText")) {
        if (root->property("text").toString().contains(markup)) {
            ++*shown;
            EXPECT_EQ(root->property("textFormat").toInt(), 0) // Text.PlainText
                << root->objectName().toStdString();
        }
    }
    for (QQuickItem* c : root->childItems())
        expect_plain_texts(c, markup, shown);
}

TEST_P(PlainText, MarkupShowsLiterally)
{
    const PlainCase& c = GetParam();
    QQuickItem* item = show(c.file, { 600, 200 });
    item->setWidth(560);
    // Holds a style tag, an image reference and an entity, three things a rich text format would
    // interpret instead of showing.
    const QString markup = QStringLiteral("<b>x</b><img src=\"a.png\">&amp;");
    for (const char* property : c.properties) {
        // "tabs" is the one list of texts.
        if (std::string(property) == "tabs")
            item->setProperty(property, QStringList { markup, markup });
        else
            item->setProperty(property, markup);
    }
    int shown = 0;
    expect_plain_texts(item, markup, &shown);
    // Without this the test would pass for a widget that never displayed the text at all.
    EXPECT_GE(shown, 1) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainText,
    ::testing::Values(PlainCase { "widgets/ActionButton.qml", { "text" } },
        PlainCase { "widgets/Badge.qml", { "text" } }, PlainCase { "widgets/TabStrip.qml", { "tabs" } },
        PlainCase { "widgets/ToggleRow.qml", { "text" } },
        PlainCase { "widgets/PageHeader.qml", { "icon", "title", "subtitle" } },
        PlainCase { "widgets/StatTile.qml", { "label", "value" } },
        PlainCase { "shell/ToastBubble.qml", { "text" } }),
    [](const auto& info) {
        // Reduces the path to its bare file name, because a test name may not contain slashes or
        // dots: "widgets/Badge.qml" becomes "Badge".
        std::string name = info.param.file;
        name = name.substr(name.find('/') + 1);
        return name.substr(0, name.find('.'));
    });

// --- EmojiText ------------------------------------------------------------

// A line with colour emoji laid out in parts takes the size a text item of
// the whole line takes, and each emoji picture and each run of words sits
// where that item draws it; a line too narrow for it is that one text item,
// elided.
TEST_F(Kit, EmojiTextSitsWhereOneTextWould)
{
    // The plain Text shares the line's text and font through bindings, so it serves as the
    // yardstick for size in each case without being updated by hand.
    QQuickItem* root = show_qml(R"(
        import QtQuick
        import Morkalin.Bridge
        import Morkalin.Ui
        Item {
            width: 600; height: 200
            property alias line: line
            property alias plain: plain
            EmojiText { id: line; objectName: "line"; color: "#F5F1FB" }
            Text { id: plain; y: 100; text: line.text; font: line.font; textFormat: Text.PlainText }
        }
    )",
        { 600, 200 });
    ASSERT_TRUE(root);
    QQuickItem* line = child(root, "line");
    QQuickItem* plain = root->property("plain").value<QQuickItem*>();
    // Every item below the line with the name, in the order they stand.
    const std::function<void(QQuickItem*, const char*, QList<QQuickItem*>&)> all_named
        = [&](QQuickItem* item, const char* name, QList<QQuickItem*>& found) {
              // The item itself is tested before its children, which gives the order in which the
              // parts stand in the tree. The checks below pair them up by index and rely on that.
              if (item->objectName() == QLatin1String(name))
                  found << item;
              for (QQuickItem* below : item->childItems())
                  all_named(below, name, found);
          };
    const auto named = [&](const char* name) {
        QList<QQuickItem*> found;
        all_named(line, name, found);
        return found;
    };
    const struct
    {
        const char16_t* text;
        int pixel_size;
        int weight;
        QList<const char16_t*> emoji; // drawn as pictures, in order
        // Zero means left-aligned at the natural width, so just the cases that need centring give
        // a number.
        double centred_in = 0; // a width to centre the line in
    } cases[] = { { u"✨ กดเพื่อเสก", 11, 400, { u"✨" }, 120 }, { u"🚀 วาปไปหา", 13, 600, { u"🚀" } },
        { u"DemoRex · 100 ฿ → 🪙 120", 13, 600, { u"🪙" } },
        { u"20/12 09:14 · ⏳ รอตรวจ", 11, 400, { u"⏳" } }, { u"💳 เติมเงินรอตรวจ", 15, 600, { u"💳" } },
        { u"Tyrannosaurus · โต 62% · ❤ 82% · ⚡ 64%", 13, 400, { u"❤", u"⚡" } },
        { u"🚀 วาป · 🧲 ดึง · 🍖 เติม", 12, 500, { u"🚀", u"🧲", u"🍖" }, 300 },
        { u"ราคา 120 ฿", 12, 500, {} }, { u"ตั้ง", 13, 400, {} } };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // Starts from the line's current font so that the family is kept and just size and weight
        // change.
        QFont font = line->property("font").value<QFont>();
        font.setPixelSize(c.pixel_size);
        font.setWeight(QFont::Weight(c.weight));
        line->setProperty("font", font);
        line->setProperty("text", text);
        line->setProperty("horizontalAlignment", c.centred_in > 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        // Drops the explicit width left by the previous case's narrowing. Without this the new
        // text would be laid out in the old, too small width.
        line->resetWidth();
        if (c.centred_in > 0)
            line->setWidth(c.centred_in);
        // This part stands for the first emoji alone; later ones are found under another name. It
        // also exists for lines without emoji and is then hidden.
        QQuickItem* glyph = child(line, "emojiPart");
        EXPECT_NEAR(line->implicitWidth(), plain->implicitWidth(), 0.5);
        EXPECT_NEAR(line->implicitHeight(), plain->implicitHeight(), 0.5);
        EXPECT_EQ(glyph->isVisible(), !c.emoji.isEmpty());
        if (!c.emoji.isEmpty()) {
            // Where the whole line's own layout puts each emoji and the
            // words after it.
            QTextLayout layout(text, plain->property("font").value<QFont>());
            layout.beginLayout();
            const QTextLine whole = layout.createLine();
            layout.endLayout();
            // A centred line starts at half the leftover width: a natural width of 80 in 120 gives
            // 20.
            const double start = c.centred_in > 0 ? (c.centred_in - whole.naturalTextWidth()) / 2 : 0;
            // The parts can be nested in other items, so their own x is not enough and the
            // position is mapped into the line's coordinates.
            const auto x_in_line = [&](QQuickItem* part) { return part->mapToItem(line, QPointF(0, 0)).x(); };
            const QList<QQuickItem*> glyphs = QList<QQuickItem*> { glyph } + named("middleEmojiPart");
            // The last run of words lives in the text part and the earlier ones in the middle
            // parts. Each emoji is thus followed by exactly one run: three emoji give two middle
            // runs and the text part.
            const QList<QQuickItem*> words
                = named("middlePart") + QList<QQuickItem*> { child(line, "textPart") };
            ASSERT_EQ(glyphs.size(), c.emoji.size());
            ASSERT_EQ(words.size(), c.emoji.size());
            // Words before the first emoji, as in a line that opens with a name. The item may be
            // missing, and the text rebuilt so far then starts empty.
            QQuickItem* head = child(line, "headPart");
            QString rebuilt = head ? head->property("text").toString() : QString();
            for (qsizetype i = 0; i < c.emoji.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(glyphs[i]->property("text").toString(), QString::fromUtf16(c.emoji[i]));
                // The length rebuilt so far is the index, in UTF-16 units, at which this part
                // begins. A line opening with a rocket has it at 0 and its words at 2, since that
                // emoji takes two units.
                EXPECT_NEAR(x_in_line(glyphs[i]), start + whole.cursorToX(int(rebuilt.size())), 0.5);
                rebuilt += glyphs[i]->property("text").toString();
                EXPECT_NEAR(x_in_line(words[i]), start + whole.cursorToX(int(rebuilt.size())), 0.5);
                rebuilt += words[i]->property("text").toString();
            }
            // The parts joined in order must give back the whole text, so no space or character is
            // lost or doubled at a seam.
            EXPECT_EQ(rebuilt, text);
        }
        // Narrower than the line: one text item, elided.
        line->setProperty("elide", 1); // Text.ElideRight
        // Just 8 less than needed is enough to make the line give up its parts and hand the whole
        // text to one item.
        line->setWidth(line->implicitWidth() - 8);
        QQuickItem* words = child(line, "textPart");
        EXPECT_FALSE(glyph->isVisible());
        EXPECT_TRUE(named("middleEmojiPart").isEmpty());
        EXPECT_EQ(words->property("text").toString(), text);
        EXPECT_TRUE(words->property("truncated").toBool());
        // Turns elision off again, since all cases share this one line and the next is first
        // measured at full width.
        line->setProperty("elide", 0);
    }
}

// A wrapping line that opens with its only emoji shows it as a picture on
// its first line and wraps the words after it into as many lines, as high,
// as one text item of the whole line would; other wrapping lines that do
// not fit stay that one text item.
TEST_F(Kit, EmojiTextWrapsAsOneTextWould)
{
    // The yardstick text is bound to the line's width as well, so both wrap at the same place
    // whenever a case changes it.
    QQuickItem* root = show_qml(R"(
        import QtQuick
        import Morkalin.Bridge
        import Morkalin.Ui
        Item {
            width: 600; height: 400
            property alias plain: plain
            EmojiText { id: line; objectName: "line"; color: "#BCB1CF"; font.pixelSize: 13; wrapMode: Text.WordWrap }
            Text {
                id: plain; y: 200; width: line.width; text: line.text; font: line.font
                wrapMode: Text.WordWrap; textFormat: Text.PlainText
            }
        }
    )",
        { 600, 400 });
    ASSERT_TRUE(root);
    QQuickItem* line = child(root, "line");
    QQuickItem* plain = root->property("plain").value<QQuickItem*>();
    const struct
    {
        const char16_t* text;
        double width;
        // True where the emoji stands first and is the only one, in which case a separate part
        // wraps the words after it.
        bool picture; // the emoji drawn as a picture
    } cases[] = {
        { u"🔒 ตำแหน่งของคุณจะเห็นได้เฉพาะเพื่อนที่คุณเปิด \"แชร์ตำแหน่ง\" ให้เท่านั้น", 300, true },
        { u"🔒 ตำแหน่งของคุณจะเห็นได้เฉพาะเพื่อนที่คุณเปิด \"แชร์ตำแหน่ง\" ให้เท่านั้น", 140, true },
        { u"💡 Hold the key to talk, let go to stop", 120, true },
        // An emoji after the first word, or two of them: one text item.
        { u"ถือปุ่ม 🎙️ ค้างไว้เพื่อพูด "
          u"แล้วปล่อยเมื่อพูดจบ",
            120, false },
        { u"🚀 วาปไปหาเพื่อน 🧲 ดึงเพื่อนมาหา", 120,
            false },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " at " + std::to_string(c.width));
        line->setWidth(c.width);
        line->setProperty("text", text);
        // The wrapping part comes and goes some time after the change, so its presence or absence
        // is awaited. Going from a picture case to one without waits for it to disappear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (child(line, "wrapPart") != nullptr) == c.picture; }, 5000));
        // Makes sure that the width really forces a wrap; equal line counts of 1 would say nothing
        // about wrapping.
        EXPECT_GT(plain->property("lineCount").toInt(), 1);
        EXPECT_EQ(line->property("lineCount").toInt(), plain->property("lineCount").toInt());
        EXPECT_NEAR(line->implicitHeight(), plain->implicitHeight(), 0.5);
        EXPECT_NEAR(line->implicitWidth(), plain->implicitWidth(), 0.5);
        QQuickItem* glyph = child(line, "emojiPart");
        QQuickItem* words = child(line, "textPart");
        EXPECT_EQ(glyph->isVisible(), c.picture);
        EXPECT_EQ(words->isVisible(), !c.picture);
        if (c.picture) {
            QQuickItem* wrapped = child(line, "wrapPart");
            EXPECT_EQ(glyph->property("text").toString(), text.left(text.indexOf(u' ')));
            // The text splits at its first space, and the space stays with the words. For a
            // padlock of two UTF-16 units the picture takes the first two and this part takes the
            // rest from index 2.
            EXPECT_EQ(wrapped->property("text").toString(), text.mid(text.indexOf(u' ')));
            EXPECT_EQ(wrapped->property("textFormat").toInt(), int(Qt::PlainText));
            // On the first line, at its start.
            const double line_height = plain->implicitHeight() / plain->property("lineCount").toInt();
            EXPECT_NEAR(glyph->x(), 0, 0.5);
            // Compares the middle of the picture with the middle of the first line, so the height
            // of the whole paragraph does not enter. Three lines in 54 would put that middle at 9.
            EXPECT_NEAR(glyph->y() + glyph->height() / 2, line_height / 2, 1.5);
        } else {
            EXPECT_EQ(words->property("text").toString(), text);
        }
    }
}

struct FitCase
{
    // The box given to the widget, followed by the size at which the picture should be painted
    // inside it.
    double w, h, painted_w, painted_h;
};

class SilhouetteFit : public Kit, public ::testing::WithParamInterface<FitCase>
{
};

TEST_P(SilhouetteFit, WholePictureCentredInTheBox)
{
    const FitCase& c = GetParam();
    QQuickItem* root = show("widgets/SpeciesSilhouette.qml");
    root->setProperty("species", "stegosaurus");
    root->setSize({ c.w, c.h });
    QQuickItem* picture = child(root, "silhouetteImage");
    // The painted size means something only once the picture has loaded, so the status is awaited
    // first.
    ASSERT_SOON_EQ(picture->property("status").toInt(), 1); // Image.Ready
    ASSERT_SOON(std::abs(picture->property("paintedWidth").toReal() - c.painted_w) < 0.6);
    EXPECT_NEAR(picture->property("paintedHeight").toReal(), c.painted_h, 0.6);
    EXPECT_EQ(picture->property("fillMode").toInt(), 1); // Image.PreserveAspectFit, centred
}

// The picture's shape is 130 by 80 and the tighter side decides. A box of 60 by 60 is limited by
// width and gives a height of 60 * 80 / 130, about 36.9; one of 130 by 40 is limited by height and
// gives a width of 65.
INSTANTIATE_TEST_SUITE_P(Cases, SilhouetteFit,
    ::testing::Values(
        FitCase { 60, 60, 60, 60 * 80 / 130.0 }, FitCase { 130, 40, 65, 40 }, FitCase { 130, 80, 130, 80 }));

TEST_F(Kit, SilhouetteOfAnUnknownIdIsTheQuestionDisc)
{
    QQuickItem* root = show("widgets/SpeciesSilhouette.qml");
    EXPECT_EQ(root->implicitWidth(), 130);
    EXPECT_EQ(root->implicitHeight(), 80);
    QQuickItem* picture = child(root, "silhouetteImage");
    // Ids have to match exactly: a capital letter, a leading space, an empty string and an
    // unlisted species all fall back to the default picture.
    for (const char* id : { "", "Tyrannosaurus", " triceratops", "spinosaurus" }) {
        root->setProperty("species", id);
        EXPECT_EQ(picture->property("source").toUrl().toString(), "qrc:/assets/silhouettes/default.svg")
            << id;
    }
    root->setProperty("mirror", true);
    EXPECT_FALSE(picture->property("mirror").toBool()); // a mirrored "?" would read wrong
    // The mirror request made while the fallback was showing is kept, so it takes effect here as
    // soon as a known species is set.
    root->setProperty("species", "pterodactylus");
    EXPECT_TRUE(picture->property("mirror").toBool());
    EXPECT_EQ(picture->property("source").toUrl().toString(), "qrc:/assets/silhouettes/pterodactylus.svg");
}

} // namespace
