// The admin centre's server tools under Xvfb: the two cards' geometry for the
// width the host gives them (in a plain window), and in the signed-in window
// what each button passes to the bridge, by click and by the accessible
// press, the pointer states, the fresh picker and field on every visit and
// the species names shown as they are.
#include "../pages/page_hosts_window.h"
#include "admin/species.h"
#include "bridge/colors.h"

#include <QtQml/qqmlextensionplugin.h>

// Two fixtures drive the same tab in two ways. ServerToolsLayout loads it alone in a plain window
// and compares item rectangles with sums worked out from the width, the title height and the label
// widths. ServerTools opens the whole admin page and hangs a recorder on five bridge callbacks, so
// a press travels from the button's face through the tab to the bridge and ends as a line of text
// in a shared list. Tests then compare that entire list, which catches missing, doubled and stray
// calls alike. Bridge state, callbacks and the chosen tab are set before the page is opened.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using kit::colour_of;
using kit::near_colour;

namespace {

// The layout test looks these up by object name, so a renamed button has to be renamed here as
// well as in the tables further down.
const char* const kButtons[] = { "serverToolsCorpseButton", "serverToolsNestButton",
    "serverToolsAnnounceButton", "serverToolsSaveButton", "serverToolsWipeButton" };

QQuickItem* label_of(QQuickItem* button)
{
    return quick_test::find_item(button, "label");
}
// The face is the part that takes clicks and carries the accessible interface, so the tests press
// this and not the button item around it.
QQuickItem* face_of(QQuickItem* button)
{
    return quick_test::find_item(button, "face");
}
// Only the top left corner is mapped; the size is taken over unchanged. The result is therefore
// right only while nothing between the two items is scaled or rotated.
QRectF rect_in(const QQuickItem* it, const QQuickItem* ref)
{
    return QRectF(it->mapToItem(ref, QPointF(0, 0)), it->size());
}

// --- layout ------------------------------------------------------------------

struct LayoutCase
{
    const char* name;
    int width;
    double corpse_font; // the corpse label's size; 13.5 is the tab's own
};

// The window kit is not itself a parameterised fixture, so the parameter interface is added as a
// second base.
class ServerToolsLayout : public kit::Kit, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ServerToolsLayout, CardsRowsAndButtonsFollowTheWidthAndTheLabels)
{
    const LayoutCase& c = GetParam();
    // The choices are in place before the tab is created, so the picker is laid out with its real
    // entries.
    bridge.set_spawn_species_choices(admin_spawn_species_choices());
    QQuickItem* tab
        = show_qml(QStringLiteral("import Morkalin.Ui\nServerToolsTab { width: %1 }").arg(c.width).toUtf8(),
            QSize(c.width + 40, 400));
    ASSERT_NE(tab, nullptr);
    QQuickItem* corpse = child(tab, "serverToolsCorpseButton");
    // The size is changed after the first showing, and the geometry is read only after another
    // frame, once the new label width has gone through layout.
    corpse->setProperty("font_size", c.corpse_font);
    ASSERT_TRUE(quick_test::wait_for_frame(window));

    const double W = c.width;
    // The row is the card less 16 of padding on each side: 600 gives 568, 240 gives 208.
    const double row = W - 32;
    QQuickItem* spawn = child(tab, "serverToolsSpawnCard");
    QQuickItem* server = child(tab, "serverToolsServerCard");
    for (QQuickItem* card : { spawn, server }) {
        EXPECT_EQ(card->x(), 0);
        EXPECT_EQ(card->width(), W);
        QQuickItem* hairline = child(card, "topHighlight");
        // The highlight line is inset 14 at both ends, so a 600 wide card has one 572 wide.
        EXPECT_EQ(rect_in(hairline, card), QRectF(14, 0, W - 28, 1));
    }
    EXPECT_EQ(server->y(), spawn->height() + 12);
    EXPECT_EQ(tab->height(), spawn->height() + 12 + server->height());

    // Each card: title 16 below the top, then two 36 px rows 10 apart, 16
    // padding below.
    const struct
    {
        QQuickItem* card;
        const char *title, *first, *second;
    } cards[] = { { spawn, "serverToolsSpawnTitle", "serverToolsCorpseRow", "serverToolsNestRow" },
        { server, "serverToolsServerTitle", "serverToolsAnnounceRow", "serverToolsServerRow" } };
    for (const auto& k : cards) {
        QQuickItem* title = child(k.card, k.title);
        // The title's height depends on the font in use, so it is read from the item and the rows
        // are placed relative to it.
        const double th = title->property("implicitHeight").toDouble();
        EXPECT_EQ(rect_in(title, k.card), QRectF(16, 16, row, th)) << k.title;
        EXPECT_EQ(rect_in(child(k.card, k.first), k.card), QRectF(16, 16 + th + 10, row, 36)) << k.first;
        // 56 is the gap of 10, the first row's 36 and the second gap of 10.
        EXPECT_EQ(rect_in(child(k.card, k.second), k.card), QRectF(16, 16 + th + 56, row, 36)) << k.second;
        // 52 is the sum of the spacing: 16 above the title, 10 and 10 between, 16 below.
        EXPECT_EQ(k.card->height(), th + 36 + 36 + 52) << k.title;
    }

