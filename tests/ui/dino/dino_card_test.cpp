// The dinosaur status card on the server page of the signed-in main window
// (panel 1040 wide at 1280 x 800, or the width a case asks for): the growth
// badge and meters, the optional rows, the Prime conditions as a grid or a
// list and their clicks, the deadline warning, the mutations, rows updated in
// place, and service texts shown as plain text.
#include "page_hosts_window.h"

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>

// Changes single bridge properties on an open dinosaur card and compares the items that follow,
// found by object name, with exact places, colours and texts. The fixture fills in a healthy
// animal, marks it as known and waits for the card, so each test starts from one that is laid out.
// The usual order is to set a value, wait until an item appears, disappears or shows it, let one
// frame pass and then measure. Rectangles are taken relative to the card, and panel_width drives
// the window when a case needs another layout.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using kit::colour_of;
using kit::near_colour;

namespace {

// The struct is filled by position, so the order of its fields matters, above all for the two
// flags at the end: done comes before locked.
PrimeQuestStepRow step_row(int n, bool done, bool locked, const QString& detail = {})
{
    return PrimeQuestStepRow { QStringLiteral("c%1").arg(n), n, QStringLiteral("เงื่อนไขที่ %1").arg(n), detail,
        done, locked };
}

// Step 2 is done and step 3 is locked, while the others are open; steps(1) is therefore a single
// open condition. Tests that need a long detail or another state change the returned list.
QList<PrimeQuestStepRow> steps(int n)
{
    QList<PrimeQuestStepRow> out;
    for (int i = 1; i <= n; ++i)
        out << step_row(i, i == 2, i == 3);
    return out;
}

class StatusCard : public page_hosts::PageHostTest
{
protected:
    void SetUp() override
    {
        PageHostTest::SetUp();
        // A fatal failure in the base SetUp does not stop this function by itself, and opening the
        // page without a window would make no sense.
        if (HasFatalFailure())
            return;
        ASSERT_NE(open("dino", "ServerPageHost"), nullptr);
        bridge.set_dino_species_key(QStringLiteral("tyrannosaurus"));
        bridge.set_dino_species_name(QStringLiteral("Tyrannosaurus"));
        bridge.set_dino_name(QStringLiteral("Rex"));
        // All four values lie above a quarter, so no meter starts in its warning state.
        bridge.set_dino_health(0.8f);
        bridge.set_dino_stamina(0.6f);
        bridge.set_dino_hunger(0.5f);
        bridge.set_dino_thirst(0.4f);
        bridge.set_dino_growth(0.5f);
        // Set after the values, so the card does not have to appear with half of them missing.
        bridge.set_dino_known(true);
        ASSERT_TRUE(wait_until([&] { return in_host("DinoStatusCard") != nullptr; }));
        settle();
    }
    // Holds a fatal assertion and therefore returns nothing. If it fails, the test is marked as
    // failed but the caller's next lines still run.
    void settle() { ASSERT_TRUE(page_test::next_frame(window())); }
    QQuickItem* card() const { return in_host("DinoStatusCard"); }
    QList<QQuickItem*> all(const char* name) const { return page_test::named_below(host_item, name); }
    // Rows in reading order: top to bottom, then left to right.
    QList<QQuickItem*> ordered(const char* name) const
    {
        QList<QQuickItem*> out = all(name);
        // Tops within half a pixel count as one line, so cells at 100.0 and 100.3 are ordered by
        // x. This gives a proper order because different lines lie much further apart than that.
        std::sort(out.begin(), out.end(), [&](QQuickItem* a, QQuickItem* b) {
            const QRectF ra = rect_of(a), rb = rect_of(b);
            return ra.y() < rb.y() - 0.5 || (std::abs(ra.y() - rb.y()) <= 0.5 && ra.x() < rb.x());
        });
        return out;
    }
    // Relative to the card, so that the page's own place does not matter.
    QRectF in_card(const QQuickItem* it) const
    {
        return it->mapRectToItem(card(), QRectF(0, 0, it->width(), it->height()));
    }
    // The rest of the window takes 240 px, so a panel of 944 needs a window of 1184. The resize
    // arrives later, hence the wait for the exact panel width before anything is measured.
    void panel_width(int w)
    {
        resize(w + 240, 800);
        ASSERT_TRUE(wait_until([&] { return in_host("SocialPanel")->width() == w; }));
        settle();
    }
};

// --- growth badge and meters -----------------------------------------------------

struct GrowthCase
{
    const char* name;
    float growth;
    const char* badge;
    // The filled share of the meter's 114 px bar. It stops at 1, while the badge text goes on past
    // 100 %.
    double bar;
};

class GrowthBadge : public StatusCard, public ::testing::WithParamInterface<GrowthCase>
{
};

TEST_P(GrowthBadge, ReadsTheUnclampedPercentageWithItsRightEdge8PxIn)
{
    const GrowthCase& c = GetParam();
    bridge.set_dino_growth(c.growth);
    QQuickItem* badge = in_host("dinoGrowthBadge");
    QQuickItem* label = quick_test::find_item(badge, "badgeLabel");
    // On a timeout the message shows the text the badge really had.
    ASSERT_TRUE(wait_until([&] { return label->property("text").toString() == QString::fromUtf8(c.badge); }))
        << label->property("text").toString().toStdString();
    settle();
    const QRectF box = in_card(in_host("dinoPictureBox"));
    const QRectF b = in_card(badge);
    EXPECT_NEAR(b.right(), box.right() - 8, 0.5);
    EXPECT_NEAR(b.width(), label->implicitWidth() + 20, 0.5);
    // The picture box is 174 high, so a badge of 24 that starts at 144 ends 6 px above its lower
    // edge.
    EXPECT_NEAR(b.y() - box.y(), 144, 0.5);
    EXPECT_EQ(b.height(), 24);
    EXPECT_TRUE(near_colour(colour_of(badge, "tint"), QColor("#F2A93B")));
    QQuickItem* meter = in_host("dinoGrowthMeter");
    QQuickItem* fill = quick_test::find_item(meter, "fill");
    // Waits for the final width: an eighth fills 0.125 * 114 = 14.25 px, and a growth of 1.2 fills
    // the full 114 and no more.
    ASSERT_TRUE(wait_until([&] { return std::abs(fill->width() - c.bar * 114) < 1e-6; })) << fill->width();
    EXPECT_TRUE(
        near_colour(colour_of(quick_test::find_item(meter, "meterBar"), "fill_color"), QColor("#A6E35B")));
}

// Halves round up: 12.5 reads 13 and 37.5 reads 38. 0.575f is really about 0.57499999, so it reads
// 57; multiplied by 100 in float it would become 57.5 and read 58. Its bar value is cast from the
// float because a plain 0.575 would give a width more than 1e-6 away from the real one.
INSTANTIATE_TEST_SUITE_P(Cases, GrowthBadge,
    ::testing::Values(GrowthCase { "eighth", 0.125f, "โต 13%", 0.125 },
        GrowthCase { "three_eighths", 0.375f, "โต 38%", 0.375 },
        GrowthCase { "just_below_a_half", 0.575f, "โต 57%", double(0.575f) },
        GrowthCase { "none", 0, "โต 0%", 0 }, GrowthCase { "past_full", 1.2f, "โต 120%", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

struct StatCase
{
    const char* name;
    float value;
    const char* text;
    bool warn;
};

class StatMeters : public StatusCard, public ::testing::WithParamInterface<StatCase>
{
};

TEST_P(StatMeters, WarnBelowAQuarterAndNeverForGrowth)
{
    const StatCase& c = GetParam();
    bridge.set_dino_health(c.value);
    bridge.set_dino_stamina(c.value);
    bridge.set_dino_hunger(c.value);
    bridge.set_dino_thirst(c.value);
    // Growth follows the same value but never below 0, so the case with -1 tests it at 0. Even
    // there its meter must not raise the alert checked at the end.
    bridge.set_dino_growth(std::max(c.value, 0.0f));
    for (const char* name : { "dinoHealthMeter", "dinoStaminaMeter", "dinoHungerMeter", "dinoThirstMeter" }) {
        QQuickItem* meter = in_host(name);
        EXPECT_EQ(meter->property("alert").toBool(), c.warn) << name;
        EXPECT_EQ(quick_test::find_item(meter, "meterValue")->property("text").toString(),
            QString::fromUtf8(c.text))
            << name;
        EXPECT_TRUE(near_colour(
            colour_of(quick_test::find_item(meter, "meterValue")), QColor(c.warn ? "#FF5A64" : "#F5F1FB")))
            << name;
        EXPECT_TRUE(near_colour(
            colour_of(quick_test::find_item(meter, "meterLabel")), QColor(c.warn ? "#FF5A64" : "#F5F1FB")))
            << name;
        if (c.warn) {
            EXPECT_TRUE(near_colour(
                colour_of(quick_test::find_item(meter, "meterBar"), "fill_color"), QColor("#E5484D")));
        }
        // 274 is the left card's 310 less its 18 px padding on both sides.
        const QRectF r = in_card(meter);
        EXPECT_EQ(r.x(), 18);
        EXPECT_EQ(r.width(), 274);
        EXPECT_EQ(r.height(), 24);
    }
    EXPECT_FALSE(in_host("dinoGrowthMeter")->property("alert").toBool());
}

// The limit applies to the raw value and not to the shown one: 0.25 and 0.2499 both read 25%, but
// just the second warns. A negative value means that there is none, so -1 shows a dash and does
// not warn although it is below the limit.
INSTANTIATE_TEST_SUITE_P(Cases, StatMeters,
    ::testing::Values(StatCase { "quarter", 0.25f, "25%", false },
        StatCase { "just_below", 0.2499f, "25%", true }, StatCase { "zero", 0, "0%", true },
        StatCase { "missing", -1, "–", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusCard, MetersStandInOrderTenApart)
{
    const char* const order[]
        = { "dinoHealthMeter", "dinoStaminaMeter", "dinoHungerMeter", "dinoThirstMeter", "dinoGrowthMeter" };
    const QRectF box = in_card(in_host("dinoPictureBox"));
    EXPECT_EQ(box.topLeft(), QPointF(18, 18));
    EXPECT_EQ(box.size(), QSizeF(274, 174));
    const QRectF names = in_card(in_host("dinoNameBlock"));
    EXPECT_NEAR(names.y(), box.bottom() + 10, 0.5);
    // Each meter is 24 high with a gap of 10, hence the step of 34 in the loop.
    double y = names.bottom() + 10;
    for (const char* name : order) {
        EXPECT_NEAR(in_card(in_host(name)).y(), y, 0.5) << name;
        y += 34;
    }
    // The spacer keeps 24 px between the growth meter and the first line.
    const QRectF right = in_card(in_host("primeRightTile"));
    // The loop leaves y one step past the growth meter. Going back 34 gives its top, 24 more its
    // bottom and another 24 the spacer. With the first meter at 260, growth stands at 396, y ends
    // at 430 and this line is expected at 444.
    EXPECT_NEAR(right.y(), y - 34 + 24 + 24, 0.5);
    EXPECT_EQ(right.height(), 22);
    EXPECT_NEAR(in_card(in_host("elderTile")).y(), right.bottom() + 10, 0.5);
    const QRectF goal_bar = in_card(in_host("goalBar"));
    EXPECT_NEAR(goal_bar.y(), in_card(in_host("goalTile")).bottom() + 10, 0.5);
    EXPECT_EQ(goal_bar.height(), 5);
    EXPECT_EQ(goal_bar.width(), 274);
    // Half of the bar's height of 5, which makes its ends fully round.
    EXPECT_EQ(in_host("goalBar")->property("radius").toReal(), 2.5);
}

// Each emoji of a meter's label is drawn by the colour emoji font, not by
// the first system font that also has a text form of it (❤, ⚡): the font
// the text's own layout picks for the label's first character.
TEST_F(StatusCard, EveryMeterLabelDrawsItsEmojiInColour)
{
    // The bone row exists just while there is a value for it, so one is set to bring its label
    // into the loop.
    bridge.set_dino_bone_break(0.3f);
    ASSERT_TRUE(wait_until([&] { return in_host("BrokenBoneBadge") != nullptr; }));
    for (const char* name : { "dinoHealthMeter", "dinoStaminaMeter", "dinoHungerMeter", "dinoThirstMeter",
             "BrokenBoneBadge", "dinoGrowthMeter" }) {
        QQuickItem* label = quick_test::find_item(in_host(name), "meterLabel");
        ASSERT_NE(label, nullptr) << name;
        const QString text = label->property("text").toString();
        EXPECT_EQ(kit::font_of_first_character(text, label->property("font").value<QFont>()),
            QStringLiteral("Noto Color Emoji"))
            << name << " " << text.toStdString();
    }
}

// --- optional rows of the left card ------------------------------------------------

struct BoneCase
{
    const char* name;
    float value;
    bool shown;
    const char* text;
    bool warn;
};

class BrokenBone : public StatusCard, public ::testing::WithParamInterface<BoneCase>
{
};

// Covers both outcomes: a hidden row must leave the growth meter where it was, and a shown one
// must push it down by exactly its own height and one gap.
TEST_P(BrokenBone, RowBetweenWaterAndGrowth)
{
    const BoneCase& c = GetParam();
    // Taken before the value changes, since it is the reference for both outcomes.
    const double growth_without = in_card(in_host("dinoGrowthMeter")).y();
    bridge.set_dino_bone_break(c.value);
    ASSERT_TRUE(wait_until([&] { return (in_host("BrokenBoneBadge") != nullptr) == c.shown; }));
    // Where no row is expected the wait above is over at once. This frame gives a row that appears
    // by mistake the time to show and move the growth meter.
    settle();
    const QRectF growth = in_card(in_host("dinoGrowthMeter"));
    if (!c.shown) {
        EXPECT_NEAR(growth.y(), growth_without, 0.5);
        return;
    }
    QQuickItem* bone = in_host("BrokenBoneBadge");
    const QRectF b = in_card(bone);
    EXPECT_NEAR(b.y(), in_card(in_host("dinoThirstMeter")).bottom() + 10, 0.5);
    EXPECT_EQ(b.x(), 18);
    EXPECT_EQ(b.width(), 274);
    EXPECT_EQ(b.height(), 24);
    // 24 px of row and a gap of 10.
    EXPECT_NEAR(growth.y(), growth_without + 34, 0.5);
    EXPECT_EQ(quick_test::find_item(bone, "meterLabel")->property("text").toString(),
        QStringLiteral(u"🦴 กระดูกหัก"));
    EXPECT_EQ(
        quick_test::find_item(bone, "meterValue")->property("text").toString(), QString::fromUtf8(c.text));
    EXPECT_TRUE(near_colour(colour_of(quick_test::find_item(bone, "meterBar"), "fill_color"),
        QColor(c.warn ? "#E5484D" : "#D9D2C3")));
    EXPECT_TRUE(near_colour(
        colour_of(quick_test::find_item(bone, "meterValue")), QColor(c.warn ? "#FF5A64" : "#F5F1FB")));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenBone,
    ::testing::Values(BoneCase { "none", -1, false, "", false }, BoneCase { "zero", 0, true, "0%", false },
        BoneCase { "broken", 0.35f, true, "35%", true }, BoneCase { "past_full", 1.5f, true, "150%", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusCard, HoursNoteIsLastOnTheLeftWhileThereIsAText)
{
    EXPECT_EQ(in_host("ProgressionHoursNote"), nullptr);
    // Taken without the note, so that the later comparison shows the row of cards did not shrink
    // when the note came.
    const double without = card()->height();
    bridge.set_dino_stage_text(QStringLiteral("โตเต็มวัยมาแล้ว 12.3 ชม. · Prime 20 ชม. · Elder 40 ชม."));
    ASSERT_TRUE(wait_until([&] { return in_host("ProgressionHoursNote") != nullptr; }));
    settle();
    QQuickItem* note = in_host("ProgressionHoursNote");
    const QRectF r = in_card(note);
    EXPECT_NEAR(r.y(), in_card(in_host("goalBar")).bottom() + 10, 0.5);
    EXPECT_EQ(r.x(), 18);
    EXPECT_EQ(r.width(), 274);
    // The width is fixed, so the note's height follows from how its text wraps in 274 px.
    EXPECT_NEAR(r.height(), note->implicitHeight(), 0.5);
    // The left card sets the row's height while it is the taller one.
    EXPECT_GE(card()->height(), without);
    // Both cards are stretched to the height of the row, whichever of them needs more.
    EXPECT_NEAR(in_host("dinoStatusLeft")->height(), card()->height(), 0.5);
    EXPECT_NEAR(in_host("dinoStatusRight")->height(), card()->height(), 0.5);
    bridge.set_dino_stage_text(QString());
    ASSERT_TRUE(wait_until([&] { return in_host("ProgressionHoursNote") == nullptr; }));
}

// --- width split and the condition views --------------------------------------------

struct SplitCase
{
    const char* name;
    int panel;
    // The panel less 364: margins of 20 on both sides, the left card's 310 and the gap of 14
    // between the cards. A panel of 944 leaves 580.
    double right;
    bool grid;
};

class Split : public StatusCard, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(Split, LeftStays310AndTheRightCardChoosesGridOrList)
{
    const SplitCase& c = GetParam();
    panel_width(c.panel);
    // Asks for the wanted view to be there and the other one to be gone, so the wait does not end
    // halfway through the switch.
    ASSERT_TRUE(wait_until([&] {
        return (in_host("PrimeStatusGrid") != nullptr) == c.grid
            && (in_host("PrimeStatusList") != nullptr) == !c.grid;
    }));
    settle();
    const QRectF whole = rect_of(card());
    EXPECT_EQ(whole.x() - rect_of(in_host("socialColumn")).x(), 20);
    EXPECT_EQ(in_host("dinoStatusLeft")->width(), 310);
    EXPECT_NEAR(in_host("dinoStatusRight")->width(), c.right, 0.5);
    // The left card's 310 and the gap of 14.
    EXPECT_EQ(in_host("dinoStatusRight")->x(), 324);
}

// The first two cases stand on either side of the limit: a right card of 580 still has the grid,
// and one pixel less turns it into the list.
INSTANTIATE_TEST_SUITE_P(Cases, Split,
    ::testing::Values(SplitCase { "grid_at_580", 944, 580, true },
        SplitCase { "list_below", 943, 579, false }, SplitCase { "page_width", 1040, 676, true },
        SplitCase { "narrowest_window", 860, 496, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusCard, GridCellsPairUpAndAnOddLastSlotStaysEmpty)
{
    panel_width(944);
    bridge.set_prime_step_rows(steps(5));
    ASSERT_TRUE(wait_until([&] { return all("PrimeStatusRow").size() == 5 && in_host("PrimeStatusGrid"); }));
    settle();
    const QRectF grid = in_card(in_host("PrimeStatusGrid"));
    // The right card's 580 less 18 px padding on both sides. Two cells share it with a gap of 10
    // between them, (544 - 10) / 2 = 267 each, so the second column begins at 277.
    EXPECT_NEAR(grid.width(), 544, 0.5);
    EXPECT_NEAR(grid.x(), 324 + 18, 0.5);
    const QList<QQuickItem*> cells = ordered("PrimeStatusRow");
    // The index gives column and line: cell 4 has i % 2 = 0 and i / 2 = 2, so it stands at the
    // left edge, 2 * 114 = 228 px down. 114 is a cell of 104 and a gap of 10.
    for (int i = 0; i < 5; ++i) {
        const QRectF r = in_card(cells[i]);
        EXPECT_NEAR(r.width(), 267, 0.5) << i;
        EXPECT_NEAR(r.x() - grid.x(), i % 2 == 0 ? 0 : 277, 0.5) << i;
        EXPECT_NEAR(r.y() - grid.y(), (i / 2) * 114, 0.5) << i;
        EXPECT_EQ(r.height(), 104) << i;
    }
    // Five cells need three lines, so the empty place beside the last one still counts towards the
    // height, 332 in all.
    EXPECT_NEAR(grid.height(), 3 * 104 + 2 * 10, 0.5);
    EXPECT_EQ(quick_test::find_item(cells[4], "primeStepMarkText")->property("text").toString(),
        QStringLiteral("5"));
}

TEST_F(StatusCard, ALongDetailMakesBothCellsOfItsLineTaller)
{
    panel_width(944);
    QList<PrimeQuestStepRow> rows = steps(4);
    // Index 2 is the first cell of the second line, so cell 3 is its neighbour and cells 0 and 1
    // form the line that must not change.
    rows[2].detail = QStringLiteral("ต้องอยู่รอดในเซิร์ฟเวอร์ต่อเนื่องโดยไม่ตาย ").repeated(6);
    bridge.set_prime_step_rows(rows);
    ASSERT_TRUE(wait_until([&] { return all("PrimeStatusRow").size() == 4; }));
    settle();
    const QList<QQuickItem*> cells = ordered("PrimeStatusRow");
    const double need = cells[2]->property("need").toReal();
    // Makes sure the text is really long enough; with a need of 104 or less the checks below would
    // pass without showing any growth.
    ASSERT_GT(need, 104);
    EXPECT_NEAR(cells[2]->height(), need, 0.5);
    // The neighbour's own text is short, so it can have this height just by taking over that of
    // its line.
    EXPECT_NEAR(cells[3]->height(), need, 0.5);
    EXPECT_EQ(cells[0]->height(), 104);
    EXPECT_NEAR(in_card(cells[2]).y(), in_card(cells[0]).bottom() + 10, 0.5);
}

// Unlike in the grid, a row's height here depends on its own text alone, so the test adds up each
// row's need and follows y from one to the next.
TEST_F(StatusCard, ListRowsAreAtLeast104AndTenApart)
{
    panel_width(943);
    QList<PrimeQuestStepRow> rows = steps(3);
    rows[1].detail = QStringLiteral("ต้องอยู่รอดในเซิร์ฟเวอร์ต่อเนื่องโดยไม่ตาย ").repeated(8);
    bridge.set_prime_step_rows(rows);
    ASSERT_TRUE(wait_until([&] { return all("PrimeStatusRow").size() == 3 && in_host("PrimeStatusList"); }));
    settle();
    const QRectF list = in_card(in_host("PrimeStatusList"));
    const QList<QQuickItem*> cells = ordered("PrimeStatusRow");
    double total = 0;
    double y = list.y();
    for (QQuickItem* cell : cells) {
        const QRectF r = in_card(cell);
        const double want = std::max(104.0, cell->property("need").toReal());
        EXPECT_NEAR(r.height(), want, 0.5);
        EXPECT_NEAR(r.y(), y, 0.5);
        EXPECT_NEAR(r.width(), 579 - 36, 0.5);
        y += want + 10;
        total += want;
    }
    EXPECT_GT(cells[1]->height(), 104);
    // Three rows have two gaps of 10 between them, and nothing is added after the last.
    EXPECT_NEAR(list.height(), total + 20, 0.5);
}

struct ClickCase
{
    const char* name;
    int panel;
    bool done, locked;
    // Whether the click is expected to reach the bridge at all.
    bool calls;
};

class ConditionClicks : public StatusCard, public ::testing::WithParamInterface<ClickCase>
{
};

TEST_P(ConditionClicks, AnOpenConditionAsksForTheOtherState)
{
    const ClickCase& c = GetParam();
    QList<std::pair<QString, bool>> calls;
    bridge.on_prime_step_toggle([&](const QString& id, bool done) { calls.append({ id, done }); });
    panel_width(c.panel);
    bridge.set_prime_step_rows(
        { PrimeQuestStepRow { QStringLiteral("kills"), 1, QStringLiteral("ล่า"), {}, c.done, c.locked } });
    ASSERT_TRUE(wait_until([&] { return in_host("PrimeStatusRow") != nullptr; }));
    settle();
    click(in_host("PrimeStatusRow"));
    if (c.calls) {
        ASSERT_TRUE(wait_until([&] { return calls.size() == 1; }));
        EXPECT_EQ(calls[0].first, QStringLiteral("kills"));
        // The flag passed on is the wanted state and not the present one: a click on an open
        // condition asks for true, on a done one for false.
        EXPECT_EQ(calls[0].second, !c.done);
    } else {
        // Nothing signals a call that does not come, so the list is watched for 150 ms instead of
        // being read once.
        EXPECT_TRUE(stays_true_for([&] { return calls.isEmpty(); }, 150));
    }
}

// The same three states run in the grid at 944 and in the list at 943, since each view is clicked
// separately. A locked condition stays silent in both.
INSTANTIATE_TEST_SUITE_P(Cases, ConditionClicks,
    ::testing::Values(ClickCase { "grid_open", 944, false, false, true },
        ClickCase { "grid_done", 944, true, false, true },
        ClickCase { "grid_locked", 944, false, true, false },
        ClickCase { "list_open", 943, false, false, true }, ClickCase { "list_done", 943, true, false, true },
        ClickCase { "list_locked", 943, false, true, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusCard, ConditionRowsUpdateInPlace)
{
    bridge.set_prime_step_rows(steps(4));
    ASSERT_TRUE(wait_until([&] { return all("PrimeStatusRow").size() == 4; }));
    const QList<QQuickItem*> before = ordered("PrimeStatusRow");
    QList<PrimeQuestStepRow> ticked = steps(4);
    // One flag of the first, open step changes, so the other rows give no reason to be touched.
    ticked[0].done = true;
    bridge.set_prime_step_rows(ticked);
    QQuickItem* first = before[0];
    ASSERT_TRUE(wait_until([&] {
        return quick_test::find_item(first, "primeStepMarkText")->property("text").toString()
            == QStringLiteral("✓");
    }));
    // Compares the item pointers in reading order, so a row that was rebuilt or moved would make
    // the lists differ.
    EXPECT_EQ(ordered("PrimeStatusRow"), before);
    EXPECT_TRUE(near_colour(colour_of(first), QColor("#173327")));
}

// --- right card notes, warning and mutations ----------------------------------------------

TEST_F(StatusCard, EmptyNoteFollowsTheConditionsAtEveryWidth)
{
    // One width for the grid and one for the list. The second round begins with the row set at the
    // end of the first, so the note has to come back after having been removed.
    for (int w : { 944, 943 }) {
        panel_width(w);
        bridge.set_prime_step_rows({});
        ASSERT_TRUE(wait_until([&] { return in_host("PrimeEmptyNote") != nullptr; })) << w;
        settle();
        const QRectF note = in_card(in_host("PrimeEmptyNote"));
        EXPECT_EQ(
            in_host("PrimeEmptyNote")->property("text").toString(), QStringLiteral(u"ไม่มีข้อมูลเงื่อนไข Prime"));
        EXPECT_NEAR(note.y(), in_card(in_host("primeHeaderRow")).bottom() + 10, 0.5);
        EXPECT_NEAR(in_card(in_host("primeHint")).y(), note.bottom() + 10, 0.5);
        EXPECT_NEAR(note.x(), 324 + 18, 0.5);
        // The right card less its padding: 544 at the first width and 543 at the second.
        EXPECT_NEAR(note.width(), w - 364 - 36, 0.5);
        bridge.set_prime_step_rows(steps(1));
        ASSERT_TRUE(wait_until([&] { return in_host("PrimeEmptyNote") == nullptr; })) << w;
    }
}

TEST_F(StatusCard, HeaderBadgeShowsThePassedCount)
{
    bridge.set_prime_passed_text(QStringLiteral("ผ่าน 2/5"));
    bridge.set_prime_passed_flag(false);
    QQuickItem* badge = in_host("primeBadge");
    settle();
    const QRectF row = in_card(in_host("primeHeaderRow"));
    EXPECT_EQ(row.height(), 24);
    EXPECT_NEAR(in_card(badge).right(), row.right(), 0.5);
    EXPECT_EQ(
        quick_test::find_item(badge, "badgeLabel")->property("text").toString(), QStringLiteral("ผ่าน 2/5"));
    // fromRgba keeps the alpha in the top byte. 0x24 is 36 of 255, so the badge is a tint of about
    // 14 % over the card.
    EXPECT_TRUE(near_colour(colour_of(badge), QColor::fromRgba(0x24BCB1CF)));
    bridge.set_prime_passed_flag(true);
    EXPECT_TRUE(near_colour(colour_of(badge), QColor::fromRgba(0x243DDC84)));
    // A flag of its own: it turns the value of this line green, while the Elder line below keeps
    // the normal text colour.
    bridge.set_prime_remaining_flag(true);
    EXPECT_TRUE(
        near_colour(colour_of(quick_test::find_item(in_host("primeRightTile"), "value")), QColor("#3DDC84")));
    EXPECT_TRUE(
        near_colour(colour_of(quick_test::find_item(in_host("elderTile"), "value")), QColor("#F5F1FB")));
}

TEST_F(StatusCard, DeadlineWarningSitsBetweenTheConditionsAndTheMutations)
{
    bridge.set_prime_step_rows(steps(2));
    EXPECT_EQ(in_host("PrimeDeadlineWarning"), nullptr);
    // Any text here brings up the box, and an empty one removes it again at the end of the test.
    bridge.set_prime_summary_text(QStringLiteral(u"โตเกิน 60% แล้ว เงื่อนไขที่ทำหลังจากนี้ไม่นับ"));
    ASSERT_TRUE(wait_until([&] { return in_host("PrimeDeadlineWarning") != nullptr; }));
    settle();
    QQuickItem* box = in_host("PrimeDeadlineWarning");
    QQuickItem* text = in_host("primeDeadlineText");
    const QRectF b = in_card(box);
    EXPECT_EQ(box->property("radius").toReal(), 8);
    EXPECT_TRUE(near_colour(colour_of(box), QColor::fromRgba(0x24E5484D)));
    EXPECT_TRUE(near_colour(colour_of(text), QColor("#FF5A64")));
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(text->x(), 10);
    EXPECT_NEAR(text->y(), 8, 0.5);
    // 8 px above the text and 8 below it, whatever the number of lines.
    EXPECT_NEAR(b.height(), text->height() + 16, 0.5);
    EXPECT_NEAR(b.width(), 1040 - 364 - 36, 0.5);
    EXPECT_NEAR(b.y(), in_card(in_host("PrimeStatusGrid")).bottom() + 10, 0.5);
    EXPECT_NEAR(in_card(in_host("mutationsTitle")).y(), b.bottom() + 10, 0.5);
    // A text too long for the card wraps and the box grows with it.
    bridge.set_prime_summary_text(QStringLiteral(u"โตเกิน 60% แล้ว เงื่อนไขที่ทำหลังจากนี้ไม่นับ ").repeated(5));
    ASSERT_TRUE(wait_until([&] { return text->property("lineCount").toInt() > 1; }));
    settle();
    EXPECT_NEAR(box->height(), text->height() + 16, 0.5);
    EXPECT_NEAR(text->y(), 8, 0.5);
    bridge.set_prime_summary_text(QString());
    ASSERT_TRUE(wait_until([&] { return in_host("PrimeDeadlineWarning") == nullptr; }));
}

TEST_F(StatusCard, MutationsReplaceTheNoteAndFollowTheList)
{
    QQuickItem* title = in_host("mutationsTitle");
    // The fixture sets no mutations, so the note is what the card starts with.
    ASSERT_NE(in_host("MutationsEmptyNote"), nullptr);
    EXPECT_EQ(in_host("MutationsEmptyNote")->property("text").toString(), QStringLiteral(u"ยังไม่มีมิวเทชัน"));
    // The list is shown as it comes: the repeated name gets a second row, and the empty one keeps
    // a row with just the emoji and the space.
    bridge.set_dino_mutation_rows({ TextRow { QStringLiteral("Hematophagy") }, TextRow { QString() },
        TextRow { QStringLiteral("Hematophagy") } });
    ASSERT_TRUE(wait_until([&] { return all("MutationRow").size() == 3 && !in_host("MutationsEmptyNote"); }));
    settle();
    const QList<QQuickItem*> rows = ordered("MutationRow");
    const QStringList want = { QStringLiteral(u"🧬 Hematophagy"), QStringLiteral(u"🧬 "),
        QStringLiteral(u"🧬 Hematophagy") };
    // Each row is measured from the real bottom of the one before it, so the check does not depend
    // on the height of a text line.
    double y = in_card(title).bottom() + 10;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->property("text").toString(), want[i]);
        EXPECT_NEAR(in_card(rows[i]).y(), y, 0.5) << i;
        EXPECT_NEAR(in_card(rows[i]).width(), 1040 - 364 - 36, 0.5);
        y = in_card(rows[i]).bottom() + 10;
    }
    bridge.set_dino_mutation_rows({});
    ASSERT_TRUE(wait_until([&] { return all("MutationRow").isEmpty() && in_host("MutationsEmptyNote"); }));
}

TEST_F(StatusCard, ALongSpeciesNameWrapsAndTheRowGrowsForBothCards)
{
    // Taken with the short name, to show afterwards that the extra lines made the whole card
    // taller.
    const double before = card()->height();
    bridge.set_dino_species_name(QStringLiteral("Pachycephalosaurus wyomingensis ").repeated(4));
    QQuickItem* title = in_host("dinoSpeciesTitle");
    ASSERT_TRUE(wait_until([&] { return title->property("lineCount").toInt() > 1; }));
    settle();
    // The title keeps the card's inner width, so a long name can grow downwards but not sideways.
    EXPECT_EQ(title->width(), 274);
    EXPECT_GT(card()->height(), before);
    EXPECT_NEAR(in_host("dinoStatusRight")->height(), card()->height(), 0.5);
    // The cards under this one must move down with it and keep their gap of 14.
    EXPECT_NEAR(rect_of(in_host("socialCardsRow")).y(), rect_of(card()).bottom() + 14, 0.5);
}

TEST_F(StatusCard, CardFramesUseTheStatusLook)
{
    // The two fills share one colour and differ in alpha, 0xEA on the left and 0xF0 on the right.
    for (const auto& [name, fill] :
        { std::pair { "dinoStatusLeft", 0xEA10191Eu }, std::pair { "dinoStatusRight", 0xF010191Eu } }) {
        QQuickItem* frame = in_host(name);
        EXPECT_TRUE(near_colour(colour_of(frame, "background"), QColor::fromRgba(fill))) << name;
        EXPECT_TRUE(near_colour(colour_of(frame, "border_color"), QColor::fromRgba(0x2EB48CFF))) << name;
        QQuickItem* line = quick_test::find_item(frame, "topHighlight");
        // The line is inset by 14 on both sides, which makes it 282 long on the left card of 310.
        EXPECT_EQ(line->x(), 14);
        EXPECT_NEAR(line->width(), frame->width() - 28, 0.5);
    }
}

// --- plain text ---------------------------------------------------------------------

TEST_F(StatusCard, ServiceTextsShowLiterally)
{
    // Holds a tag pair, an entity and an image, each of which would look different if the text
    // were read as markup.
    const QString markup = QStringLiteral("<b>Rex</b>&amp;<img src=x>");
    bridge.set_dino_species_name(markup);
    bridge.set_dino_name(markup);
    bridge.set_dino_stage_text(markup);
    bridge.set_prime_remaining_text(markup);
    bridge.set_elder_text(markup);
    bridge.set_prime_goal_text(markup);
    bridge.set_prime_progress_text(markup);
    bridge.set_prime_passed_text(markup);
    bridge.set_prime_summary_text(markup);
    bridge.set_dino_mutation_rows({ TextRow { markup } });
    bridge.set_prime_step_rows(
        { PrimeQuestStepRow { QStringLiteral("a"), 1, markup, markup, false, false } });
    // These items exist just while they have something to show, so the search must wait until they
    // have been created.
    ASSERT_TRUE(wait_until([&] {
        return in_host("MutationRow") && in_host("PrimeDeadlineWarning") && in_host("primeStepDetail")
            && in_host("ProgressionHoursNote");
    }));
    settle();
    // Looks for texts that contain the markup, not just equal it, so the mutation with its emoji
    // in front is found as well. An item that interprets markup is collected too, because its text
    // property still holds the source, and then fails on its format.
    const QList<QQuickItem*> shown = page_test::items_below(card(), [&](QQuickItem* i) {
        return i->inherits("QQuickText") && i->property("text").toString().contains(markup);
    });
    // Species, name, hours, the three line values and the goal's label, the
    // passed badge, the warning, the mutation, the condition's label and detail.
    EXPECT_GE(shown.size(), 12);
    for (QQuickItem* t : shown) {
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText)) << t->objectName().toStdString();
    }
}

} // namespace
