// Home, my dinosaur and the Prime quest in the client as its root composes
// them: top species from the status record, the restart countdown and clock
// texts, the dinosaur card's texts and numbers from the live states, the
// Prime card, ticks against the stand-in, and joining the game through the Qt
// clipboard.
#include "feature_fixture.h"

#include "features/format.h"
#include "home/home.h"
#include "version.h"

#include <QClipboard>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

using features::Home;
using namespace wiringtest;

namespace {

class HomeTest : public FeatureRoot
{
protected:
    void SetUp() override
    {
        open_address = [this](const QUrl& u) {
            urls << u.toString();
            return launcher;
        };
        FeatureRoot::SetUp();
    }
    Home& home() { return community().home; }
    QStringList species_texts() const
    {
        QStringList got;
        for (const SpeciesRow& r : bridge.home_species_rows()->rows())
            got.append(r.count_text + '|' + r.name);
        return got;
    }
    // Sends a state with these members (JSON text) over the live session and
    // waits until the client holds it.
    void push_state(const QString& members)
    {
        const int mark = ++m_marks;
        QString raw = QStringLiteral(R"({"type": "state", "mark": )") + QString::number(mark);
        if (!members.isEmpty())
            raw += QStringLiteral(", ") + members;
        raw += QLatin1Char('}');
        ASSERT_EQ(standin.post_json("/_standin/ws/send", { { "raw", raw } }).status, 200);
        ASSERT_TRUE(wait_for([&] {
            return app->session.last_state
                && net::json_as_int64(net::json_member(*app->session.last_state, "mark")) == mark;
        }));
    }
    void push_self(const char* self) { push_state(QStringLiteral(R"("self": )") + QString::fromUtf8(self)); }
    // The home page's texts as its page loader and clock tick refresh them.
    void open_home() { bridge.navigate(QStringLiteral("home")); }

    QStringList urls; // the addresses handed to the desktop
    bool launcher = true; // whether the desktop opens them

private:
    int m_marks = 0;
};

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
    const int asked = requests_to("GET", "/api/status");
    script_body("/api/status", GetParam().status);
    open_home();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/status") == asked + 1; }));
    // The fallbacks are shown at once: the reply must also leave them be.
    EXPECT_TRUE(wait_for([&] { return species_texts() == GetParam().rows; }));
    EXPECT_TRUE(stays_true_for([&] { return species_texts() == GetParam().rows; }, 200));
    EXPECT_EQ(species_texts(), GetParam().rows);
}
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
    home().now_steady = [&] { return now; };
    const int asked = requests_to("GET", "/api/status");
    script("/api/status",
        QJsonObject { { "delayMs", 400 }, { "body", R"({"species": [{"species": "utah", "count": 7}]})" } });
    open_home();
    open_home();
    // The players are counted once the reply is in.
    ASSERT_TRUE(wait_for([&] { return species_texts().value(0) == QStringLiteral("7 ตัวในเซิร์ฟ|Utah"); }));
    EXPECT_EQ(requests_to("GET", "/api/status"), asked + 1);
    now += std::chrono::seconds(20);
    open_home();
    EXPECT_TRUE(count_stays("GET", "/api/status", asked + 1));
    now += std::chrono::milliseconds(1);
    open_home();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/status") == asked + 2; }));
    EXPECT_EQ(bridge.version_text(), QStringLiteral("v" MORKALIN_VERSION));
}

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
    const int64_t now = 1'800'000'000'000;
    home().now_ms = [&] { return now; };
    // The first hello loaded the season pass, whose row follows.
    ASSERT_TRUE(wait_for([&] { return bridge.pass_loaded(); }));
    push_state(QStringLiteral(R"("nextRestartAt": )") + QString::number(now + GetParam().offset_ms));
    open_home();
    const QList<NewsRow>& rows = bridge.home_news_rows()->rows();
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
    open_home();
    const QList<NewsRow>& rows = bridge.home_news_rows()->rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].text, QStringLiteral("อัปเดตแอป v0.8.0 พร้อมแล้ว"));
    EXPECT_TRUE(rows[1].text.startsWith(QStringLiteral("เซิร์ฟรีสตาร์ทรอบถัดไป ")));
    EXPECT_EQ(rows[2].when, bridge.pass_ends_text().section(QStringLiteral(" · "), 0, 0));
    EXPECT_EQ(rows[2].text, QStringLiteral("Kemrapass ซีซัน 3 เปิดแล้ว"));
    EXPECT_EQ(rows[3].text, notices().last());
    EXPECT_EQ(rows[3].when, QStringLiteral("เมื่อสักครู่"));
    EXPECT_TRUE(rows[3].highlight);
    EXPECT_EQ(bridge.patch_notes_text(), QStringLiteral("มีเวอร์ชันใหม่ v0.8.0 · กดไข่ด้านบนเพื่ออัปเดต"));
}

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
INSTANTIATE_TEST_SUITE_P(Cases, ClockText,
    testing::Values(ClockCase { "23:59", QTime(0, 1), "2 นาที ที่แล้ว" },
        ClockCase { "12:00", QTime(12, 1), "เมื่อสักครู่" }, ClockCase { "10:30", QTime(12, 45), "2 ชม. ที่แล้ว" },
        ClockCase { "13:00", QTime(12, 0), "23 ชม. ที่แล้ว" }, ClockCase { "noon", QTime(12, 0), "noon" },
        ClockCase { "1x:00", QTime(12, 0), "1x:00" },
        ClockCase { "99999999999999999999:00", QTime(12, 0), "99999999999999999999:00" }));

