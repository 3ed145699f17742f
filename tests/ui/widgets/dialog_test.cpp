// The confirmation dialog in the main window under Xvfb: its card geometry
// against measured texts, its buttons, keys and pointer, and how it stacks
// with the other overlays.
#include "bridge/colors.h"
#include "test_paths.h"
#include "waits.h"
#include "widget_fixture.h"
#include "window_fixture.h"

#include <QDir>
#include <QImage>

#include <cmath>
#include <utility>

using namespace kit;
using quick_test::find_item;
using quick_test::loaded;

namespace {
// Drives the confirmation dialog and the overlays around it through a real window, setting state
// on the bridge and reading back the item tree, the recorded callbacks or a grabbed picture. Tests
// start from the fixture's open(), which fills the bridge's dialog fields before raising the open
// flag, then send clicks or keys and compare the answers list. The recording handler leaves the
// dialog open, so one opening can collect several answers; a test that needs it closed clears the
// flag itself. Positions are checked in a 1280 by 800 window.
class Dialog : public quick_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because window() and the bridge are used right after it. Key
        // events reach a focused item only in an active window, hence the wait of up to three
        // seconds.
        MainWindowTest::SetUp();
        window()->requestActivate();
        wait_until([&] { return window()->isActive(); }, 3000);
        bridge.on_dialog_accept([this](bool ok) { answers << ok; });
    }

    // Null while the dialog is closed. It is looked up afresh on each call, so don't keep the
    // pointer, or one from part(), across a close.
    QQuickItem* dialog() const { return loaded(item("confirmDialog")); }
    QQuickItem* part(const char* name) const { return find_item(dialog(), name); }
    // Returns void because the ASSERT macros need that. The wait for a frame at the end lets the
    // layout settle before a test measures sizes or aims a click.
    void open(const QString& icon, const QString& title, const QString& body, const QString& ok, bool danger)
    {
        bridge.set_dlg_icon(icon);
        bridge.set_dlg_title(title);
        bridge.set_dlg_text(body);
        bridge.set_dlg_ok(ok);
        bridge.set_dlg_danger(danger);
        bridge.set_dlg_open(true);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(quick_test::wait_for_frame(window()));
    }
    // The last argument is a delay before the event, which keeps successive clicks apart in time.
    void click(QPoint at) { QTest::mouseClick(window(), Qt::LeftButton, {}, at, click_spacing()); }

    // One entry per callback, in order: true for accept, false for cancel. An empty list means
    // that nothing was answered.
    QList<bool> answers;
};

// One look of the card. The strings are UTF-8, an empty icon means that no icon item is to exist,
// and name becomes part of the test's name, so it must be unique and free of spaces.
struct CardCase
{
    const char* name;
    const char* icon;
    const char* ok;
    bool danger;
};

class DialogCard : public Dialog, public ::testing::WithParamInterface<CardCase>
{
};