    // Every button is its label plus 30, 36 high, the label centred.
    for (const char* name : kButtons) {
        QQuickItem* b = child(tab, name);
        QQuickItem* label = label_of(b);
        // 30 is 15 on either side of the label: a label 70 wide makes a button of 100 with the
        // label at x 15. Half a pixel of tolerance allows for fractional text widths.
        EXPECT_NEAR(b->width(), label->implicitWidth() + 30, 0.5) << name;
        EXPECT_EQ(b->height(), 36) << name;
        EXPECT_NEAR(label->x(), (b->width() - label->width()) / 2, 0.5) << name;
        EXPECT_NEAR(label->y(), (36 - label->height()) / 2, 0.5) << name;
    }

    // The picker and the field take what their button leaves, at least 160.
    const struct
    {
        const char *fill, *button;
    } fills[] = { { "serverToolsSpecies", "serverToolsCorpseButton" },
        { "serverToolsAnnounceField", "serverToolsAnnounceButton" } };
    for (const auto& f : fills) {
        QQuickItem* fill = child(tab, f.fill);
        QQuickItem* b = child(tab, f.button);
        // With a row of 568 and a button of 100 the fill is 568 - 8 - 100 = 460; a wider label
        // takes its extra width from the fill. With the row of 208 the floor applies to any button
        // wider than 40, and the button then starts at 168 even if it runs past the row's end.
        EXPECT_NEAR(fill->width(), std::max(160.0, row - 8 - b->width()), 0.5) << f.fill;
        EXPECT_EQ(fill->x(), 0) << f.fill;
        EXPECT_EQ(fill->height(), 36) << f.fill;
        EXPECT_NEAR(b->x(), fill->width() + 8, 0.5) << f.button;
    }

    // Nest alone at the left; save and wipe packed left, 8 apart.
    EXPECT_EQ(child(tab, "serverToolsNestButton")->x(), 0);
    QQuickItem* save = child(tab, "serverToolsSaveButton");
    EXPECT_EQ(save->x(), 0);
    EXPECT_NEAR(child(tab, "serverToolsWipeButton")->x(), save->width() + 8, 0.5);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Widths, ServerToolsLayout,
    ::testing::Values(LayoutCase { "w600", 600, 13.5 }, LayoutCase { "w600_wide_label", 600, 24 },
        LayoutCase { "w900", 900, 13.5 }, LayoutCase { "narrow_picker_floor", 240, 13.5 }),
    [](const auto& info) { return std::string(info.param.name); });

// --- in the admin centre ----------------------------------------------------

class ServerTools : public page_hosts::PageHostTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up leaves only that function, so the failure has to be
        // checked here before going on.
        PageHostTest::SetUp();
        if (HasFatalFailure())
            return;
        bridge.set_is_admin(true);
        bridge.set_spawn_species_choices(admin_spawn_species_choices());
        // Each callback writes its name and argument as text, so one list keeps both the calls and
        // their order.
        bridge.on_admin_spawn_corpse([this](int i) { calls << QStringLiteral("corpse %1").arg(i); });
        bridge.on_admin_spawn_nest([this] { calls << QStringLiteral("nest"); });
        bridge.on_admin_announce_text(
            [this](const QString& t) { calls << QStringLiteral("announce [%1]").arg(t); });
        bridge.on_admin_save_server([this] { calls << QStringLiteral("save"); });
        bridge.on_admin_wipe_corpses([this] { calls << QStringLiteral("wipe"); });
        // Tab 3 is the server tools; choosing it before opening means the page comes up on it.
        bridge.set_admin_tab(3);
        ASSERT_NE(open("admin", "AdminPageHost"), nullptr);
        ASSERT_TRUE(wait_until([&] { return in_host("ServerToolsTab") != nullptr; }));
        ASSERT_TRUE(page_test::next_frame(window()));
    }
    // Both items are looked up afresh on each use, because the tab is destroyed when another is
    // chosen and a kept pointer would then dangle.
    QQuickItem* picker() const { return in_host("serverToolsSpecies"); }
    QQuickItem* field() const { return in_host("serverToolsAnnounceField"); }

    // Compared whole by the tests. It starts empty in each one, as every test gets its own fixture
    // object.
    QStringList calls;
};