// ---- my dinosaur ------------------------------------------------------------

struct DinoCase
{
    const char* self;
    const char* species_id;
    const char* species_name;
    bool herbivore;
    const char* goal;
    const char* percent;
    float health;
    const char* stage;
    const char* elder;
};
class DinoCard : public HomeTest, public testing::WithParamInterface<DinoCase>
{
};
// The stand-in's hello names the server and its Prime and Elder hours.
TEST_P(DinoCard, TextsAndNumbers)
{
    const DinoCase c = GetParam();
    push_self(c.self);
    EXPECT_TRUE(bridge.dino_known());
    EXPECT_EQ(bridge.live_status_text(), QStringLiteral("Morkalin · อัปเดตสดจากเกม"));
    EXPECT_EQ(bridge.dino_species_id(), QString::fromUtf8(c.species_id));
    EXPECT_EQ(bridge.dino_species_name(), QString::fromUtf8(c.species_name));
    EXPECT_EQ(bridge.dino_herbivore(), c.herbivore);
    EXPECT_EQ(bridge.prime_goal_text(), QString::fromUtf8(c.goal));
    EXPECT_EQ(bridge.prime_progress_text(), QString::fromUtf8(c.percent));
    EXPECT_FLOAT_EQ(bridge.dino_health(), c.health);
    EXPECT_EQ(bridge.dino_stage_text(), QString::fromUtf8(c.stage));
    EXPECT_EQ(bridge.elder_text(), QString::fromUtf8(c.elder));
}
INSTANTIATE_TEST_SUITE_P(Cases, DinoCard,
    testing::Values(
        DinoCase {
            R"({"species": "Triceratops", "next": "prime", "progress": 0.574, "rank": "adult", "hours": 12.34})",
            "triceratops", "Triceratops", true, "ไปสู่ Prime", "57%", -1,
            "โตเต็มวัยมาแล้ว 12.3 ชม. · Prime 10 ชม. · Elder 40 ชม.", "ยังไม่เป็น" },
        DinoCase { R"({"species": "Carnotaurus", "next": "adult", "rank": "growing", "health": 1.3})",
            "carnotaurus", "Carnotaurus", false, "ไปสู่โตเต็มวัย", "0%", 1.3f, "", "ยังไม่เป็น" },
        DinoCase { R"({"next": "elder", "rank": "elder", "primeElder": "true"})", "", "?", false, "ไปสู่ Elder",
            "0%", -1, "โตเต็มวัยมาแล้ว 0.0 ชม. · Prime 10 ชม. · Elder 40 ชม.", "Elder 👑" },
        DinoCase { R"({"rank": "elder", "primeElder": true, "health": "0.5"})", "", "?", false, "ระดับสูงสุดแล้ว",
            "👑", -1, "โตเต็มวัยมาแล้ว 0.0 ชม. · Prime 10 ชม. · Elder 40 ชม.", "เป็น Elder แล้ว 👑" },
        DinoCase { "[1]", "", "?", false, "ระดับสูงสุดแล้ว", "👑", -1,
            "โตเต็มวัยมาแล้ว 0.0 ชม. · Prime 10 ชม. · Elder 40 ชม.", "ยังไม่เป็น" }));

TEST_F(HomeTest, ANullOrMissingSelfOnlyClearsThePresentFlag)
{
    push_self(R"({"species": "Stego", "health": 0.5})");
    push_self("null");
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_FLOAT_EQ(bridge.dino_health(), 0.5f);
    push_self(R"({"species": "Stego", "health": 0.5})");
    push_state(QString());
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_EQ(bridge.dino_species_name(), QStringLiteral("Stego"));
}

