// The game server on the home page in the client as its root composes it:
// top species from the status record, the restart countdown, the activity
// rows and their clock texts, and joining the game through the Qt clipboard.
#include "home_fixture.h"

#include "category_log.h"

#include "features/format.h"
#include "version.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace wiringtest;

namespace {

// A status reply and the species rows it must lead to, in the order they are shown.
struct SpeciesCase
{
    const char* status;
    QStringList rows; // "count_text|name"
};
class TopSpecies : public HomeTest, public testing::WithParamInterface<SpeciesCase>
{
};
TEST_P(TopSpecies, CountsThenFallbacks)
{
    // Long after any earlier answer: the status is asked again.
    const auto later = std::chrono::steady_clock::now() + std::chrono::hours(1);
    home().now_steady = [later] { return later; };
    // Signing in may have asked for the status already, so the test counts from here rather than
    // from zero.
    const int asked = requests_to("GET", "/api/status");
    script_body("/api/status", GetParam().status);
    open_home();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/status") == asked + 1; }));
    // The fallbacks are shown at once: the reply must also leave them be.
    EXPECT_TRUE(wait_for([&] { return species_texts() == GetParam().rows; }));
    EXPECT_TRUE(stays_true_for([&] { return species_texts() == GetParam().rows; }, 200));
    EXPECT_EQ(species_texts(), GetParam().rows);
}
// A "species" that is no list leaves the three fallbacks. In the second case "?" and the zero
// count are dropped, Tyrannosaurus leads with its 4, and the fallbacks fill up to three rows
// without repeating it. In the third, 7 comes before the two 2s, the fractional 1.5 is dropped,
// and three counted rows leave no room for a fallback.
INSTANTIATE_TEST_SUITE_P(Cases, TopSpecies,
    testing::Values(SpeciesCase { R"({"species": "none"})",
                        { "ยอดนิยม|Tyrannosaurus", "ยอดนิยม|Triceratops", "ยอดนิยม|Stegosaurus" } },
        SpeciesCase { R"({"species": [{"species": "?", "count": 9}, {"species": "stegosaurus", "count": 0},
                               {"species": "tyrannosaurus", "count": 4}]})",
            { "4 ตัวในเซิร์ฟ|Tyrannosaurus", "ยอดนิยม|Triceratops", "ยอดนิยม|Stegosaurus" } },
        SpeciesCase { R"({"species": [{"species": "dryo", "count": 2}, {"species": "maia", "count": 2},
                               {"species": "utah", "count": 7}, {"species": "rex", "count": 1.5}]})",
            { "7 ตัวในเซิร์ฟ|Utah", "2 ตัวในเซิร์ฟ|Dryo", "2 ตัวในเซิร์ฟ|Maia" } }));

TEST_F(HomeTest, StatusIsAskedOnceWhileInFlightAndAgainOnlyAfter20Seconds)
{
    auto now = std::chrono::steady_clock::now() + std::chrono::hours(1);
    // The clock is captured by reference, so adding to now below moves the home page's time
    // without any real waiting.
    home().now_steady = [&] { return now; };
    const int asked = requests_to("GET", "/api/status");
    // The 400 ms delay keeps the first request unanswered while the page is opened a second time.
    script("/api/status",
        QJsonObject { { "delayMs", 400 }, { "body", R"({"species": [{"species": "utah", "count": 7}]})" } });
    open_home();
    open_home();
    // The players are counted once the reply is in.
    ASSERT_TRUE(wait_for([&] { return species_texts().value(0) == QStringLiteral("7 ตัวในเซิร์ฟ|Utah"); }));
    // Both openings are over and the reply is in, so a single new request shows that the second
    // opening sent none.
    EXPECT_EQ(requests_to("GET", "/api/status"), asked + 1);
    // At exactly 20 seconds the answer still counts as fresh; one millisecond more, at 20.001
    // seconds, and opening the page asks again.
    now += std::chrono::seconds(20);
    open_home();
    EXPECT_TRUE(count_stays("GET", "/api/status", asked + 1));
    now += std::chrono::milliseconds(1);
    open_home();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/status") == asked + 2; }));
    EXPECT_EQ(bridge.version_text(), QStringLiteral("v" MORKALIN_VERSION));
}