TEST_F(ServerTools, TitlesLabelsKindsAndTheFreshPickerAndField)
{
    EXPECT_EQ(in_host("serverToolsSpawnTitle")->property("text").toString(),
        QStringLiteral(u"🍖 เสกซาก (ตรงที่คุณยืน)"));
    EXPECT_EQ(in_host("serverToolsServerTitle")->property("text").toString(), QStringLiteral(u"📢 เซิร์ฟ"));
    const struct
    {
        const char* name;
        const char16_t* label;
        const char* kind;
    } buttons[] = { { "serverToolsCorpseButton", u"เสกซาก", "gold" },
        { "serverToolsNestButton", u"🥚 เสกรังตรงนี้", "" },
        { "serverToolsAnnounceButton", u"ประกาศ", "" }, { "serverToolsSaveButton", u"💾 เซฟเซิร์ฟ", "" },
        { "serverToolsWipeButton", u"🧹 ลบซากทั้งหมด", "danger" } };
    for (const auto& b : buttons) {
        QQuickItem* it = in_host(b.name);
        ASSERT_NE(it, nullptr) << b.name;
        EXPECT_EQ(label_of(it)->property("text").toString(), QString::fromUtf16(b.label)) << b.name;
        EXPECT_EQ(it->property("kind").toString(), b.kind) << b.name;
        EXPECT_EQ(it->opacity(), 1.0) << b.name;
        // The accessible name must equal the visible label, emoji included.
        QAccessibleInterface* a = a11y(face_of(it));
        ASSERT_NE(a, nullptr) << b.name;
        EXPECT_EQ(a->role(), QAccessible::Button) << b.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf16(b.label)) << b.name;
    }
    // 35 entries make 34 the last valid index, which the corpse_last case below relies on.
    EXPECT_EQ(picker()->property("count").toInt(), 35);
    EXPECT_EQ(picker()->property("currentIndex").toInt(), 0);
    EXPECT_EQ(picker()->property("displayText").toString(), QStringLiteral(u"กวาง"));
    EXPECT_EQ(field()->property("placeholderText").toString(), QStringLiteral(u"ประกาศถึงทุกคน"));
    EXPECT_EQ(field()->property("text").toString(), QString());

    // Another tab and back: the first species and an empty field again.
    picker()->setProperty("currentIndex", 12);
    field()->setProperty("text", QStringLiteral("not sent"));
    bridge.set_admin_tab(4);
    // The old tab must be seen to go first; otherwise the next wait could be met by it at once and
    // the checks would read the old picker and field.
    ASSERT_TRUE(wait_until([&] { return in_host("ServerToolsTab") == nullptr; }));
    bridge.set_admin_tab(3);
    ASSERT_TRUE(wait_until([&] { return in_host("ServerToolsTab") != nullptr; }));
    EXPECT_EQ(picker()->property("currentIndex").toInt(), 0);
    EXPECT_EQ(field()->property("text").toString(), QString());
    // Neither choosing a species, nor filling the field, nor leaving the tab may reach the bridge.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
}

// What one activation of each button passes, and what is left in the field.
struct ActionCase
{
    const char* name;
    const char* button;
    // -1 leaves the picker as it opened, so corpse_untouched expects index 0.
    int species; // the picker's entry before the press
    const char16_t* typed;
    bool by_accessible_press;
    // The recorder's exact text; the brackets around an announcement make leading and trailing
    // spaces show in the comparison.
    const char16_t* call;
};

class ServerToolsActions : public ServerTools, public ::testing::WithParamInterface<ActionCase>
{
};

