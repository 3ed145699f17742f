// The status card's own widgets in a plain window under Xvfb: the species
// picture cut from its sheet, the meter line and the Prime condition row.
#include "waits.h"
#include "widget_fixture.h"

#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <limits>

using namespace kit;

namespace {

// --- SpeciesPicture ----------------------------------------------------------

struct PictureCase
{
    const char* name;
    const char* species;
    QSizeF box;
    // Chooses which slot must be loaded, speciesPaintingSlot when true and speciesSilhouetteSlot
    // when false; the test wants the other one empty.
    bool painted;
    // Centred in the box, so x is half of the box width less the picture width: (258 - 200) / 2 =
    // 29 and (166 - 148) / 2 = 9 for the first case. A picture larger than the box gets a negative
    // offset, such as (100 - 212) / 2 = -56.
    QRectF shown; // painting or silhouette, in the box
    // Negative, because the sheet is pushed left and up until the species' cell meets the
    // painting's corner: { -1649, -579 } shows the 200 by 148 cell that starts at 1649, 579 on the
    // sheet. Not read when painted is false.
    QPointF sheet_at; // the sheet's offset inside the painting
};

// GoogleTest builds a new fixture object for each case, so a species set in one case can't leak
// into the next.
class PictureCut : public Kit, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(PictureCut, PaintingOneToOneCentredOrTheSilhouette)
{
    const PictureCase& c = GetParam();
    QQuickItem* root = show("widgets/SpeciesPicture.qml");
    root->setSize(c.box);
    root->setProperty("species", c.species);
    QQuickItem* painting = nullptr;
    QQuickItem* silhouette = nullptr;
    // Both pointers are looked up again on each poll and both conditions must hold at once, so the
    // wait ends only when the expected slot is filled and the other is empty.
    ASSERT_TRUE(wait_until([&] {
        painting = quick_test::loaded(child(root, "speciesPaintingSlot"));
        silhouette = quick_test::loaded(child(root, "speciesSilhouetteSlot"));
        return (painting != nullptr) == c.painted && (silhouette != nullptr) == !c.painted;
    }));
    QQuickItem* shown = c.painted ? painting : silhouette;
    // The item's own x and y are relative to its parent, so its corner is mapped to the root
    // before it is compared with box coordinates.
    const QRectF r(shown->mapToItem(root, QPointF(0, 0)), shown->size());
    EXPECT_NEAR(r.x(), c.shown.x(), 0.5) << c.name;
    EXPECT_NEAR(r.y(), c.shown.y(), 0.5) << c.name;
    EXPECT_NEAR(r.width(), c.shown.width(), 0.5) << c.name;
    EXPECT_NEAR(r.height(), c.shown.height(), 0.5) << c.name;
    if (c.painted) {
        // The child sheet is far larger than the painting, so without clipping the neighbouring
        // species would be drawn around the cut.
        EXPECT_TRUE(painting->clip());
        QQuickItem* sheet = child(painting, "speciesSheet");
        ASSERT_TRUE(wait_until([&] { return sheet->property("status").toInt() == 1; })); // Image.Ready
        EXPECT_EQ(sheet->position(), c.sheet_at) << c.name;
        // The sheet has the same size in each painted case, whatever the box: even the 100 by 100
        // box gets a 212 by 102 cut that overhangs, not a scaled one.
        EXPECT_EQ(sheet->width(), 1918);
        EXPECT_EQ(sheet->height(), 820);
    }
}

// The name is kept apart from the species because GoogleTest accepts only letters, digits and
// underscores in a test name and rejects an empty one. "capital" pins that the lookup is
// case-sensitive: "Allosaurus" gets the silhouette where "allosaurus" gets its painting.
INSTANTIATE_TEST_SUITE_P(Cases, PictureCut,
    ::testing::Values(PictureCase { "tyrannosaurus", "tyrannosaurus", { 258, 166 }, true, { 29, 9, 200, 148 },
                          { -1649, -579 } },
        PictureCase { "allosaurus", "allosaurus", { 258, 166 }, true, { 30, 5, 198, 156 }, { -69, -92 } },
        // Taller than the box: it overhangs by 2 px above and below.
        PictureCase {
            "beipiaosaurus", "beipiaosaurus", { 258, 166 }, true, { 46, -2, 166, 170 }, { -338, -79 } },
        PictureCase { "deinosuchus_small_box", "deinosuchus", { 100, 100 }, true, { -56, -1, 212, 102 },
            { -1119, -142 } },
        PictureCase { "ankylosaurus", "ankylosaurus", { 258, 166 }, false, { 64, 43, 130, 80 }, {} },
        PictureCase { "capital", "Allosaurus", { 258, 166 }, false, { 64, 43, 130, 80 }, {} },
        PictureCase { "empty", "", { 258, 166 }, false, { 64, 43, 130, 80 }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kit, PictureSwitchesBetweenPaintingAndSilhouette)
{
    QQuickItem* root = show("widgets/SpeciesPicture.qml");
    root->setSize({ 258, 166 });
    root->setProperty("species", "tyrannosaurus");
    ASSERT_TRUE(
        wait_until([&] { return quick_test::loaded(child(root, "speciesPaintingSlot")) != nullptr; }));
    // Kept to compare by address after the next species change; a reloaded painting would be a
    // different object.
    QQuickItem* painting = quick_test::loaded(child(root, "speciesPaintingSlot"));
    // Between two painted species the painting stays and only its cut moves.
    root->setProperty("species", "troodon");
    // Read straight after the property change, with no wait: the same object must still be there
    // and already have the new size.
    EXPECT_EQ(quick_test::loaded(child(root, "speciesPaintingSlot")), painting);
    EXPECT_EQ(painting->size(), QSizeF(173, 138));
    root->setProperty("species", "spinosaurus");
    ASSERT_TRUE(
        wait_until([&] { return quick_test::loaded(child(root, "speciesPaintingSlot")) == nullptr; }));
    // Looked up once, without polling, so the silhouette has to be in place by the time the
    // painting is gone.
    QQuickItem* silhouette = quick_test::loaded(child(root, "speciesSilhouetteSlot"));
    ASSERT_NE(silhouette, nullptr);
    EXPECT_FALSE(silhouette->property("known").toBool()); // the "?" disc
}

// --- MeterRow ----------------------------------------------------------------

struct MeterCase
{
    const char* name;
    // A share where 1 means 100%, not a percentage. Negative and non-finite values count as
    // missing in the cases below.
    double value;
    bool alert;
    const char* text;
    // Limited to 0..1 even where the text is not: a value of 1.5 reads "150%" but fills exactly
    // the whole bar.
    double fill; // share of the bar
};

class Meter : public Kit, public ::testing::WithParamInterface<MeterCase>
{
};

TEST_P(Meter, TextBarAndColours)
{
    const MeterCase& c = GetParam();
    QQuickItem* row = show("widgets/MeterRow.qml");
    row->setWidth(274);
    row->setProperty("label", QStringLiteral(u"❤️ สุขภาพ"));
    row->setProperty("bar_color", QColor("#FF5D6C"));
    row->setProperty("value", c.value);
    row->setProperty("alert", c.alert);
    QQuickItem* label = child(row, "meterLabel");
    QQuickItem* bar = child(row, "meterBar");
    QQuickItem* value = child(row, "meterValue");
    EXPECT_EQ(row->height(), 24);
    EXPECT_EQ(label->width(), 96);
    EXPECT_EQ(bar->x(), 106);
    // The bar takes what the fixed columns leave: 96 for the label, a gap of 10, another gap of 10
    // and 44 for the value make 160, so 114 remains at a width of 274.
    EXPECT_EQ(bar->width(), 274 - 160);
    EXPECT_EQ(bar->y(), 8);
    EXPECT_EQ(value->x(), 274 - 44);
    EXPECT_EQ(value->width(), 44);
    EXPECT_EQ(value->property("text").toString(), QString::fromUtf8(c.text)) << c.name;
    // Polled, since the fill may reach its width later than the property change. For 0.57 the
    // target is 0.57 * 114 = 64.98.
    ASSERT_TRUE(wait_until([&] { return std::abs(child(bar, "fill")->width() - c.fill * 114) < 1e-6; }))
        << c.name << " " << child(bar, "fill")->width();
    const QColor text_colour(c.alert ? "#FF5A64" : "#F5F1FB");
    EXPECT_TRUE(near_colour(colour_of(label), text_colour)) << c.name;
    EXPECT_TRUE(near_colour(colour_of(value), text_colour)) << c.name;
    // The alert colour replaces the bar_color set above; without an alert that colour must come
    // through unchanged.
    EXPECT_TRUE(near_colour(colour_of(bar, "fill_color"), QColor(c.alert ? "#E5484D" : "#FF5D6C"))) << c.name;
}

// "missing" and "zero" both have an empty bar, so only the text, a dash or "0%", tells them apart.
INSTANTIATE_TEST_SUITE_P(Cases, Meter,
    ::testing::Values(MeterCase { "missing", -1, false, "–", 0 }, MeterCase { "zero", 0, false, "0%", 0 },
        MeterCase { "part", 0.57, false, "57%", 0.57 }, MeterCase { "over", 1.5, false, "150%", 1 },
        MeterCase { "alert", 0.1, true, "10%", 0.1 },
        // Not a number is missing too, not a full bar.
        MeterCase { "not_a_number", std::numeric_limits<double>::quiet_NaN(), false, "–", 0 },
        MeterCase { "infinite", std::numeric_limits<double>::infinity(), false, "–", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// --- PrimeStatusRow ----------------------------------------------------------

QVariantMap step(const char* id, int number, bool done, bool locked, const char* detail = "")
{
    // The keys are the names the row looks up in its step. The char strings are decoded as UTF-8
    // because the details are Thai; an omitted detail becomes an empty string, which leaves the
    // detail slot unloaded.
    return { { "id", QString::fromUtf8(id) }, { "number", number },
        { "label", QStringLiteral(u"ล่าเหยื่อ 3 ตัว") }, { "detail", QString::fromUtf8(detail) },
        { "done", done }, { "locked", locked } };
}

struct StepCase
{
    const char* name;
    QVariantMap step;
    const char* background;
    const char* border;
    // A tick once the step is done, otherwise the step's number.
    const char* mark;
    // Qt reads eight digits as #AARRGGBB, so "#14FFFFFF" is white at alpha 20 of 255, a faint disc
    // and not an opaque one.
    const char* mark_fill;
    const char* badge;
    bool badge_success;
    // Follows the lock and not the result: "done_open" and "done_locked" share the badge text but
    // differ in tint.
    const char* badge_tint;
    // True only for an unlocked step with an id; being done doesn't matter, so a finished step can
    // be switched back.
    bool clickable;
};

class StepRow : public Kit, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(StepRow, LookAndClick)
{
    const StepCase& c = GetParam();
    QQuickItem* row = show("widgets/PrimeStatusRow.qml");
    row->setProperty("step", c.step);
    row->setWidth(300);
    // No layout sizes the row here, so it gets its implicit height by hand. This comes after the
    // step and the width, since both the texts and the width they have can change that height.
    row->setHeight(row->implicitHeight());
    row->setPosition({ 20, 20 });
    // Connected before the click, or the signal would be missed. The string form is used because
    // the signal is declared in QML and has no C++ member to point to.
    QSignalSpy toggled(row, SIGNAL(toggled(QString, bool)));
    EXPECT_TRUE(near_colour(colour_of(row), QColor(c.background))) << c.name;
    // The border is a grouped property: its colour sits on a separate object, not on the row.
    EXPECT_TRUE(near_colour(colour_of(row->property("border").value<QObject*>()), QColor(c.border)));
    EXPECT_EQ(child(row, "primeStepMarkText")->property("text").toString(), QString::fromUtf8(c.mark));
    EXPECT_TRUE(near_colour(colour_of(child(row, "primeStepMark")), QColor(c.mark_fill)));
    QQuickItem* badge = child(row, "primeStepBadge");
    EXPECT_EQ(child(badge, "badgeLabel")->property("text").toString(), QString::fromUtf8(c.badge));
    EXPECT_EQ(badge->property("success").toBool(), c.badge_success);
    EXPECT_TRUE(near_colour(colour_of(badge, "tint"), QColor(c.badge_tint)));
    // The badge's width depends on its text, so the right edge is checked, 14 inside the row at
    // 286, and not x.
    EXPECT_NEAR(badge->x() + badge->width(), 300 - 14, 0.5);
    EXPECT_EQ(badge->y(), 14);
    QQuickItem* touch = child(row, "primeStepTouch");
    EXPECT_EQ(
        touch->property("cursorShape").toInt(), int(c.clickable ? Qt::PointingHandCursor : Qt::ArrowCursor));

    hover(centre_of(row));
    // Only a clickable step that isn't done is expected to take this hover colour; in the table
    // that is "open".
    if (c.clickable && !c.step.value("done").toBool()) {
        EXPECT_TRUE(wait_until([&] { return near_colour(colour_of(row), QColor("#26333C")); }));
    }
    click(centre_of(row));
    if (c.clickable) {
        // An assertion and not an expectation, because the next lines index the first recorded
        // signal.
        ASSERT_TRUE(wait_until([&] { return toggled.size() == 1; }));
        EXPECT_EQ(toggled[0][0].toString(), c.step.value("id").toString());
        // The signal carries the state asked for, the opposite of the current one: "open" sends
        // true and "done_open" sends false.
        EXPECT_EQ(toggled[0][1].toBool(), !c.step.value("done").toBool());
    } else {
        // An absent signal can't be waited for, so the spy has to stay empty for the whole period.
        EXPECT_TRUE(stays_true_for([&] { return toggled.isEmpty(); }, 150)) << c.name;
        // The pointer is still over the row here, so this also shows that a row that can't be
        // clicked has no hover colour.
        EXPECT_TRUE(near_colour(colour_of(row), QColor(c.background))) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepRow,
    ::testing::Values(StepCase { "done_open", step("kills", 1, true, false), "#173327", "#47785A", "✓",
                          "#3DDC84", "ผ่านแล้ว", true, "#F2A93B", true },
        StepCase { "done_locked", step("time", 2, true, true), "#173327", "#47785A", "✓", "#3DDC84", "ผ่านแล้ว",
            true, "#BCB1CF", false },
        StepCase { "locked", step("time", 3, false, true), "#1B252D", "#35424C", "3", "#14FFFFFF", "ยังไม่ผ่าน",
            false, "#BCB1CF", false },
        StepCase { "open", step("kills", 4, false, false), "#1B252D", "#35424C", "4", "#14FFFFFF",
            "บันทึกด้วยตนเอง", false, "#F2A93B", true },
        // A row without an id asks for nothing, whatever its lock says.
        StepCase { "no_id", step("", 5, false, false), "#1B252D", "#35424C", "5", "#14FFFFFF", "บันทึกด้วยตนเอง",
            false, "#F2A93B", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kit, StepRowHeightFollowsItsTextsAndNeverGoesBelow104)
{
    QQuickItem* row = show("widgets/PrimeStatusRow.qml");
    row->setWidth(267);
    row->setProperty("step", step("a", 1, false, false));
    QQuickItem* label = child(row, "primeStepLabel");
    EXPECT_EQ(quick_test::loaded(child(row, "primeStepDetailSlot")), nullptr);
    EXPECT_EQ(label->x(), 14);
    // A top margin of 14, a header line of 26 and a gap of 7.
    EXPECT_EQ(label->y(), 47);
    EXPECT_EQ(label->width(), 267 - 28);
    EXPECT_EQ(row->implicitHeight(), 104);
    row->setProperty("step", step("a", 1, false, false, "ได้ 1 จาก 3 ตัว"));
    QQuickItem* detail = quick_test::loaded(child(row, "primeStepDetailSlot"));
    ASSERT_NE(detail, nullptr);
    EXPECT_NEAR(child(row, "primeStepDetailSlot")->y(), label->y() + label->height() + 7, 0.5);
    EXPECT_TRUE(near_colour(colour_of(detail), QColor("#B6C3CA")));
    // The fixed parts add up to 68, so the floor of 104 holds until the label and detail together
    // are taller than 36.
    const double need = 14 + 26 + 7 + label->height() + 7 + detail->height() + 14;
    EXPECT_NEAR(row->implicitHeight(), std::max(104.0, need), 0.5);
    // The temporary byte array lives until the end of the full statement, and step() copies the
    // text before that, so the pointer stays valid long enough.
    row->setProperty(
        "step", step("a", 1, false, false, QString("รายละเอียดยาวมาก ").repeated(12).toUtf8().constData()));
    ASSERT_TRUE(wait_until([&] { return row->implicitHeight() > 104; }));
    // Fetched again, as the slot may hold a new item after the step was replaced.
    detail = quick_test::loaded(child(row, "primeStepDetailSlot"));
    EXPECT_NEAR(row->implicitHeight(), 14 + 26 + 7 + label->height() + 7 + detail->height() + 14, 0.5);
}

// --- the card below the window's narrowest panel ------------------------------------

TEST_F(Kit, NarrowPanelsLeaveTheRightCardNoWidth)
{
    QQuickItem* card = show("server/DinoStatusCard.qml", { 700, 900 });
    // The exact limit, a panel below it, then a wide one, so the right card must also come back
    // after having had no width.
    for (double w : { 364.0, 200.0, 700.0 }) {
        card->setProperty("panel_width", w);
        // The panel less 40, but at least 324: 364 and 200 both give 324, and 700 gives 660.
        card->setWidth(std::max(w - 40, 324.0));
        // Zero up to a panel of 364, then it grows one to one: 700 gives 336, and 324 + 336 = 660
        // matches the width set above.
        const double right = std::max(w - 364, 0.0);
        EXPECT_EQ(child(card, "dinoStatusLeft")->width(), 310) << w;
        EXPECT_EQ(child(card, "dinoStatusRight")->width(), right) << w;
        EXPECT_EQ(card->implicitWidth(), 324 + right) << w;
        // Below 580 the list, whatever the width.
        EXPECT_TRUE(
            wait_until([&] { return child(card, "PrimeStatusList") && !child(card, "PrimeStatusGrid"); }));
    }
}

} // namespace