// A restart time relative to a fixed present, with the text and highlight its row must have.
struct RestartCase
{
    int64_t offset_ms; // nextRestartAt − now
    const char* when; // nullptr: no restart row
    bool highlight;
};
class RestartRow : public HomeTest, public testing::WithParamInterface<RestartCase>
{
};
TEST_P(RestartRow, CountdownTexts)
{
    // A fixed present, so that the time the test itself takes cannot move a case across a minute
    // boundary.
    const int64_t now = 1'800'000'000'000;
    home().now_ms = [&] { return now; };
    // The first hello loaded the season pass, whose row follows.
    ASSERT_TRUE(wait_for([&] { return bridge.pass_loaded(); }));
    // push_state returns once the client holds this state, so the rows that open_home refreshes
    // are built from it.
    push_state(QStringLiteral(R"("nextRestartAt": )") + QString::number(now + GetParam().offset_ms));
    open_home();
    const QList<NewsRow>& rows = bridge.home_news_rows()->rows();
    // Without the restart row the season pass moves up to first place and the daily row follows
    // it, which leaves two rows.
    if (!GetParam().when) {
        ASSERT_EQ(rows.size(), 2);
        EXPECT_TRUE(rows[0].text.startsWith(QStringLiteral("Kemrapass ")));
        EXPECT_EQ(rows[1].when, QStringLiteral("ทุกวัน"));
        return;
    }
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].text.startsWith(QStringLiteral("Kemrapass ")));
    EXPECT_EQ(rows[0].when, QString::fromUtf8(GetParam().when));
    EXPECT_TRUE(rows[0].text.startsWith(QStringLiteral("เซิร์ฟรีสตาร์ทรอบถัดไป ")));
    EXPECT_EQ(rows[0].highlight, GetParam().highlight);
}
// A restart stays listed for a while after its time: 59 seconds past shows as 0 minutes, 60
// seconds past has no row. Times are rounded down, so 90 minutes reads as 1 hour and 14 minutes 59
// seconds as 14 minutes. Of these the near ones are highlighted and the one 90 minutes away is
// not.
INSTANTIATE_TEST_SUITE_P(Cases, RestartRow,
    testing::Values(RestartCase { -59000, "อีก 0 นาที", true }, RestartCase { -60000, nullptr, false },
        RestartCase { 90 * 60000, "อีก 1 ชม.", false },
        RestartCase { 14 * 60000 + 59000, "อีก 14 นาที", true }));

// The update the feed offers, the restart within the hour, the season pass
// the home page loads and the newest of the notifications; no more rows.
TEST_F(HomeTest, ActivityKeepsFourRowsInOrder)
{
    standin.post_json("/_standin/sim", QJsonObject { { "releaseVersion", "0.8.0" } });
    const QByteArray feed = qgetenv("MORKALIN_FEED_URL");
    qputenv("MORKALIN_FEED_URL", (standin.base() + "/downloads/latest.json").toUtf8());
    bridge.update_check();
    const bool offered = wait_for([&] { return bridge.update_available(); }, 30000);
    qputenv("MORKALIN_FEED_URL", feed);
    ASSERT_TRUE(offered) << bridge.update_status_text().toStdString();
    EXPECT_EQ(bridge.update_latest_version(), QStringLiteral("0.8.0"));
    // Counted from the system's time, since this test leaves the home page's now_ms as it is.
    push_state(QStringLiteral(R"("nextRestartAt": )")
        + QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    // Two notifications, each told at 12:00: an acceptance, and another
    // told at the end of the same second.
    app->notices.clock_hm = [] { return QStringLiteral("12:00"); };
    for (const char* name : { "Bo", "Al" })
        push_live(
            QJsonObject { { "type", "friend" }, { "kind", "accepted" }, { "from", "1" }, { "name", name } });
    ASSERT_TRUE(wait_for([&] { return notices().size() == 2; }));
    home().now_local_time = [] { return QTime(12, 1); };
    open_home();
    ASSERT_TRUE(wait_for([&] { return bridge.pass_loaded(); }));
    // Opened again once the pass has loaded, so that the rows read below are refreshed with it.
    open_home();
    const QList<NewsRow>& rows = bridge.home_news_rows()->rows();
    // Two notifications came in, but one is listed: update, restart, pass and a single
    // notification make four.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].text, QStringLiteral("อัปเดตแอป v0.8.0 พร้อมแล้ว"));
    EXPECT_TRUE(rows[1].text.startsWith(QStringLiteral("เซิร์ฟรีสตาร์ทรอบถัดไป ")));
    // The row shows the part of the pass's end text before the first " · ".
    EXPECT_EQ(rows[2].when, bridge.pass_ends_text().section(QStringLiteral(" · "), 0, 0));
    EXPECT_EQ(rows[2].text, QStringLiteral("Kemrapass ซีซัน 3 เปิดแล้ว"));
    EXPECT_EQ(rows[3].text, notices().last());
    EXPECT_EQ(rows[3].when, QStringLiteral("เมื่อสักครู่"));
    EXPECT_TRUE(rows[3].highlight);
    EXPECT_EQ(bridge.patch_notes_text(), QStringLiteral("มีเวอร์ชันใหม่ v0.8.0 · กดไข่ด้านบนเพื่ออัปเดต"));
}

// A notification's clock text and the present time, with the words that must come out.
struct ClockCase
{
    const char* clock;
    QTime now;
    const char* text;
};
class ClockText : public testing::TestWithParam<ClockCase>
{
};
TEST_P(ClockText, HowLongAgo)
{
    EXPECT_EQ(features::relative_clock_text(QString::fromUtf8(GetParam().clock), GetParam().now),
        QString::fromUtf8(GetParam().text));
}
// A clock time carries no date, so one later than the present belongs to yesterday: 23:59 seen at
// 00:01 is 1 - 1439 + 1440 = 2 minutes ago, and 13:00 seen at 12:00 is 23 hours ago. Hours are
// rounded down, 135 minutes giving 2. Text that is no clock time comes back unchanged, and so does
// an hour too large for an integer.
INSTANTIATE_TEST_SUITE_P(Cases, ClockText,
    testing::Values(ClockCase { "23:59", QTime(0, 1), "2 นาที ที่แล้ว" },
        ClockCase { "12:00", QTime(12, 1), "เมื่อสักครู่" }, ClockCase { "10:30", QTime(12, 45), "2 ชม. ที่แล้ว" },
        ClockCase { "13:00", QTime(12, 0), "23 ชม. ที่แล้ว" }, ClockCase { "noon", QTime(12, 0), "noon" },
        ClockCase { "1x:00", QTime(12, 0), "1x:00" },
        ClockCase { "99999999999999999999:00", QTime(12, 0), "99999999999999999999:00" }));

// ---- joining ----------------------------------------------------------------

TEST_F(HomeTest, JoiningCopiesTheAddressWithTheQtClipboardAndStartsTheGame)
{
    const QString address = app->settings.gameServerAddress;
    bridge.join_game();
    EXPECT_EQ(urls, QStringList { QStringLiteral("steam://run/376210") });
    ASSERT_EQ(toasts().size(), 1);
    // Whether the clipboard took the address depends on the desktop the test runs on. The text
    // expected follows what can be read back: pasting when the address is there, typing it in when
    // it is not.
    if (QGuiApplication::clipboard()->text() == address)
        EXPECT_EQ(toasts()[0],
            QStringLiteral("คัดลอก IP %1 แล้ว · กำลังเปิด The Isle — เลือก Evrima → "
                           "Direct Connect แล้วกด Ctrl+V")
                .arg(address));
    else
        EXPECT_EQ(toasts()[0],
            QStringLiteral("กำลังเปิด The Isle — เลือก Evrima → Direct Connect แล้วใส่ IP %1").arg(address));
    bridge.open_community_invite();
    EXPECT_EQ(urls.last(), app->settings.communityInviteUrl);
}

TEST_F(HomeTest, JoiningWithoutALauncherSaysSoInsteadOfTheHelp)
{
    // The fixture's desktop now answers Failed, though it still records the address it was handed.
    launcher = false;
    bridge.join_game();
    EXPECT_EQ(urls, QStringList { QStringLiteral("steam://run/376210") });
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0],
        QStringLiteral("เปิด Steam ไม่ได้ · เปิด The Isle เอง แล้วเลือก Evrima → Direct Connect ใส่ IP %1")
            .arg(app->settings.gameServerAddress));
    EXPECT_EQ(toast_kinds(), QList<quint8> { 1 });
}