// Comparing with a list of one entry proves both the right call and the absence of others. The
// field is checked for every button: the nest case types "keep" and must find it still there,
// while an announcement clears it.
TEST_P(ServerToolsActions, OneActivationOneCallAndTheFieldEmpties)
{
    const ActionCase& c = GetParam();
    if (c.species >= 0)
        picker()->setProperty("currentIndex", c.species);
    field()->setProperty("text", QString::fromUtf16(c.typed));
    QQuickItem* face = face_of(in_host(c.button));
    if (c.by_accessible_press)
        page_test::press_action(face);
    else
        click(face);
    EXPECT_EQ(calls, QStringList { QString::fromUtf16(c.call) });
    const bool announces = QByteArray(c.button) == "serverToolsAnnounceButton";
    EXPECT_EQ(field()->property("text").toString(), announces ? QString() : QString::fromUtf16(c.typed));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ServerToolsActions,
    ::testing::Values(
        ActionCase { "corpse_untouched", "serverToolsCorpseButton", -1, u"", false, u"corpse 0" },
        ActionCase { "corpse_last", "serverToolsCorpseButton", 34, u"", false, u"corpse 34" },
        ActionCase { "corpse_accessible", "serverToolsCorpseButton", 5, u"", true, u"corpse 5" },
        ActionCase { "nest", "serverToolsNestButton", -1, u"keep", false, u"nest" },
        ActionCase { "announce_spaces_kept", "serverToolsAnnounceButton", -1, u"  ปิดเซิร์ฟ 5 นาที ", false,
            u"announce [  ปิดเซิร์ฟ 5 นาที ]" },
        ActionCase { "announce_empty", "serverToolsAnnounceButton", -1, u"", false, u"announce []" },
        ActionCase { "announce_accessible", "serverToolsAnnounceButton", -1, u"hi", true, u"announce [hi]" },
        ActionCase { "save", "serverToolsSaveButton", -1, u"", false, u"save" },
        ActionCase { "wipe", "serverToolsWipeButton", -1, u"", true, u"wipe" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTools, EnterSendsNothingAndTwoQuickSavesAreTwoCalls)
{
    click(field());
    // Key events go to the item with active focus, so typing before the field has it would lose
    // the text.
    ASSERT_TRUE(wait_until([&] { return field()->hasActiveFocus(); }));
    page_test::type_text(window(), QStringLiteral("hello"));
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(field()->property("text").toString(), QStringLiteral("hello"));

    QQuickItem* save = face_of(in_host("serverToolsSaveButton"));
    QTest::mouseClick(window(), Qt::LeftButton, {}, kit::centre_of(save), kit::click_spacing());
    // The last argument is a delay before the click. 50 ms puts this one within the usual
    // double-click interval, and it still has to count as a second save.
    QTest::mouseClick(window(), Qt::LeftButton, {}, kit::centre_of(save), 50);
    // This also covers the Return key above: an announcement sent by it would stand first in the
    // list.
    EXPECT_EQ(calls, QStringList({ "save", "save" }));
}

TEST_F(ServerTools, HoverAndPressColoursAndTheCorpseGlow)
{
    QQuickItem* corpse = in_host("serverToolsCorpseButton");
    QQuickItem* wipe = in_host("serverToolsWipeButton");
    // The glow is made only while it shows: the gold one under the pointer.
    const auto glow_of
        = [](QQuickItem* button) { return quick_test::loaded(quick_test::find_item(button, "glowSlot")); };
    // Parks the pointer away from the buttons so that the first checks see the state at rest.
    QTest::mouseMove(window(), QPoint(5, 795));
    EXPECT_EQ(corpse->property("glow_blur").toDouble(), 0);
    EXPECT_EQ(glow_of(corpse), nullptr);

    // The glow switches at once; the face follows over 120 ms.
    QTest::mouseMove(window(), kit::centre_of(corpse));
    ASSERT_TRUE(wait_until([&] { return corpse->property("hovered").toBool(); }));
    QQuickItem* glow = glow_of(corpse);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->property("blur").toDouble(), 10);
    EXPECT_TRUE(near_colour(colour_of(glow), QColor(0xF2, 0xA9, 0x3B, 115)));
    // The expected shade comes from the shared colour helpers, so what is tested is the base
    // colour and the amount, not the formula.
    const QColor bright = color_brighter(QColor("#F2A93B"), 0.12);
    // "target" is the colour the face is heading for and changes at once; "shown" is the animated
    // one, so it is waited for.
    EXPECT_TRUE(near_colour(colour_of(corpse, "target"), bright));
    EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(corpse, "shown"), bright); }));

    // Press and release are sent apart so that the held colour can be read in between.
    QTest::mousePress(window(), Qt::LeftButton, {}, kit::centre_of(wipe), kit::click_spacing());
    const QColor held = color_darker(QColor("#9B1F2A"), 0.2);
    EXPECT_TRUE(near_colour(colour_of(wipe, "target"), held));
    EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(wipe, "shown"), held); }));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, kit::centre_of(wipe));
    // The pointer is still over the button after the release, so the face goes to its hover colour
    // and not back to rest. Even then this kind of button has no glow.
    EXPECT_TRUE(near_colour(colour_of(wipe, "target"), color_brighter(QColor("#9B1F2A"), 0.12)));
    EXPECT_EQ(glow_of(wipe), nullptr);
    EXPECT_EQ(calls, QStringList { "wipe" });
}

// The species names are the program's, yet shown as they are.
TEST_F(ServerTools, SpeciesNamesShowLiterally)
{
    // Each piece would give itself away if read as markup: the tags would vanish, the image would
    // be fetched and the entity would turn into a plain ampersand.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/a.png\">&amp;");
    // The list is replaced while the tab is open, so the picker has to follow the bridge without
    // being made anew.
    bridge.set_spawn_species_choices({ TextRow { markup } });
    ASSERT_TRUE(wait_until([&] { return picker()->property("displayText").toString() == markup; }));
    QQuickItem* shown = quick_test::find_item(picker(), "comboText");
    // The text property returns the raw string even when it is rendered as rich text, so the
    // format is what proves the literal display.
    EXPECT_EQ(shown->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_EQ(shown->property("text").toString(), markup);
}

} // namespace