// Handed to the live session's subscribers as the connection hands them:
// JSON text cannot carry these numbers.
TEST_F(HomeTest, NonFiniteStatsCountAsMissing)
{
    net::Json self { { "species", "Rex" }, { "health", std::nan("") },
        { "growth", std::numeric_limits<double>::infinity() }, { "next", "prime" },
        { "progress", std::nan("") } };
    app->services.net->live_dispatch_message(net::Json { { "type", "state" }, { "self", self } });
    EXPECT_FLOAT_EQ(bridge.dino_health(), -1.0f);
    EXPECT_FLOAT_EQ(bridge.dino_growth(), 0.0f);
    EXPECT_EQ(bridge.prime_progress_text(), QStringLiteral("0%"));
}

// ---- Prime quest --------------------------------------------------------------

struct PrimeCase
{
    const char* self;
    const char* remaining;
    const char* passed;
    bool passed_ok; // the count badge's success look: game Prime or eligible
    QStringList progress_rows; // "icon|state|detail|title|progress"
    int steps;
    const char* warning;
};
class PrimeCard : public HomeTest, public testing::WithParamInterface<PrimeCase>
{
};
TEST_P(PrimeCard, TextsRowsAndWarning)
{
    const PrimeCase c = GetParam();
    push_self(c.self);
    EXPECT_EQ(bridge.prime_remaining_text(), QString::fromUtf8(c.remaining));
    EXPECT_EQ(bridge.prime_passed_text(), QString::fromUtf8(c.passed));
    EXPECT_EQ(bridge.prime_passed_flag(), c.passed_ok);
    QStringList rows;
    for (const PrimeProgressRow& r : bridge.prime_extra_rows()->rows())
        rows.append(
            QStringList { r.icon, r.state, r.detail, r.title, QString::number(r.progress) }.join('|'));
    EXPECT_EQ(rows, c.progress_rows);
    EXPECT_EQ(bridge.prime_step_rows()->rowCount(), c.steps);
    EXPECT_EQ(bridge.prime_summary_text(), QString::fromUtf8(c.warning));
}
INSTANTIATE_TEST_SUITE_P(Cases, PrimeCard,
    testing::Values(
        PrimeCase {
            R"({"growth": 0.6, "prime": {"done": 3, "need": 5, "deadline": 0.8, "conds": [{}, {}, {}, {}, {}]}})",
            "อีก 2 ข้อ", "ผ่าน 3/5", false,
            { "🏆|now|ทำเงื่อนไขให้ครบ|เส้นทางสู่ Prime|0.6", "3|now|ทั้งหมด 5 ข้อ|ผ่านเงื่อนไข 3 จาก 5 ข้อ|0.6",
                "⏳|now|ตอนนี้โต 60%|ครบก่อนโตถึง 80%|0.75" },
            5, "" },
        PrimeCase { R"({"prime": {"eligible": true, "pastDeadline": true, "done": 5, "need": 5}})", "มีสิทธิ์ ⭐",
            "ผ่าน 5/5", true,
            { "🏆|done|มีสิทธิ์แล้ว|เส้นทางสู่ Prime|1", "✓|done|ทั้งหมด 0 ข้อ|ผ่านเงื่อนไข 5 จาก 5 ข้อ|1",
                "✓|done|ทันเวลา|ครบก่อนโตถึง 75%|0" },
            0, "" },
        PrimeCase {
            R"({"growth": 0.9, "prime": {"pastDeadline": true, "deadline": 0, "done": -2, "need": 0}})",
            "อีก 1 ข้อ", "ผ่าน 0/1", false,
            { "🏆|now|ทำเงื่อนไขให้ครบ|เส้นทางสู่ Prime|0", "0|now|ทั้งหมด 0 ข้อ|ผ่านเงื่อนไข 0 จาก 1 ข้อ|0",
                "!|bad|เกินเวลาแล้ว|ครบก่อนโตถึง 75%|1" },
            0, "โตเกิน 75% แล้ว เงื่อนไขที่ทำหลังจากนี้ไม่นับ" },
        PrimeCase { R"({"prime": {"gamePrime": true, "eligible": "yes"}})", "ได้ Prime แล้ว ✅", "ผ่าน 0/1", true,
            { "🏆|done|เกมยืนยันแล้ว|เส้นทางสู่ Prime|0", "0|now|ทั้งหมด 0 ข้อ|ผ่านเงื่อนไข 0 จาก 1 ข้อ|0",
                "⏳|now|ตอนนี้โต 0%|ครบก่อนโตถึง 75%|0" },
            0, "" }));