// Expected sizes are built from the measured heights of the texts, so the test doesn't depend on
// which fonts are installed.
TEST_P(DialogCard, HeightPositionAndButtons)
{
    const CardCase& c = GetParam();
    open(QString::fromUtf8(c.icon), QStringLiteral(u"ลบเพื่อนคนนี้?"),
        QStringLiteral(u"คุณจะไม่เห็นตำแหน่งของกันและกันบนแผนที่อีก"), QString::fromUtf8(c.ok), c.danger);
    QQuickItem* card = part("dialogCard");
    QQuickItem* title = part("dialogTitle");
    QQuickItem* body = part("dialogBody");
    QQuickItem* icon = loaded(part("dialogIcon"));
    ASSERT_EQ(icon != nullptr, std::string(c.icon) != "") << c.name;
    // The column holds title, body and button row, plus the icon if there is one. The count gives
    // the number of 10 pixel gaps: two without an icon, three with it.
    const int children = icon ? 4 : 3;
    const qreal texts = title->height() + body->height() + (icon ? icon->height() : 0);
    EXPECT_NEAR(card->width(), 400, 0.5);
    // 44 is the padding of 22 above and below, 42 the button row. Without an icon the card is
    // therefore 106 plus the text heights.
    EXPECT_NEAR(card->height(), 44 + texts + 42 + 10 * (children - 1), 0.5) << c.name;
    EXPECT_NEAR(card->x(), (1280 - 400) / 2, 0.5);
    EXPECT_NEAR(card->y(), (800 - card->height()) / 2, 0.5);
    EXPECT_NEAR(title->mapToItem(card, QPointF()).y(), 22 + (icon ? icon->height() + 10 : 0), 0.5);
    EXPECT_TRUE(near_colour(colour_of(card), QColor("#CC1A1228")));

    QQuickItem* cancel = part("dialogCancel");
    QQuickItem* accept = part("dialogAccept");
    // A button needs its label plus 30. The row is 356 wide (400 less the padding), and what
    // remains after the gap of 10 and both minimums is split evenly. Labels of 50 and 90 give
    // minimums of 80 and 120, a share of 73 and widths of 153 and 193, which with the gap fill 356
    // again.
    const qreal cancel_min = cancel->property("label_width").toReal() + 30;
    const qreal accept_min = accept->property("label_width").toReal() + 30;
    const qreal share = (356 - 10 - cancel_min - accept_min) / 2;
    EXPECT_NEAR(cancel->width(), cancel_min + share, 0.5) << c.name;
    EXPECT_NEAR(accept->width(), accept_min + share, 0.5) << c.name;
    EXPECT_NEAR(accept->x(), cancel->width() + 10, 0.5);
    // An offset of 6 and a height of 36 make up the 42 counted for the row above.
    EXPECT_EQ(cancel->y(), 6);
    EXPECT_EQ(cancel->height(), 36);
    EXPECT_EQ(cancel->property("kind").toString(), "");
    EXPECT_EQ(accept->property("kind").toString(), c.danger ? "danger" : "primary");
    EXPECT_EQ(accept->property("glow_blur").toReal(), c.danger ? 0 : 8);
    EXPECT_EQ(accept->property("text").toString(), QString::fromUtf8(c.ok));
}

