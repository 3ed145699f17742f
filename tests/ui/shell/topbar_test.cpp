// The top status bar of the signed-in window.
#include "bridge/appbridge.h"
#include "quick_fixture.h"
#include "window/appwindow.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace quick_test;

namespace {
// Drives the status bar of a signed-in window through an AppBridge and checks what its QML items
// then show: text, colours, geometry, drawn pixels and the callbacks that clicks set off. The
// fixture builds the window, waits for a frame and finds the bar; a test then sets bridge
// properties and reads the items back by name. Parts that come and go, such as the update notice
// or a button's dot, are reached with loaded(), and a null result there stands for a part that
// does not exist at the moment. The parameterised suites add a table of cases to the same fixture.
class TopBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is set before create(), so the window comes up signed in and has the bar that
        // the lookup below needs.
        bridge.set_signed_in(true);
        QString error;
        host = AppWindowHost::create(bridge, &error);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on with
        // a null host or bar.
        ASSERT_TRUE(host) << error.toStdString();
        host->show();
        ASSERT_TRUE(wait_for_frame(host->window()));
        bar = find_item(host->window()->contentItem(), "topStatusBar");
        ASSERT_NE(bar, nullptr);
    }
    // The search starts at the bar, so an item of the same name elsewhere in the window cannot
    // match. Callers use the result unchecked: the name must exist.
    QQuickItem* item(const char* name) const { return find_item(bar, name); }
    QColor color_of(const char* name) const { return item(name)->property("color").value<QColor>(); }
    // A Rectangle's border is an object of its own with colour and width, so it is handed out as a
    // QObject and read by property name.
    QObject* border_of(QQuickItem* rectangle) const
    {
        return rectangle->property("border").value<QObject*>();
    }

    // Declared before the host and so destroyed after it: the window that was created on this
    // bridge goes first.
    AppBridge bridge;
    std::unique_ptr<AppWindowHost> host;
    // Belongs to the window's item tree, not to the fixture, and is valid while the host lives.
    QQuickItem* bar = nullptr;
};
} // namespace

struct StatusCase
{
    bool online;
    bool in_game;
    const char16_t* text;
    const char* dot;
};

// TopBar already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TopBarStatus : public TopBar, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(TopBarStatus, ChipFollowsServerAndGame)
{
    const StatusCase& c = GetParam();
    bridge.set_server_online(c.online);
    bridge.set_in_game(c.in_game);
    QQuickItem* text = item("statusText");
    EXPECT_EQ(text->property("text").toString(), QString::fromUtf16(c.text));
    EXPECT_EQ(color_of("statusDot"), QColor(c.dot));
    // The chip is as wide as its text + 40; the pill follows it.
    EXPECT_DOUBLE_EQ(item("statusChip")->width(), text->implicitWidth() + 40);
}

// The offline row sets in_game too: the offline text and the red dot must win over the game state.
// The two online rows share the green dot and differ in their text.
INSTANTIATE_TEST_SUITE_P(Cases, TopBarStatus,
    ::testing::Values(StatusCase { false, true, u"เซิร์ฟเวอร์ออฟไลน์", "#E5484D" },
        StatusCase { true, false, u"เซิร์ฟเวอร์ออนไลน์ - พร้อมให้บริการ", "#3DDC84" },
        StatusCase { true, true, u"ออนไลน์ · คุณอยู่ในเกม", "#3DDC84" }));

// Going online gives the chip a longer text. The pill must take the extra width on its own side,
// with the scene position of the first button exactly as before.
TEST_F(TopBar, PillGrowsButButtonsStayAtTheRightEdge)
{
    QQuickItem* pill = item("statusPill");
    QQuickItem* notify = item("notifyButton");
    const qreal narrow = pill->width();
    const qreal buttons = scene_pos(notify).x();
    bridge.set_server_online(true);
    EXPECT_GT(pill->width(), narrow);
    EXPECT_EQ(scene_pos(notify).x(), buttons);
    // Buttons: 50 each, 12 apart, ending 20 px before the right edge.
    const qreal right = scene_pos(item("accountButton")).x() + 50;
    // The account button is the last of the row, so its left edge plus 50 is where the row ends:
    // 1260 in a window 1280 wide.
    EXPECT_EQ(right, host->window()->width() - 20);
    EXPECT_EQ(pill->x(), 24);
    EXPECT_EQ(pill->y(), 3);
    EXPECT_EQ(notify->y(), 0); // inside the row at y 10
}

