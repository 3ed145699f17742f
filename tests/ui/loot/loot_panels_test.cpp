// The loot-box opening panel and the reward result panel, each over a real
// window under Xvfb: the card and the reel's moving parts at a phase, the
// three views, what a click or Escape does, the reward card's column against
// measured text heights, service texts shown as they are, and the main
// window's two layers creating and destroying them.
#include "../pages/page_fixture.h"
#include "bridge/colors.h"
#include "test_paths.h"
#include "waits.h"
#include "widget_fixture.h"
#include "window_fixture.h"

#include <QDir>
#include <QFont>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <numbers>

// With static linking, a QML plugin that no code refers to can be left out of the program, and the
// import in scene() would then fail when the test runs. These macros make that reference and must
// stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;
using quick_test::find_item;
using quick_test::loaded;

namespace {

// The slack in pixels for positions and sizes: enough for rounding, too little to let a shift of a
// whole pixel pass.
constexpr double kPx = 0.5;

// The source is put together as text, so type has to be the name of a type that the imports
// provide; the size makes the panel fill the test window.
QByteArray scene(const char* type, QSize size)
{
    return QByteArray("import QtQuick\nimport Morkalin.Ui\n") + type + " { width: "
        + QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height()) + " }";
}

::testing::AssertionResult near_rect(const QRectF& got, const QRectF& want)
{
    // The comparison is strict, so a difference of exactly 0.5 still passes. Position and size are
    // compared separately.
    const auto off = [](double a, double b) { return std::abs(a - b) > kPx; };
    if (off(got.x(), want.x()) || off(got.y(), want.y()) || off(got.width(), want.width())
        || off(got.height(), want.height()))
        return ::testing::AssertionFailure()
            << "(" << got.x() << ", " << got.y() << ", " << got.width() << " x " << got.height()
            << ") is not (" << want.x() << ", " << want.y() << ", " << want.width() << " x " << want.height()
            << ")";
    return ::testing::AssertionSuccess();
}

// Maps the item's own box, from its (0, 0), into ref's coordinates, so the parents in between do
// not matter. The item must exist, since its size is read here.
QRectF rect_in(const QQuickItem* it, const QQuickItem* ref)
{
    return it->mapRectToItem(ref, QRectF(0, 0, it->width(), it->height()));
}

QFont font_of(const QQuickItem* text)
{
    return text->property("font").value<QFont>();
}

// A missing item gives an empty text, so the comparison in the test fails with a message instead
// of the process crashing.
QString text_of(const QQuickItem* it)
{
    return it ? it->property("text").toString() : QString();
}

// The fixture for either panel alone in a window. A test writes the bridge's state, shows the
// panel, reads its parts by name and counts what the panel calls back. The handlers only count:
// they change no state, so a panel stays as it is after a click.
class Panels : public Kit
{
protected:
    void SetUp() override
    {
        Kit::SetUp();
        bridge.on_lootbox_ack_opening([this] { ++acks; });
        bridge.on_lootbox_hide_opening([this] { ++hides; });
        bridge.on_lootbox_close_result([this] { ++closes; });
    }
    // The state of an opening as the shop writes it at the start.
    void start_opening(const QString& box, int phase = 0)
    {
        // The size and picture are cleared too, because a test that opens several boxes in a row
        // would otherwise start with the last prize.
        bridge.set_loot_box_id(box);
        bridge.set_lootbox_spinning(true);
        bridge.set_lootbox_phase(phase);
        bridge.set_loot_title(QStringLiteral(u"กำลังเปิดแคปซูลรางวัล…"));
        bridge.set_loot_picture(QString());
        bridge.set_lootbox_best_size(QString());
        bridge.set_loot_detail(QStringLiteral(u"รอผลรางวัลจากเซิร์ฟเวอร์"));
    }
    // Writes the end of an opening. An empty size stands for a failed opening; a size with an
    // empty picture is a prize that has no species to draw.
    void answer(const QString& size, const QString& picture, const QString& headline, const QString& detail)
    {
        bridge.set_lootbox_spinning(false);
        bridge.set_loot_title(headline);
        bridge.set_loot_detail(detail);
        bridge.set_lootbox_best_size(size);
        bridge.set_loot_picture(picture);
    }
    // Keeps the panel's root, which part() searches, so this must run before any part is asked
    // for.
    QQuickItem* show_panel(const char* type, QSize size = { 1280, 800 })
    {
        panel = show_qml(scene(type, size), size);
        return panel;
    }
    QQuickItem* part(const char* name) const { return find_item(panel, name); }
    QRectF in_reel(const char* name) const { return rect_in(part(name), part("lootReel")); }
    // The card's name is a parameter because the two panels name their cards differently; the
    // default is the opening's.
    QRectF in_card(const QQuickItem* it, const char* card = "lootCard") const
    {
        return rect_in(it, part(card));
    }
    // Activation is answered by the window system some time later, and a key such as Escape may be
    // lost before it, so this waits up to 3 s.
    bool activate()
    {
        window->requestActivate();
        return wait_until([&] { return window->isActive(); }, 3000);
    }