// The last case has an accept label much longer than the first one's, so an even split of the
// whole row would fail where an even split of the leftover passes.
INSTANTIATE_TEST_SUITE_P(Cases, DialogCard,
    ::testing::Values(CardCase { "plain", "", "ตกลง", false }, CardCase { "icon", "⚠️", "ลบเพื่อน", true },
        CardCase { "long_accept", "🛒", "ซื้อและเปิดกล่องเลยตอนนี้", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, ChangesWhileOpenShowAtOnce)
{
    open("", QStringLiteral(u"ซื้อซาก กวาง?"), "", QStringLiteral(u"ซื้อ"), false);
    QQuickItem* card = part("dialogCard");
    // Only the difference matters here: the icon must add its own height and one more gap, and the
    // card must be centred again at its new height.
    const qreal before = card->height();
    bridge.set_dlg_icon(QStringLiteral(u"🦌"));
    QQuickItem* icon = loaded(part("dialogIcon"));
    ASSERT_NE(icon, nullptr);
    ASSERT_SOON(std::abs(card->height() - (before + icon->height() + 10)) < 0.5);
    EXPECT_NEAR(card->y(), (800 - card->height()) / 2, 0.5);
    bridge.set_dlg_danger(true);
    EXPECT_EQ(part("dialogAccept")->property("kind").toString(), "danger");
    // No wait follows: clearing the flag has to unload the dialog at once.
    bridge.set_dlg_open(false);
    EXPECT_EQ(dialog(), nullptr);
}

// Keys are sent in order to one open dialog, and answers is the complete list expected afterwards,
// so an extra answer fails as surely as a missing one.
struct KeyCase
{
    const char* name;
    bool danger;
    std::vector<Qt::Key> keys;
    std::vector<bool> answers;
};

class DialogKeys : public Dialog, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(DialogKeys, AnswerWithoutAClickFirst)
{
    const KeyCase& c = GetParam();
    // Nothing is clicked before the keys, so the dialog has to take the keyboard focus by itself
    // when it opens.
    open("", QStringLiteral(u"ฆ่าผู้เล่นนี้?"), "", QStringLiteral(u"ฆ่า"), c.danger);
    for (Qt::Key key : c.keys)
        QTest::keyClick(window(), key);
    EXPECT_EQ(answers, QList<bool>(c.answers.begin(), c.answers.end())) << c.name;
}

// The second Tab moves the focus off the accept button again, which is why Return then gives no
// answer on a dangerous dialog.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
    ::testing::Values(KeyCase { "return_accepts", false, { Qt::Key_Return }, { true } },
        KeyCase { "enter_accepts", false, { Qt::Key_Enter }, { true } },
        KeyCase { "escape_cancels", false, { Qt::Key_Escape }, { false } },
        KeyCase { "escape_cancels_danger", true, { Qt::Key_Escape }, { false } },
        // A destructive action is not taken by a stray Return...
        KeyCase { "return_ignored_on_danger", true, { Qt::Key_Return, Qt::Key_Enter }, {} },
        // ...only once Tab has put the focus on its button.
        KeyCase { "tab_then_return_on_danger", true, { Qt::Key_Tab, Qt::Key_Return }, { true } },
        KeyCase { "tab_back_then_return_on_danger", true, { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return }, {} },
        KeyCase { "other_keys_ignored", false, { Qt::Key_Space, Qt::Key_A }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialog, PointerAnswers)
{
    // Counts clicks that get through to the title bar; it must stay at zero while the dialog
    // covers the minimise button.
    int minimised = 0;
    bridge.on_window_minimize([&] { ++minimised; });
    open("", QStringLiteral(u"ยืนยัน?"), QStringLiteral(u"ข้อความ"), QStringLiteral(u"ตกลง"), false);
    QQuickItem* card = part("dialogCard");
    // Inside the card but off the buttons: nothing.
    click(card->mapToScene(QPointF(20, 10)).toPoint());
    EXPECT_TRUE(answers.isEmpty());
    click(centre_of(part("dialogCancel")));
    click(centre_of(part("dialogAccept")));
    // The dimmed area, also over the title bar's own buttons, cancels.
    click(QPoint(100, 500));
    QQuickItem* minimise = item("minButton");
    ASSERT_NE(minimise, nullptr);
    click(centre_of(minimise));
    EXPECT_EQ(answers, (QList<bool> { false, true, false, false }));
    EXPECT_EQ(minimised, 0);
    // After a click on the card the keys still work.
    QTest::keyClick(window(), Qt::Key_Escape);
    // Four answers came from the pointer, and Escape adds the fifth.
    EXPECT_EQ(answers.size(), 5);

    // The grips stay above the dialog.
    QStringList edges;
    bridge.on_window_resize([&](const QString& e) { edges << e; });
    // Two pixels below the top edge, halfway across: the press must start a resize to the north
    // and must not count as a click on the dimmed area, so the answers stay at five.
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(640, 2), click_spacing());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(640, 2));
    EXPECT_EQ(edges, QStringList { "n" });
    EXPECT_EQ(answers.size(), 5);
}

// With a handler that closes it, as the program's does, a double click on
// the accept button answers once: the dialog is gone before the second.
TEST_F(Dialog, DoubleClickOnAcceptAnswersOnce)
{
    // Replaces the recording handler from SetUp with one that also closes the dialog.
    bridge.on_dialog_accept([this](bool ok) {
        answers << ok;
        bridge.set_dlg_open(false);
    });
    open("", QStringLiteral(u"เปิดกล่อง?"), "", QStringLiteral(u"เปิด"), false);
    // Kept as a plain point, since the button no longer exists when the later events are sent.
    const QPoint at = centre_of(part("dialogAccept"));
    QTest::mousePress(window(), Qt::LeftButton, {}, at, click_spacing());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
    EXPECT_EQ(answers, QList<bool> { true });
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Dialog, ImageViewerTakesClicksAboveEveryOtherOverlay)
{
    int closes = 0;
    // The viewer asks to be closed through this callback, and clearing the flag here is what
    // removes it.
    bridge.on_root_action([&] {
        ++closes;
        bridge.set_skin_preview_open(false);
    });
    QImage slip(300, 600, QImage::Format_RGB32);
    slip.fill(Qt::white);
    bridge.set_skin_preview_image(slip);
    // Two more overlays are opened along with the dialog, so the viewer has to win the click over
    // all three.
    bridge.set_pass_claim_result_open(true);
    bridge.set_loot_result_open(true);
    open("", QStringLiteral(u"ปฏิเสธการเติมเงิน?"), "", QStringLiteral(u"ปฏิเสธ"), true);
    bridge.set_skin_preview_open(true);
    QQuickItem* viewer = loaded(item("skinPreview"));
    ASSERT_NE(viewer, nullptr);
    QQuickItem* picture = find_item(viewer, "viewPicture");
    ASSERT_SOON_EQ(picture->property("status").toInt(), 1); // Image.Ready
    // The 300 by 600 picture is scaled by 1.2 to 360 by 720, which leaves 40 above and below in a
    // window 800 high.
    EXPECT_NEAR(picture->property("paintedWidth").toReal(), 360, 0.5);
    EXPECT_NEAR(picture->property("paintedHeight").toReal(), 720, 0.5);
    // The painted picture is centred inside its item, so half the spare room on each axis leads to
    // its top left corner: x is (1280 - 360) / 2 = 460.
    const QPointF at
        = picture->mapToScene(QPointF((picture->width() - 360) / 2, (picture->height() - 720) / 2));
    EXPECT_NEAR(at.x(), 460, 0.5);
    EXPECT_NEAR(at.y(), 40, 0.5);
    EXPECT_EQ(find_item(viewer, "closeArea")->property("cursorShape").toInt(), int(Qt::PointingHandCursor));

    // The middle of the window lies on the picture itself, so a click there closes the viewer too,
    // and the dialog below must not see it.
    click(QPoint(640, 400));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_EQ(loaded(item("skinPreview")), nullptr);
    // With the viewer gone, the dialog is next in line: its button gets the click although the
    // other two overlays are still open.
    click(centre_of(part("dialogCancel")));
    EXPECT_EQ(answers, QList<bool> { false });
    EXPECT_EQ(closes, 1);
}

TEST_F(Dialog, TextsShowLiterally)
{
    // The text property gives back the string as it was set, so the format is the telling check: a
    // Text item's default, AutoText, would render these tags.
    const QString markup = QStringLiteral("<b>x</b><img src=\"a.png\">&amp;");
    open(markup, markup, markup, markup, false);
    for (const char* name : { "dialogTitle", "dialogBody" }) {
        EXPECT_EQ(part(name)->property("text").toString(), markup) << name;
        EXPECT_EQ(part(name)->property("textFormat").toInt(), 0) << name; // Text.PlainText
    }
    QQuickItem* icon = loaded(part("dialogIcon"));
    EXPECT_EQ(icon->property("textFormat").toInt(), 0);
    QQuickItem* label = find_item(part("dialogAccept"), "label");
    EXPECT_EQ(label->property("text").toString(), markup);
    EXPECT_EQ(label->property("textFormat").toInt(), 0);
}

// Heading and colours follow the spinning flag and the best size. The title set on the bridge
// differs from the heading expected below, while the detail is shown as given.
TEST_F(Dialog, LootOpeningCardFollowsTheSpinAndThePrize)
{
    int acks = 0, roots = 0;
    bridge.on_lootbox_ack_opening([&] { ++acks; });
    bridge.on_root_action([&] { ++roots; });
    bridge.set_lootbox_spinning(true);
    bridge.set_lootbox_phase(3);
    bridge.set_loot_title(QStringLiteral(u"กำลังเปิดแคปซูลรางวัล…"));
    bridge.set_loot_detail(QStringLiteral("<b>x</b>"));
    bridge.set_loot_result_open(true);
    QQuickItem* panel = loaded(item("lootOpening"));
    ASSERT_NE(panel, nullptr);
    // Hides the fixture's part() for the rest of this test and searches the opening panel instead
    // of the dialog.
    const auto part = [&](const char* name) { return find_item(panel, name); };
    QQuickItem* card = part("lootCard");
    EXPECT_EQ(card->width(), 620);
    EXPECT_EQ(card->x(), 330);
    EXPECT_EQ(card->y(), (800 - 510) / 2);
    EXPECT_EQ(card->height(), 510);
    EXPECT_EQ(part("lootCapsule")->width(), 165);
    EXPECT_EQ(part("lootTitle")->property("text").toString(), QStringLiteral(u"กำลังเปิดกล่องรางวัล"));
    EXPECT_TRUE(near_colour(colour_of(part("lootTitle")), QColor("#78DCFF")));
    EXPECT_EQ(part("lootDetail")->property("text").toString(), "<b>x</b>");
    EXPECT_EQ(part("lootDetail")->property("textFormat").toInt(), 0);
    // There is no button to acknowledge with until the spin has ended.
    EXPECT_EQ(loaded(part("lootAck")), nullptr);
    // Nothing under the panel and nothing on it but the button acts.
    click(QPoint(100, 400));
    click(centre_of(card));
    EXPECT_EQ(acks + roots, 0);

    // The size is set before the spin stops, because a stopped spin with an empty size shows the
    // failure heading, as the end of this test checks.
    bridge.set_lootbox_best_size("large");
    bridge.set_lootbox_spinning(false);
    EXPECT_EQ(part("lootCapsule")->width(), 230);
    EXPECT_EQ(part("lootTitle")->property("text").toString(), QStringLiteral(u"ได้รับรางวัลแล้ว!"));
    EXPECT_TRUE(near_colour(colour_of(card->property("border").value<QObject*>()), QColor("#FFCD64")));
    EXPECT_TRUE(near_colour(colour_of(part("lootCapsule")), color_with_alpha(QColor("#FFCD64"), 0.07)));
    QQuickItem* ack = loaded(part("lootAck"));
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->property("kind").toString(), "gold");
    // The button spans the card less 48, so 572.
    EXPECT_EQ(ack->width(), 620 - 48);
    click(centre_of(ack));
    // The handler only counts, so the panel stays open for the last step.
    EXPECT_EQ(acks, 1);
    bridge.set_lootbox_best_size("");
    EXPECT_EQ(part("lootTitle")->property("text").toString(), QStringLiteral(u"เปิดกล่องไม่สำเร็จ"));
}