// A block is as wide as the wider of its value and its caption plus 20, with 72 added. An empty
// value leaves it to the caption: a caption of 40 gives 40 + 20 + 72 = 132.
TEST_F(TopBar, BlocksAreCaptionOrValueWidePlus72)
{
    bridge.set_online_count_text("");
    QQuickItem* players = item("playersStat");
    QQuickItem* caption = find_item(players, "caption");
    EXPECT_DOUBLE_EQ(players->width(), caption->implicitWidth() + 20 + 72);
    // Fifteen digits are meant to outgrow the caption, but the expected width takes the maximum,
    // so the check holds whichever of the two the font makes wider.
    bridge.set_online_count_text("123456789012345");
    QQuickItem* value = find_item(players, "value");
    EXPECT_DOUBLE_EQ(players->width(), std::max(value->implicitWidth(), caption->implicitWidth() + 20) + 72);
}

// Each second the clock's digits change, in digits of unequal widths: the
// seconds redraw the digits and nothing else of the bar (the pill, its
// shadow and the row after it stay where they were, to the pixel).
TEST_F(TopBar, TheClocksSecondsRedrawItsDigitsAlone)
{
    bridge.set_server_online(true);
    bridge.set_online_count_text("128");
    bridge.set_ping_text("38 ms");
    QQuickWindow* window = host->window();
    const QRect band(0, 0, window->width(), 100); // the bar and the pill's shadow
    // The fixed 32-bit format without alpha makes pixel() values from different grabs directly
    // comparable.
    const auto shown = [&] { return window->grabWindow().convertToFormat(QImage::Format_RGB32).copy(band); };
    const QQuickItem* value = find_item(item("clockStat"), "value");
    bridge.set_clock_text("21:40:00");
    const QImage before = shown();
    // The digits' box in scene pixels, rounded outwards and widened by one pixel for smoothed
    // edges: 700.4 to 760.6 becomes 700 to 761, then 699 to 762. It is taken once, at 21:40:00, so
    // digits that later spill out of it count as a change.
    const QRect digits = value->mapRectToScene(QRectF(0, 0, value->width(), value->height()))
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1);
    // Every time is compared with the first image and not with the one before it, so a shift that
    // builds up slowly is caught too.
    for (const char* t : { "21:40:11", "21:40:17", "21:40:58" }) {
        bridge.set_clock_text(t);
        const QImage now = shown();
        // The loop reads both images at the same coordinates, which needs equal sizes.
        ASSERT_EQ(now.size(), before.size());
        int changed = 0;
        QRect where;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (!digits.contains(x, y) && now.pixel(x, y) != before.pixel(x, y)) {
                    // The loop does not stop at the first difference: the count and the box around
                    // the changed pixels tell in the failure message which part of the bar moved.
                    ++changed;
                    where |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(changed, 0) << t << ": changed outside the digits in " << where.x() << "," << where.y()
                              << " " << where.width() << "x" << where.height();
    }
}

TEST_F(TopBar, NotificationDotAndActiveLook)
{
    QQuickItem* notify = item("notifyButton");
    // The buttons have parts of the same names, so the search starts at one button and not at the
    // bar.
    EXPECT_EQ(loaded(find_item(notify, "dot")), nullptr);
    bridge.set_notification_rows({ NotificationEntry { "12:00", "ข่าว", "", false } });
    EXPECT_NE(loaded(find_item(notify, "dot")), nullptr);
    // The help button is the control: news must mark the bell and leave its neighbour alone.
    EXPECT_EQ(loaded(find_item(item("helpButton"), "dot")), nullptr);

    EXPECT_EQ(loaded(find_item(notify, "activeFill")), nullptr);
    bridge.set_page("notify");
    EXPECT_NE(loaded(find_item(notify, "activeFill")), nullptr);
    EXPECT_EQ(loaded(find_item(item("helpButton"), "activeFill")), nullptr);
}

TEST_F(TopBar, ButtonsNavigate)
{
    QStringList pages;
    bridge.on_navigate([&](const QString& p) { pages << p; });
    // Starts on a tab other than the expected one, so the 2 read at the end must come from the
    // clicks: the account button opens the settings on that tab.
    bridge.set_settings_tab(0);
    for (const char* name : { "notifyButton", "helpButton", "accountButton" }) {
        QQuickItem* b = item(name);
        // The middle of a 50 px button. Scene coordinates are what mouseClick() takes as window
        // coordinates.
        const QPointF c = b->mapToScene(QPointF(25, 25));
        QTest::mouseClick(host->window(), Qt::LeftButton, {}, c.toPoint());
    }
    EXPECT_EQ(pages, QStringList({ "notify", "help", "settings" }));
    EXPECT_EQ(bridge.settings_tab(), 2);
}