    // The root of the panel last shown. It belongs to the window and is not deleted through this
    // pointer.
    QQuickItem* panel = nullptr;
    int acks = 0;
    int hides = 0;
    int closes = 0;
};

// The reel's parts at a phase, worked out here from the motion's own terms.
QPointF dot_at(double reel_width, int phase, int index)
{
    // Each phase turns the ring by 4 degrees and the dots stand 45 degrees apart, so eight fill
    // the circle. The result is the top left corner of a dot. At phase 0 in a reel 572 wide, dot 0
    // is at (286 + 132, 120) = (418, 120) and dot 2, at 90 degrees, at (286, 216).
    const double t = (4.0 * phase + 45.0 * index) * std::numbers::pi / 180.0;
    return { reel_width / 2 + 132 * std::cos(t), 120 + 96 * std::sin(t) };
}

// --- opening view --------------------------------------------------------------

struct OpeningCase
{
    // The box id, also used as the key of the box's picture.
    const char* box;
    int phase;
    const char* accent;
    // The capsule's side in pixels at this phase.
    double capsule;
    // The top left corner of the box picture within the reel.
    QPointF box_at;
};

// gtest finds this by the parameter's type, so it must stay in the same namespace; a failure then
// names the case instead of dumping its bytes.
void PrintTo(const OpeningCase& c, std::ostream* os)
{
    *os << c.box << " at " << c.phase;
}

// Panels is already a gtest fixture, so only the parameter is added here; TestWithParam would
// bring in a second Test base.
class OpeningView : public Panels, public ::testing::WithParamInterface<OpeningCase>
{
};