// Pictures of the window with the dialog and with the opening card, for a
// person to look at; the test only checks that the card is where it belongs.
TEST_F(Dialog, SnapshotsOfTheOverlays)
{
    bridge.set_signed_in(true);
    bridge.set_toast_rows({ ToastRow { QStringLiteral(u"ซื้อซากแล้ว · อยู่ในกระเป๋า"), false } });
    open(QStringLiteral(u"🦌"), QStringLiteral(u"ซื้อซาก กวาง?"),
        QStringLiteral(u"ราคา 🪙 1500 · ซากจะเข้ากระเป๋า "
                       u"เสกได้ตอนอยู่ในเกม"),
        QStringLiteral(u"ซื้อเลย"), false);
    const QString dir = morkalin_binary_path("snapshots");
    QDir().mkpath(dir);
    const auto snap = [&](const char* name) {
        // The buttons' colours have settled once two pictures in a row agree.
        QImage image = window()->grabWindow();
        // Each round stores the new picture in image and compares it with the one before, so image
        // always holds the latest grab, and that is the one saved.
        EXPECT_TRUE(wait_until([&] {
            const QImage next = window()->grabWindow();
            return std::exchange(image, next) == next;
        }));
        EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
        return image;
    };
    const QImage dialog_picture = snap("confirm-dialog");
    QQuickItem* card = part("dialogCard");
    // Halfway across the card and 3 below its top, clear of the texts, which start at 22. Going
    // 220 to the left leads from 640 to 420, which is 20 outside the card's edge at 440.
    const QPoint middle = card->mapToScene(QPointF(200, 3)).toPoint();
    // The card is lighter than the dimmed window beside it.
    EXPECT_GT(QColor(dialog_picture.pixel(middle)).value(),
        QColor(dialog_picture.pixel(middle.x() - 220, middle.y())).value());
    bridge.set_dlg_danger(true);
    bridge.set_dlg_ok(QStringLiteral(u"ลบถาวร"));
    snap("confirm-dialog-danger");
    // Closed first, so that the next picture shows the opening card without the dialog over it.
    bridge.set_dlg_open(false);

    bridge.set_lootbox_spinning(false);
    bridge.set_lootbox_best_size("medium");
    bridge.set_loot_title(QStringLiteral(u"ซากขนาดกลาง · ไทรเซอราทอปส์"));
    bridge.set_loot_detail(QStringLiteral(u"เข้ากระเป๋าซากแล้ว"));
    bridge.set_loot_result_open(true);
    snap("loot-opening");
}

} // namespace