TEST_F(TopBar, PremiumBorders)
{
    // The border object is fetched once and read again after the tier changes: its colour is
    // updated in place.
    QObject* pill = border_of(item("statusPill"));
    // Eight digits are read as #AARRGGBB, so this is #B48CFF at alpha 0x40, about a quarter
    // opaque.
    EXPECT_EQ(pill->property("color").value<QColor>(), QColor("#40B48CFF"));
    bridge.set_pass_loaded(true);
    bridge.set_pass_tier(3);
    EXPECT_EQ(pill->property("color").value<QColor>(), QColor("#88E5B972"));
    QObject* border = border_of(find_item(item("accountButton"), "body"));
    EXPECT_EQ(border->property("width").toReal(), 2);
    EXPECT_EQ(border->property("color").value<QColor>(), QColor("#E6BE79"));
}

// The updater's line (update_version_text) and what the notice's second
// line shows: the offered version, or at rest after a failed try, the reason.
struct NoticeCase
{
    // Negative means that no update is running; from 0 to 1 it is the progress of a running one.
    float progress;
    const char16_t* line;
    const char* color;
    // The defaults describe the plain case, an empty updater line and the version below in grey,
    // so a row names these fields just where it differs.
    const char16_t* updater_line = u"";
    const char16_t* second = u"v0.8.0";
    const char* second_color = "#BCB1CF";
};

class TopBarNotice : public TopBar, public ::testing::WithParamInterface<NoticeCase>
{
};

TEST_P(TopBarNotice, ShowsTheUpdateState)
{
    bridge.set_update_latest_version("0.8.0");
    bridge.set_update_available(true);
    bridge.set_update_progress(GetParam().progress);
    bridge.set_update_version_text(QString::fromUtf16(GetParam().updater_line));
    // Fetched after the update is made available, since the notice does not exist before that.
    QQuickItem* notice = loaded(item("updateNotice"));
    ASSERT_NE(notice, nullptr);
    QQuickItem* line = find_item(notice, "progressLine");
    EXPECT_EQ(line->property("text").toString(), QString::fromUtf16(GetParam().line));
    EXPECT_EQ(line->property("color").value<QColor>(), QColor(GetParam().color));
    QQuickItem* second = find_item(notice, "versionLine");
    EXPECT_EQ(second->property("text").toString(), QString::fromUtf16(GetParam().second));
    EXPECT_EQ(second->property("color").value<QColor>(), QColor(GetParam().second_color));
    // However long the reason, the line ends before the round buttons.
    EXPECT_LE(second->mapToItem(nullptr, QPointF(second->width(), 0)).x(),
        item("topBarButtons")->mapToItem(nullptr, QPointF(0, 0)).x());
}

// The adjacent literals join into one string. It serves as the input and as the expected second
// line, so the text property must keep the whole reason even though the drawn line has to end
// before the buttons.
constexpr const char16_t* kLongReason
    = u"อัปเดตไม่สำเร็จ: ลายเซ็นไม่ถูกต้อง: The signature was created with a different key than the one "
      u"provided, and a few more words to run past the buttons of the bar · กดไข่อีกครั้งเพื่อลองใหม่";

// The percentage fits progress / 0.95: 0.5 / 0.95 = 0.526 shows as 53%, and 0.95 is already 100%.
// In the running rows the updater's own line is ignored and the version stays; at -1 a non-empty
// line replaces the version, in red.
INSTANTIATE_TEST_SUITE_P(Cases, TopBarNotice,
    ::testing::Values(NoticeCase { -1, u"อัปเดต", "#FFC65C" },
        NoticeCase { 0.5f, u"53%", "#FFC65C", u"กำลังดาวน์โหลด 56%" },
        NoticeCase { 0.95f, u"100%", "#FFC65C", u"กำลังดาวน์โหลด 100%" },
        NoticeCase { 1, u"ฟักแล้ว!", "#3DDC84", u"ฟักแล้ว! กำลังเปิด v0.8.0…" },
        NoticeCase { -1, u"อัปเดต", "#FFC65C", u"อัปเดตไม่สำเร็จ: ดาวน์โหลดไม่ได้ (503) · กดไข่อีกครั้งเพื่อลองใหม่",
            u"อัปเดตไม่สำเร็จ: ดาวน์โหลดไม่ได้ (503) · กดไข่อีกครั้งเพื่อลองใหม่", "#FF5A64" },
        NoticeCase { -1, u"อัปเดต", "#FFC65C", kLongReason, kLongReason, "#FF5A64" }));