TEST_P(OpeningView, CardReelAndNoteFollowTheBoxAndThePhase)
{
    const OpeningCase& c = GetParam();
    start_opening(QString::fromLatin1(c.box), c.phase);
    ASSERT_TRUE(show_panel("LootOpeningPanel"));
    const QColor accent(c.accent);

    QQuickItem* card = part("lootCard");
    // The card is centred: (1280 - 620) / 2 = 330 and (800 - 510) / 2 = 145.
    EXPECT_TRUE(near_rect(rect_in(card, panel), { 330, 145, 620, 510 }));
    // The border is a grouped property, an object of its own, so its colour is read from that
    // object and not from the card.
    EXPECT_TRUE(near_colour(colour_of(card->property("border").value<QObject*>()), accent));
    EXPECT_TRUE(near_colour(colour_of(card), QColor("#101719")));
    EXPECT_EQ(card->property("radius").toDouble(), 22);
    EXPECT_TRUE(near_colour(colour_of(panel), QColor(0, 0, 0, 0xC9)));

    QQuickItem* title = part("lootTitle");
    // The heading is the panel's own text. The title written to the bridge by start_opening is
    // shown further down, in lootStatus.
    EXPECT_EQ(text_of(title), QStringLiteral(u"กำลังเปิดกล่องรางวัล"));
    EXPECT_TRUE(near_colour(colour_of(title), accent));
    EXPECT_EQ(font_of(title).pixelSize(), 24);
    EXPECT_EQ(font_of(title).weight(), QFont::ExtraBold);

    // The reel is as wide as the card less 24 px on either side: 620 - 48 = 572.
    EXPECT_TRUE(near_rect(rect_in(part("lootReel"), part("lootReelArea")), { 0, 0, 572, 240 }));
    QQuickItem* capsule = part("lootCapsule");
    // The capsule stays centred as it grows: at 150 px its corner is at (211, 45), at 205 px at
    // (183.5, 17.5).
    EXPECT_TRUE(near_rect(
        in_reel("lootCapsule"), { (572 - c.capsule) / 2, (240 - c.capsule) / 2, c.capsule, c.capsule }));
    EXPECT_EQ(capsule->property("radius").toDouble(), c.capsule / 2);
    EXPECT_TRUE(near_colour(colour_of(capsule), color_with_alpha(accent, 0.07)));
    EXPECT_TRUE(near_colour(
        colour_of(capsule->property("border").value<QObject*>()), color_with_alpha(accent, 0.26)));

    // Parts that belong to one view only are read through loaded(), which gives null while the
    // view is another one, as checked for three of them at the end of this test.
    QQuickItem* box = loaded(part("lootBoxPicture"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(near_rect(rect_in(box, part("lootReel")), { c.box_at, QSizeF(232, 186) }));
    // The id reaches the picture unchanged, even one that has no accent of its own.
    EXPECT_EQ(box->property("key").toString(), c.box);

    for (int i = 0; i < 8; ++i) {
        QQuickItem* dot = part(qPrintable(QStringLiteral("lootDot%1").arg(i)));
        ASSERT_NE(dot, nullptr) << i;
        EXPECT_TRUE(dot->isVisible()) << i;
        // dot_at gives a corner, not a centre, so it goes into the rectangle as it is.
        EXPECT_TRUE(near_rect(rect_in(dot, part("lootReel")), { dot_at(572, c.phase, i), QSizeF(4, 4) }))
            << i;
        EXPECT_TRUE(near_colour(colour_of(dot), accent)) << i;
    }
    QQuickItem* note = loaded(part("lootNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(text_of(note), QStringLiteral(u"ผลรางวัลยืนยันจากเซิร์ฟเวอร์ · ไม่ต้องกดซ้ำ"));
    EXPECT_TRUE(near_colour(colour_of(note), accent));
    EXPECT_EQ(font_of(note).pixelSize(), 12);
    // The button, the prize and the failure mark belong to the answered views and must not exist
    // while the box spins.
    EXPECT_EQ(loaded(part("lootAck")), nullptr);
    EXPECT_EQ(loaded(part("lootPrizePicture")), nullptr);
    EXPECT_EQ(loaded(part("lootFailMark")), nullptr);
    EXPECT_EQ(text_of(part("lootStatus")), QStringLiteral(u"กำลังเปิดแคปซูลรางวัล…"));
    EXPECT_EQ(text_of(part("lootDetail")), QStringLiteral(u"รอผลรางวัลจากเซิร์ฟเวอร์"));
}

// Phase 11 gives a capsule of 150 + 5 * 11 = 205 and phase 12 starts again at 150; 119 % 12 is 11,
// so it is 205 once more. "Big" takes the same accent as "small", since ids are compared with
// their case.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningView,
    ::testing::Values(OpeningCase { "big", 0, "#FFCD64", 150, { 165.5, 27 } },
        OpeningCase { "medium", 11, "#C49AFF", 205, { 174.5, 29 } },
        OpeningCase { "small", 12, "#78DCFF", 150, { 165.5, 31 } },
        OpeningCase { "Big", 3, "#78DCFF", 165, { 174.5, 33 } },
        OpeningCase { "big", 119, "#FFCD64", 205, { 174.5, 29 } }));

// The phase moves the reel in place: the panel is not built again.
TEST_F(Panels, ThePhaseMovesTheReelInPlace)
{
    start_opening("big");
    ASSERT_TRUE(show_panel("LootOpeningPanel"));
    // The two pointers are kept to compare later: a panel built again would have other items in
    // their place.
    QQuickItem* box = loaded(part("lootBoxPicture"));
    QQuickItem* dot = part("lootDot0");
    // The phases are picked at the turns: 5 is the top of the bob's count, 11 the widest capsule,
    // 12 its restart, and the last 0 goes backwards.
    for (int p : { 1, 5, 11, 12, 0 }) {
        bridge.set_lootbox_phase(p);
        EXPECT_EQ(loaded(part("lootBoxPicture")), box);
        EXPECT_EQ(part("lootDot0"), dot);
        // The bob counts up and down over ten phases: 4 gives 4, 5 gives 5, 6 gives 4, 9 gives 1
        // and 10 gives 0 again.
        const double bob = p % 10 < 5 ? p % 5 : 5 - p % 5;
        // The sway has four steps, -4.5, -1.5, 1.5 and 4.5 px, around 170, which centres a picture
        // 232 wide in 572. At phase 5 the corner is at (168.5, 37).
        EXPECT_TRUE(
            near_rect(rect_in(box, part("lootReel")), { 170 + (p % 4 - 1.5) * 3, 27 + 2 * bob, 232, 186 }))
            << p;
        EXPECT_TRUE(near_rect(rect_in(dot, part("lootReel")), { dot_at(572, p, 0), QSizeF(4, 4) })) << p;
        EXPECT_EQ(part("lootCapsule")->width(), 150 + 5 * (p % 12)) << p;
    }
}

// --- card width and column ------------------------------------------------------

struct WidthCase
{
    QSize window;
    QRectF card;
};

void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.window.width() << " x " << c.window.height();
}

class CardWidth : public Panels, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(CardWidth, FollowsTheWindowAndKeepsTheCardInside)
{
    const WidthCase& c = GetParam();
    start_opening("big");
    // The answer is written before the panel is shown, so the panel is built straight into the
    // answered view, unlike in AnswerView, where it changes over.
    answer("medium", "deer", QStringLiteral(u"ได้ กวาง"), QStringLiteral(u"ซากกลาง · เข้ากระเป๋าแล้ว"));
    ASSERT_TRUE(show_panel("LootOpeningPanel", c.window));
    EXPECT_TRUE(near_rect(rect_in(part("lootCard"), panel), c.card));
    // With the card at 460 the content is 412 wide and the capsule starts at (412 - 230) / 2 = 91.
    // Its height does not depend on the window.
    const double content = c.card.width() - 48;
    EXPECT_TRUE(near_rect(in_reel("lootCapsule"), { (content - 230) / 2, 5, 230, 230 }));
    QQuickItem* ack = loaded(part("lootAck"));
    ASSERT_NE(ack, nullptr);
    EXPECT_DOUBLE_EQ(ack->width(), content);
}

// The card is 620 wide or the window less 20 px on either side, whichever is smaller: 660 still
// gives 620, 500 gives 460. At a height of 560 the top is (560 - 510) / 2 = 25.
INSTANTIATE_TEST_SUITE_P(Cases, CardWidth,
    ::testing::Values(WidthCase { { 1280, 800 }, { 330, 145, 620, 510 } },
        WidthCase { { 660, 800 }, { 20, 145, 620, 510 } }, WidthCase { { 500, 800 }, { 20, 145, 460, 510 } },
        WidthCase { { 1280, 560 }, { 330, 25, 620, 510 } },
        // Shorter than the card: its top stays at the window's top edge, so
        // the button is still in reach.
        WidthCase { { 1280, 400 }, { 330, 0, 620, 510 } }));

struct ColumnCase
{
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Chooses the last row: the note while the box spins, the button once it is answered.
    bool spinning;
    const char16_t* headline;
};

void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.name;
}

class CardColumn : public Panels, public ::testing::WithParamInterface<ColumnCase>
{
};

// Rows 12 apart from y 24; what the rows leave of the 462 px goes to the
// text rows in equal parts, below their texts.
TEST_P(CardColumn, TextRowsShareTheHeightLeft)
{
    const ColumnCase& c = GetParam();
    start_opening("big");
    if (!c.spinning)
        answer("large", "deer", QString::fromUtf16(c.headline), QStringLiteral(u"ซากใหญ่ · เข้ากระเป๋าแล้ว"));
    else
        bridge.set_loot_title(QString::fromUtf16(c.headline));
    ASSERT_TRUE(show_panel("LootOpeningPanel"));
    QQuickItem* last = c.spinning ? loaded(part("lootNote")) : loaded(part("lootAck"));
    ASSERT_NE(last, nullptr);
    // The order is that on the card from top to bottom; the indexes used below depend on it.
    QList<QQuickItem*> rows { part("lootTitle"), part("lootReelArea"), part("lootStatus"), part("lootDetail"),
        last };
    QList<double> own;
    for (QQuickItem* r : rows)
        own << r->implicitHeight();
    // The reel area and the button count with their fixed heights, 240 and 36, in place of their
    // implicit ones.
    own[1] = 240;
    if (!c.spinning)
        own[4] = 36;
    // The note is a text and takes a share, the button does not, so there are four sharers or
    // three.
    const int texts = c.spinning ? 4 : 3;
    // Five rows have four gaps of 12 between them. The 462 is the card's 510 less 24 above and
    // below.
    const double used = own[0] + own[1] + own[2] + own[3] + own[4] + 4 * 12;
    // If three texts took 90 px together, 90 + 240 + 36 + 48 = 414 would be used and each would
    // get (462 - 414) / 3 = 16. A column that is already too tall gets no share rather than a
    // negative one.
    const double share = std::max(0.0, 462 - used) / texts;
    double y = 24;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QRectF r = in_card(rows[i]);
        EXPECT_NEAR(r.y(), y, kPx) << "row " << i;
        EXPECT_NEAR(r.x(), 24, kPx) << "row " << i;
        const bool shares = i == 0 || i == 2 || i == 3 || (i == 4 && c.spinning);
        // The row is checked first and then passed, so a wrong height shows up as a wrong y in the
        // next row.
        y += own[i] + (shares ? share : 0) + 12;
    }
    // The status spans the whole content width, however short its text, which is what lets it wrap
    // and centre.
    EXPECT_DOUBLE_EQ(part("lootStatus")->width(), 572);
    EXPECT_EQ(font_of(part("lootStatus")).pixelSize(), 18);
    EXPECT_EQ(font_of(part("lootStatus")).weight(), QFont::Bold);
    EXPECT_EQ(font_of(part("lootDetail")).pixelSize(), 13);
    EXPECT_TRUE(near_colour(colour_of(part("lootStatus")), QColor("#F5F1FB")));
    EXPECT_TRUE(near_colour(colour_of(part("lootDetail")), QColor("#BCB1CF")));
}