// The launcher's verdict comes later (a launcher that runs on is given a
// second and a half): the join is told and logged only then, as the verdict
// says, and not at all when the client has gone by then.
TEST_F(HomeTest, JoiningIsToldWhenTheLaunchersVerdictComes)
{
    // The fixture now keeps the verdict in held instead of giving it, so the test chooses when it
    // arrives.
    answer_later = true;
    const CategoryLog log("morkalin.features");
    // Log lines add up over the whole test, so they are compared with the number of joins answered
    // so far.
    qsizetype presses = 0;
    for (const bool opened : { true, false }) {
        SCOPED_TRACE(opened);
        const qsizetype before = toasts().size();
        bridge.join_game();
        ++presses;
        // Between the press and the verdict there must be neither a new toast nor a new log line.
        EXPECT_EQ(toasts().size(), before);
        EXPECT_EQ(log.lines().filter(QStringLiteral("home: play")).size(), presses - 1);
        ASSERT_TRUE(held);
        // Emptying held as the verdict is given makes the next check of it prove that a new join
        // handed over its own.
        std::exchange(held, {})(opened ? OpenResult::Opened : OpenResult::Failed);
        ASSERT_EQ(toasts().size(), before + 1);
        EXPECT_EQ(toasts().last().contains(QStringLiteral("กำลังเปิด The Isle")), opened)
            << toasts().last().toStdString();
        EXPECT_EQ(toast_kinds().last(), opened ? 0 : 1);
        const QStringList played = log.lines().filter(QStringLiteral("home: play"));
        ASSERT_EQ(played.size(), presses);
        EXPECT_TRUE(played.last().endsWith(
            opened ? QStringLiteral("game opened)") : QStringLiteral("the game could not be opened)")))
            << played.last().toStdString();
    }
    bridge.join_game();
    ASSERT_TRUE(held);
    // The client is destroyed while the fixture still holds the verdict. Giving it then must touch
    // nothing of the client and log nothing: presses was not raised for this third join, so two
    // lines are still expected.
    app.reset();
    held(OpenResult::Opened);
    EXPECT_EQ(log.lines().filter(QStringLiteral("home: play")).size(), presses);
}

} // namespace