TEST_F(TopBar, NoticeSitsHalfwayAndPressStartsTheUpdate)
{
    EXPECT_EQ(loaded(item("updateNotice")), nullptr);
    QQuickItem* filler = item("filler");
    // The filler's width without a notice, the base for the sums below and the value that must
    // return once the offer is gone.
    const qreal alone = filler->width();
    bridge.set_update_available(true);
    QQuickItem* notice = loaded(item("updateNotice"));
    ASSERT_NE(notice, nullptr);
    // Filler and notice share the spare width equally.
    const qreal spare = alone - notice->implicitWidth() - 12;
    // With 300 alone and a notice of 120, the spare width is 300 - 120 - 12 = 168: the filler gets
    // 84 and the notice 120 + 84 = 204. The 12 is the gap that one more item adds to the row.
    EXPECT_NEAR(filler->width(), spare / 2, 0.5);
    EXPECT_NEAR(item("updateNotice")->width(), notice->implicitWidth() + spare / 2, 0.5);

    int starts = 0;
    bridge.on_update_start([&] { ++starts; });
    QQuickItem* egg = find_item(notice, "egg");
    // The middle of the 40 px egg. Both clicks use this point, so the progress is what differs
    // between them.
    const QPoint c = egg->mapToScene(QPointF(20, 20)).toPoint();
    QTest::mouseClick(host->window(), Qt::LeftButton, {}, c);
    EXPECT_EQ(starts, 1);
    bridge.set_update_progress(0.3f);
    QTest::mouseClick(host->window(), Qt::LeftButton, {}, c);
    EXPECT_EQ(starts, 1); // pressing a running update does nothing

    bridge.set_update_available(false);
    EXPECT_EQ(loaded(item("updateNotice")), nullptr);
    EXPECT_EQ(filler->width(), alone);
}

namespace {

struct OfferSize
{
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    QSize window;
};

class TopBarOfferFits : public TopBar, public ::testing::WithParamInterface<OfferSize>
{
};

// The columns of the top band that show the notice's gold line.
std::pair<int, int> gold_columns(const QImage& shown, int from)
{
    // Both stay -1 when no gold pixel is found, so a caller has to check before it subtracts them.
    int first = -1, last = -1;
    for (int x = from; x < shown.width(); ++x)
        for (int y = 0; y < 70; ++y) {
            const QColor c = shown.pixelColor(x, y);
            // Each channel may be 24 off #FFC65C, which lets in slightly blended pixels: red from
            // 231, green from 174 to 222, blue from 68 to 116.
            if (std::abs(c.red() - 0xFF) <= 24 && std::abs(c.green() - 0xC6) <= 24
                && std::abs(c.blue() - 0x5C) <= 24) {
                first = first < 0 ? x : first;
                last = x;
                // One gold pixel is enough for a column, so the scan moves on to the next x.
                break;
            }
        }
    return { first, last };
}

} // namespace

// An offered update beside a full status pill, at the window's default and
// smallest sizes: the notice's gold "อัปเดต" is drawn whole (as wide as at the
// default size) and ends before the bell; the pill gives way instead.
TEST_P(TopBarOfferFits, TheNoticeIsWholeBeforeTheBell)
{
    bridge.set_server_online(true);
    bridge.set_online_count_text("128");
    bridge.set_ping_text("38 ms");
    bridge.set_clock_text("21:05:33");
    bridge.set_update_latest_version("0.7.30");
    bridge.set_update_available(true);
    bridge.set_update_progress(-1);
    QQuickWindow* window = host->window();
    const auto shown = [&] { return window->grabWindow().convertToFormat(QImage::Format_RGB32); };
    const QQuickItem* pill = item("statusPill");
    const auto pill_right = [&] { return int(pill->mapToScene(QPointF(pill->width(), 0)).x()); };
    const auto [first, last] = gold_columns(shown(), pill_right());
    // Without this check a notice with no gold at all would measure -1 - -1 = 0 at both sizes and
    // pass the width comparison.
    ASSERT_GE(first, 0);
    const int word = last - first;

    window->resize(GetParam().window);
    // The window system applies a resize later. The size has to arrive and a frame has to be drawn
    // before pixels and positions belong to the new layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == GetParam().window; }, 10000));
    ASSERT_TRUE(wait_for_frame(window));
    const QImage now = shown();
    const auto [at, end] = gold_columns(now, pill_right());
    const int bell = int(item("notifyButton")->mapToScene(QPointF(0, 0)).x());
    // One pixel of slack, because the word may land on another fraction of a pixel after the
    // resize.
    EXPECT_NEAR(end - at, word, 1) << at << ".." << end;
    EXPECT_LT(end, bell);
    // The pill ends before the notice's egg.
    EXPECT_LE(
        pill_right(), int(find_item(loaded(item("updateNotice")), "egg")->mapToScene(QPointF(0, 0)).x()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TopBarOfferFits,
    ::testing::Values(OfferSize { "Default", { 1280, 800 } }, OfferSize { "Smallest", { 1100, 700 } }),
    [](const auto& info) { return std::string(info.param.name); });