INSTANTIATE_TEST_SUITE_P(Cases, CardColumn,
    ::testing::Values(ColumnCase { "opening", true, u"กำลังเปิดแคปซูลรางวัล…" },
        ColumnCase { "prize", false, u"ได้ กวาง, หมูป่า" },
        // A headline over several lines wraps, centred, and leaves less to share.
        ColumnCase { "long", false,
            u"ได้ ไทรันโนซอรัส, ไทรเซอราท็อปส์, เทนอนโตซอรัส, หมูป่า, กวาง, แพะ, กระต่าย, ไก่, เต่าทะเล, ปู" }),
    [](const auto& info) { return std::string(info.param.name); });

// --- after the answer ---------------------------------------------------------------

struct AnswerCase
{
    const char* name;
    // The size of the best prize. After the answer it sets the accent in place of the box id:
    // every case here opens "big", yet the medium prize is shown in medium's colour.
    const char* size;
    const char* picture;
    const char16_t* title;
    const char* accent;
    // Not opposites: a prize without a species has neither.
    bool prize_picture, fail_mark;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnswerView : public Panels, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(AnswerView, StopsTheReelAndShowsTheOutcome)
{
    const AnswerCase& c = GetParam();
    // At phase 7 a spinning capsule would be 185 px, so the 230 expected below shows that the
    // phase no longer sizes it.
    start_opening("big", 7);
    ASSERT_TRUE(show_panel("LootOpeningPanel"));
    QQuickItem* dot = part("lootDot3");
    // The panel is already on screen, so this tests the change from one view to the other.
    answer(QString::fromLatin1(c.size), QString::fromLatin1(c.picture),
        c.fail_mark ? QStringLiteral(u"❌ เหรียญไม่พอ") : QStringLiteral(u"ได้ กวาง"), QString());
    const QColor accent(c.accent);

    EXPECT_EQ(text_of(part("lootTitle")), QString::fromUtf16(c.title));
    EXPECT_TRUE(near_colour(colour_of(part("lootTitle")), accent));
    EXPECT_TRUE(near_colour(colour_of(part("lootCard")->property("border").value<QObject*>()), accent));
    // The answered capsule has one fixed size, centred at (572 - 230) / 2 = 171 and (240 - 230) /
    // 2 = 5.
    EXPECT_TRUE(near_rect(in_reel("lootCapsule"), { 171, 5, 230, 230 }));
    // The dots stay, hidden; the box picture and the note go.
    EXPECT_EQ(part("lootDot3"), dot);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(part(qPrintable(QStringLiteral("lootDot%1").arg(i)))->isVisible()) << i;
    EXPECT_EQ(loaded(part("lootBoxPicture")), nullptr);
    EXPECT_EQ(loaded(part("lootNote")), nullptr);

    QQuickItem* picture = loaded(part("lootPrizePicture"));
    // Compared as a yes or no, so a picture that should not be there fails as well as one that is
    // missing.
    EXPECT_EQ(picture != nullptr, c.prize_picture);
    if (picture) {
        // The picture fills the reel less 18 px at the sides and 9 px above and below: 536 x 222.
        EXPECT_TRUE(near_rect(rect_in(picture, part("lootReel")), { 18, 9, 572 - 36, 222 }));
        EXPECT_EQ(picture->property("key").toString(), c.picture);
    }
    QQuickItem* mark = loaded(part("lootFailMark"));
    EXPECT_EQ(mark != nullptr, c.fail_mark);
    if (mark) {
        EXPECT_EQ(text_of(mark), "!");
        EXPECT_EQ(font_of(mark).pixelSize(), 100);
        EXPECT_EQ(font_of(mark).weight(), QFont::ExtraBold);
        EXPECT_TRUE(near_colour(colour_of(mark), QColor("#FF8C7F")));
        // The mark is as large as its text, which depends on the font, so its size is measured and
        // only the centring is worked out.
        const double w = mark->implicitWidth(), h = mark->implicitHeight();
        EXPECT_TRUE(near_rect(rect_in(mark, part("lootReel")), { (572 - w) / 2, (240 - h) / 2, w, h }));
        EXPECT_EQ(text_of(part("lootStatus")), QStringLiteral(u"❌ เหรียญไม่พอ"));
    }

    QQuickItem* ack = loaded(part("lootAck"));
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->property("kind").toString(), "gold");
    EXPECT_EQ(ack->property("text").toString(), QStringLiteral(u"รับทราบ"));
    // The y is taken from the button itself, so this checks x, width and height; CardColumn checks
    // where the row stands.
    EXPECT_TRUE(near_rect(in_card(ack), { 24, in_card(ack).y(), 572, 36 }));
    click(centre_of(ack));
    EXPECT_EQ(acks, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswerView,
    ::testing::Values(
        AnswerCase { "medium_prize", "medium", "deer", u"ได้รับรางวัลแล้ว!", "#C49AFF", true, false },
        AnswerCase { "large_prize", "large", "boar", u"ได้รับรางวัลแล้ว!", "#FFCD64", true, false },
        // A prize without a species: the capsule alone.
        AnswerCase { "no_species", "small", "", u"ได้รับรางวัลแล้ว!", "#78DCFF", false, false },
        AnswerCase { "failure", "", "", u"เปิดกล่องไม่สำเร็จ", "#78DCFF", false, true }),
    [](const auto& info) { return std::string(info.param.name); });

// --- clicks and keys ----------------------------------------------------------------

enum class Act { Backdrop, Card, Reel, Text, Escape, EscapeUnderDialog };

struct InputCase
{
    const char* name;
    // Whether the answer has come before the input is given.
    bool answered;
    Act act;
    // How often the opening must have been acknowledged at the end.
    int acks;
    int hides = 0; // the view put away while the box spins
};

void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpeningInput : public Panels, public ::testing::WithParamInterface<InputCase>
{
};

// While spinning no click acts and Escape puts the view away; once answered
// the dimmed area and Escape acknowledge like the button, the card keeps its
// clicks.
TEST_P(OpeningInput, OnlyAnAnsweredOpeningIsAcknowledged)
{
    const InputCase& c = GetParam();
    start_opening("medium");
    if (c.answered)
        answer("", "", QStringLiteral(u"❌ เหรียญไม่พอ"), QString());
    ASSERT_TRUE(show_panel("LootOpeningPanel"));
    // The clicks would do without it, but Escape needs an active window.
    ASSERT_TRUE(activate());
    switch (c.act) {
    case Act::Backdrop:
        // Left of the card, which starts at x 330.
        click(QPoint(100, 400));
        break;
    case Act::Card:
        // At (10, 10) from the card's corner the point is about 17 px from the centre of the 22 px
        // rounding, so it is still on the card and not on the dimmed area.
        click(rect_in(part("lootCard"), panel).topLeft().toPoint() + QPoint(10, 10));
        break;
    case Act::Reel:
        click(centre_of(part("lootReel")));
        break;
    case Act::Text:
        click(centre_of(part("lootTitle")));
        break;
    case Act::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Act::EscapeUnderDialog:
        // The flag says that a dialog is open above; Escape is then the dialog's, and the panel
        // must leave both counts at zero.
        bridge.set_dlg_open(true);
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    }
    // Waits for the expected call first. With none expected there is nothing to wait for, and the
    // check below does the work.
    if (c.acks > 0) {
        EXPECT_TRUE(wait_until([&] { return acks == c.acks; }));
    }
    if (c.hides > 0) {
        EXPECT_TRUE(wait_until([&] { return hides == c.hides; }));
    }
    // Holds both counts for 100 ms, which catches a second call, a late one or one to the wrong
    // handler.
    EXPECT_TRUE(stays_true_for([&] { return acks == c.acks && hides == c.hides; }, 100))
        << acks << " " << hides;
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningInput,
    ::testing::Values(InputCase { "spinning_backdrop", false, Act::Backdrop, 0 },
        InputCase { "spinning_card", false, Act::Card, 0 },
        InputCase { "spinning_escape", false, Act::Escape, 0, 1 },
        InputCase { "spinning_escape_under_dialog", false, Act::EscapeUnderDialog, 0, 0 },
        InputCase { "answered_backdrop", true, Act::Backdrop, 1 },
        InputCase { "answered_card", true, Act::Card, 0 }, InputCase { "answered_reel", true, Act::Reel, 0 },
        InputCase { "answered_text", true, Act::Text, 0 },
        InputCase { "answered_escape", true, Act::Escape, 1 },
        InputCase { "answered_escape_under_dialog", true, Act::EscapeUnderDialog, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// --- reward result panel -------------------------------------------------------------

QList<TextRow> reward_rows(int n)
{
    // Each row carries its number, so chips in the wrong order or a text shown twice would fail.
    QList<TextRow> rows;
    for (int i = 0; i < n; ++i)
        rows << TextRow { QStringLiteral(u"🍖 กวาง (ซากเล็ก) · พาสเลเวล %1").arg(i + 1) };
    return rows;
}

class RewardCard : public Panels, public ::testing::WithParamInterface<int>
{
};

TEST_P(RewardCard, ColumnOfTitleNoteChipsAndButton)
{
    const int n = GetParam();
    bridge.set_pass_claim_rows(reward_rows(n));
    ASSERT_TRUE(show_panel("LootRewardResultPanel"));
    QQuickItem* card = part("rewardCard");
    QQuickItem* title = part("rewardTitle");
    QQuickItem* note = part("rewardNote");
    QQuickItem* button = part("rewardClose");
    EXPECT_EQ(text_of(title), QStringLiteral(u"🎉 ได้รางวัล %1 ชิ้น").arg(n));
    EXPECT_EQ(font_of(title).pixelSize(), 20);
    EXPECT_EQ(font_of(title).weight(), QFont::ExtraBold);
    EXPECT_TRUE(near_colour(colour_of(title), QColor("#FFC65C")));
    EXPECT_EQ(text_of(note), QStringLiteral(u"ทั้งหมดเข้ากระเป๋าซากแล้ว · เสกได้ตอนอยู่ในเกม"));
    EXPECT_EQ(font_of(note).pixelSize(), 13);
    EXPECT_TRUE(near_colour(colour_of(note), QColor("#BCB1CF")));

    // Text heights depend on the fonts installed, so they are measured and the rest of the column
    // is worked out from them.
    const double th = title->implicitHeight(), nh = note->implicitHeight();
    // Margins of 22, title, 8, note, then a gap of 8 before each chip and before the button. Three
    // rows give 222 px plus the two texts, no rows 96 px plus them.
    const double height = 22 + th + 8 + nh + 8 * (n + 1) + 34 * n + 36 + 22;
    EXPECT_TRUE(near_rect(rect_in(card, panel), { 430, (800 - height) / 2, 420, height }));
    EXPECT_TRUE(near_colour(colour_of(card), QColor(0x15, 0x17, 0x1A, 0xF2)));
    EXPECT_TRUE(near_colour(colour_of(card->property("border").value<QObject*>()), QColor("#F2A93B")));
    EXPECT_EQ(card->property("border").value<QObject*>()->property("width").toDouble(), 2);
    EXPECT_EQ(card->property("radius").toDouble(), 16);
    EXPECT_TRUE(near_colour(colour_of(panel), QColor(0, 0, 0, 0xB0)));
    EXPECT_TRUE(near_rect(in_card(title, "rewardCard"), { 22, 22, 376, th }));
    EXPECT_TRUE(near_rect(in_card(note, "rewardCard"), { 22, 22 + th + 8, 376, nh }));
    // The top of the first chip, and of the button when there are no rows.
    const double first = 22 + th + 8 + nh + 8;
    for (int i = 0; i < n; ++i) {
        QQuickItem* chip = part(qPrintable(QStringLiteral("rewardChip%1").arg(i)));
        ASSERT_NE(chip, nullptr) << i;
        // Chips follow each other every 42 px: 34 of height and 8 of gap.
        EXPECT_TRUE(near_rect(in_card(chip, "rewardCard"), { 22, first + 42 * i, 376, 34 })) << i;
        EXPECT_TRUE(near_colour(colour_of(chip), QColor(0x24, 0x19, 0x38, 0xCC)));
        EXPECT_EQ(chip->property("radius").toDouble(), 8);
        QQuickItem* line = find_item(chip, "chipText");
        EXPECT_EQ(text_of(line), reward_rows(n)[i].text);
        EXPECT_EQ(font_of(line).pixelSize(), 13);
        EXPECT_TRUE(near_colour(colour_of(line), QColor("#F5F1FB")));
        const double lh = line->implicitHeight();
        // The line starts 12 px in and is centred in the chip's 34 px by its measured height.
        EXPECT_TRUE(near_rect(rect_in(line, chip), { 12, (34 - lh) / 2, line->implicitWidth(), lh }));
    }
    EXPECT_TRUE(near_rect(in_card(button, "rewardCard"), { 22, first + 42 * n, 376, 36 }));
    EXPECT_EQ(button->property("kind").toString(), "gold");
    EXPECT_EQ(button->property("text").toString(), QStringLiteral(u"เยี่ยม!"));
}

// Zero covers the empty list: the title then counts 0 and the button follows the note directly.
INSTANTIATE_TEST_SUITE_P(Counts, RewardCard, ::testing::Values(0, 1, 3));

TEST_F(Panels, RewardChipsFollowTheRowsInPlace)
{
    bridge.set_pass_claim_rows(reward_rows(2));
    ASSERT_TRUE(show_panel("LootRewardResultPanel"));
    // Kept to show that row 0 gets its new text in the same item when the list grows from two to
    // three.
    QQuickItem* chip = part("rewardChip0");
    bridge.set_pass_claim_rows({ TextRow { "a" }, TextRow { "b" }, TextRow { "c" } });
    EXPECT_EQ(part("rewardChip0"), chip);
    EXPECT_EQ(text_of(find_item(part("rewardChip2"), "chipText")), "c");
    EXPECT_EQ(text_of(part("rewardTitle")), QStringLiteral(u"🎉 ได้รางวัล 3 ชิ้น"));
}

enum class RewardAct { Backdrop, Title, Note, Chip, CardMargin, Button };

struct RewardInputCase
{
    const char* name;
    int rows;
    RewardAct act;
    int closes;
};

void PrintTo(const RewardInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class RewardInput : public Panels, public ::testing::WithParamInterface<RewardInputCase>
{
};

TEST_P(RewardInput, OnlyTheDimmedAreaAndTheButtonClose)
{
    const RewardInputCase& c = GetParam();
    bridge.set_pass_claim_rows(reward_rows(c.rows));
    ASSERT_TRUE(show_panel("LootRewardResultPanel"));
    // The card's height depends on its texts, so the point in its margin is taken from the card as
    // laid out.
    const QRectF card = rect_in(part("rewardCard"), panel);
    switch (c.act) {
    case RewardAct::Backdrop:
        click(QPoint(100, 400));
        break;
    case RewardAct::Title:
        click(centre_of(part("rewardTitle")));
        break;
    case RewardAct::Note:
        click(centre_of(part("rewardNote")));
        break;
    case RewardAct::Chip:
        click(centre_of(part("rewardChip0")));
        break;
    case RewardAct::CardMargin:
        // 8 px in from the left edge is within the 22 px margin: on the card, but on none of its
        // rows.
        click(QPoint(int(card.x()) + 8, int(card.center().y())));
        break;
    case RewardAct::Button:
        click(centre_of(part("rewardClose")));
        break;
    }
    if (c.closes > 0) {
        EXPECT_TRUE(wait_until([&] { return closes == c.closes; }));
    }
    EXPECT_TRUE(stays_true_for([&] { return closes == c.closes; }, 100)) << closes;
}

// Thirty rows make the card 1356 px plus its texts, far over the window's 800. The click at x 100
// is still beside the card, which is 420 wide and starts at x 430.
INSTANTIATE_TEST_SUITE_P(Cases, RewardInput,
    ::testing::Values(RewardInputCase { "backdrop", 3, RewardAct::Backdrop, 1 },
        RewardInputCase { "title", 3, RewardAct::Title, 0 },
        RewardInputCase { "note", 3, RewardAct::Note, 0 }, RewardInputCase { "chip", 3, RewardAct::Chip, 0 },
        RewardInputCase { "card_margin", 3, RewardAct::CardMargin, 0 },
        RewardInputCase { "button", 3, RewardAct::Button, 1 },
        // Taller than the window: the card stays centred and the dimmed
        // area still closes it.
        RewardInputCase { "many_rows_backdrop", 30, RewardAct::Backdrop, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// --- plain text -------------------------------------------------------------------------

// Every text of both panels is plain: markup from the service shows as written.
TEST_F(Panels, ServiceTextsShowAsWritten)
{
    // Both tags would vanish from the shown text if it were read as markup, one turning the letter
    // bold and one asking for a picture.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:1/p.png\">");
    const struct
    {
        const char* panel;
        // Each lambda has a type of its own; std::function lets them stand in one array.
        std::function<void()> write;
        const char* shown;
    } cases[] = {
        { "LootOpeningPanel", [&] { answer("", "", markup, QString()); }, "lootStatus" },
        { "LootOpeningPanel", [&] { answer("small", "deer", QString(), markup); }, "lootDetail" },
        { "LootRewardResultPanel", [&] { bridge.set_pass_claim_rows({ TextRow { markup } }); }, "chipText" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Starts every case from the same state, since the bridge keeps what the case before
        // wrote.
        start_opening("big");
        c.write();
        // The old window goes before a new one is shown, and its items with it, so panel must not
        // be used until show_panel has set it again.
        delete window;
        window = nullptr;
        ASSERT_TRUE(show_panel(c.panel));
        EXPECT_EQ(text_of(part(c.shown)), markup);
        // Looks at every text in the panel, not only the one that carries the markup, so a text
        // added later is covered too.
        const QList<QQuickItem*> texts
            = page_test::items_below(panel, [](QQuickItem* i) { return i->inherits("QQuickText"); });
        // Without this, a search that finds nothing would let the loop below pass.
        EXPECT_FALSE(texts.isEmpty());
        for (QQuickItem* t : texts)
            EXPECT_EQ(t->property("textFormat").toInt(), 0) << qPrintable(t->objectName()); // Text.PlainText
    }
}

// --- the main window's layers --------------------------------------------------------------

class Layers : public quick_test::MainWindowTest
{
};

TEST_F(Layers, EachPanelLivesExactlyWhileItsFlagIsSet)
{
    // These handlers only count, as in Panels, so the layers stay until the test clears their
    // flags itself.
    int acks = 0, closes = 0;
    bridge.on_lootbox_ack_opening([&] { ++acks; });
    bridge.on_lootbox_close_result([&] { ++closes; });
    bridge.set_signed_in(true);
    // The rows are written before the flag, so the layer is created with its chips.
    bridge.set_pass_claim_rows(reward_rows(2));
    bridge.set_pass_claim_result_open(true);
    QQuickItem* reward = loaded(item("rewardResult"));
    ASSERT_NE(reward, nullptr);
    // A picture of the window with the panel, for a person to look at.
    ASSERT_TRUE(page_test::next_frame(window()));
    const QString dir = morkalin_binary_path("snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(window()->grabWindow().save(dir + "/reward-result.png"));
    EXPECT_NE(find_item(reward, "rewardCard"), nullptr);
    // The layer fills the whole main window, so no click can reach the page beside the card.
    EXPECT_EQ(reward->width(), 1280);
    EXPECT_EQ(reward->height(), 800);
    // Setting it again does not build it again.
    bridge.set_pass_claim_result_open(true);
    EXPECT_EQ(loaded(item("rewardResult")), reward);

    // The opening lies above the reward result and takes the clicks over it.
    bridge.set_loot_box_id("big");
    // Spinning is set before the layer opens, so that the first click meets a box that is still
    // being opened.
    bridge.set_lootbox_spinning(true);
    bridge.set_loot_result_open(true);
    QQuickItem* opening = loaded(item("lootOpening"));
    ASSERT_NE(opening, nullptr);
    EXPECT_NE(find_item(opening, "lootCard"), nullptr);
    // The point lies on the dimmed area of both panels. The opening takes the click and ignores it
    // while spinning, so neither count moves. The delay keeps clicks on the same point from being
    // taken as a double click.
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(100, 400), click_spacing());
    EXPECT_EQ(acks + closes, 0);
    bridge.set_lootbox_spinning(false);
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(100, 400), click_spacing());
    // The same click now acknowledges the opening, and the reward result beneath it does not get
    // it as well.
    EXPECT_EQ(acks, 1);
    EXPECT_EQ(closes, 0);
    bridge.set_loot_result_open(false);
    // Clearing the flag removes the panel altogether rather than hiding it.
    EXPECT_EQ(loaded(item("lootOpening")), nullptr);

    // With the opening gone, the same point belongs to the reward result, which closes.
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(100, 400), click_spacing());
    EXPECT_EQ(closes, 1);
    bridge.set_pass_claim_result_open(false);
    EXPECT_EQ(loaded(item("rewardResult")), nullptr);
}

} // namespace