TEST_F(HomeTest, WithoutPrimeTheListsEmptyAndTheStatusStays)
{
    push_self(R"({"prime": {"done": 1, "need": 3, "conds": [{"id": "a"}]}})");
    push_self(R"({"growth": 0.2})");
    EXPECT_EQ(bridge.prime_remaining_text(), QStringLiteral("อีก 2 ข้อ"));
    EXPECT_EQ(bridge.prime_extra_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.prime_step_rows()->rowCount(), 0);
}

TEST_F(HomeTest, TicksGoToTheServiceAndALockedStepShowsTheRefusal)
{
    // The demo player's quest as the stand-in's live state carries it.
    standin.post_json("/_standin/sim", QJsonObject { { "paused", false } });
    const auto conds = [&]() -> const net::Json& {
        static const net::Json none;
        return app->session.last_state ? net::json_member(
                   net::json_member(net::json_member(*app->session.last_state, "self"), "prime"), "conds")
                                       : none;
    };
    ASSERT_TRUE(wait_for([&] { return conds().is_array(); }));
    standin.post_json("/_standin/sim", QJsonObject { { "paused", true } });
    QString open_id, locked_id;
    for (const auto& c : conds()) {
        if (net::json_flag(c, "locked"))
            locked_id = net::json_text(c, "id");
        else if (open_id.isEmpty() && !net::json_flag(c, "done"))
            open_id = net::json_text(c, "id");
    }
    ASSERT_FALSE(open_id.isEmpty());
    bridge.prime_step_toggle(open_id, true);
    ASSERT_TRUE(wait_for([&] {
        const auto rows = bridge.prime_step_rows()->rows();
        return std::any_of(
            rows.begin(), rows.end(), [&](const PrimeQuestStepRow& r) { return r.id == open_id && r.done; });
    }));
    const auto rows = bridge.prime_step_rows()->rows();
    auto it
        = std::find_if(rows.begin(), rows.end(), [&](const PrimeQuestStepRow& r) { return r.id == open_id; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->number, int(it - rows.begin()) + 1);
    if (!locked_id.isEmpty()) {
        bridge.prime_step_toggle(locked_id, false);
        const auto refusal = [&] {
            const QStringList all = toasts();
            return std::find_if(all.begin(), all.end(), [](const QString& t) {
                return t.startsWith(QStringLiteral("ติ๊กไม่สำเร็จ: "));
            }) - all.begin();
        };
        ASSERT_TRUE(wait_for([&] { return refusal() < toasts().size(); }));
        EXPECT_EQ(toast_kinds()[refusal()], 1);
    }
}

TEST_F(HomeTest, AStepWithoutAnIdIsNeverSent)
{
    for (const QString& id : { QString(), QStringLiteral("   ") })
        bridge.prime_step_toggle(id, true);
    EXPECT_TRUE(count_stays("POST", "/api/prime", 0));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(HomeTest, AnAnswerWithoutPrimeKeepsTheShownConditions)
{
    push_self(R"({"growth": 0.3, "prime": {"done": 1, "need": 3, "pastDeadline": true,
        "conds": [{"id": "a", "label": "A"}, {"id": "b", "label": "B", "done": true}]}})");
    ASSERT_EQ(bridge.prime_step_rows()->rowCount(), 2);
    const auto rows = bridge.prime_step_rows()->rows();
    const QString warning = bridge.prime_summary_text();
    ASSERT_FALSE(warning.isEmpty());
    script("/api/prime", QJsonObject { { "status", 200 }, { "body", R"({"ok": true})" } });
    bridge.prime_step_toggle(QStringLiteral("a"), true);
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/prime") == 1; }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.prime_step_rows()->rows() == rows; }, 300));
    EXPECT_EQ(bridge.prime_extra_rows()->rowCount(), 3);
    EXPECT_EQ(bridge.prime_summary_text(), warning);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
}

// ---- joining ----------------------------------------------------------------

TEST_F(HomeTest, JoiningCopiesTheAddressWithTheQtClipboardAndStartsTheGame)
{
    const QString address = app->settings.gameServerAddress;
    bridge.join_game();
    EXPECT_EQ(urls, QStringList { QStringLiteral("steam://run/376210") });
    ASSERT_EQ(toasts().size(), 1);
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
    launcher = false;
    bridge.join_game();
    EXPECT_EQ(urls, QStringList { QStringLiteral("steam://run/376210") });
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0],
        QStringLiteral("เปิด Steam ไม่ได้ · เปิด The Isle เอง แล้วเลือก Evrima → Direct Connect ใส่ IP %1")
            .arg(app->settings.gameServerAddress));
    EXPECT_EQ(toast_kinds(), QList<quint8> { 1 });
}

} // namespace
