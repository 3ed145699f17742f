// Home, my dinosaur and the Prime quest: top species from the status record,
// the restart countdown and clock texts, the dinosaur card's texts and
// numbers, the Prime card, ticks against the stand-in, and joining the game
// through the Qt clipboard.
#include "feature_fixture.h"

#include "features/format.h"
#include "home/home.h"
#include "version.h"

#include <QClipboard>
#include <QGuiApplication>

using features::Home;

namespace {

class HomeTest : public FeatureFixture
{
protected:
    QStringList species_texts() const
    {
        QStringList got;
        for (const SpeciesRow& r : bridge.home_species_rows()->rows())
            got.append(r.count_text + '|' + r.name);
        return got;
    }
    Home home { ctx, session, host, host, nullptr, AppBridgeHomeView(bridge) };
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
    if (GetParam().status)
        script_body("/api/status", GetParam().status);
    home.refresh_status_texts();
    if (GetParam().status) {
        ASSERT_TRUE(wait_for([&] { return count_of("GET", "/api/status") == 1; }));
    }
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
    auto now = std::chrono::steady_clock::now();
    home.now_steady = [&] { return now; };
    script("/api/status", QJsonObject { { "delayMs", 400 } });
    home.refresh_status_texts();
    const QStringList fallbacks = species_texts();
    home.refresh_status_texts();
    // The stand-in's players are counted once the reply is in.
    ASSERT_TRUE(wait_for([&] { return species_texts() != fallbacks; }));
    EXPECT_EQ(count_of("GET", "/api/status"), 1);
    now += std::chrono::seconds(20);
    home.refresh_status_texts();
    EXPECT_TRUE(count_stays("GET", "/api/status", 1));
    now += std::chrono::milliseconds(1);
    home.refresh_status_texts();
    ASSERT_TRUE(wait_for([&] { return count_of("GET", "/api/status") == 2; }));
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
    home.now_ms = [&] { return now; };
    session.last_state = net::Json { { "nextRestartAt", now + GetParam().offset_ms } };
    home.refresh_status_texts();
    const QList<NewsRow>& rows = bridge.home_news_rows()->rows();
    if (!GetParam().when) {
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].when, QStringLiteral("ทุกวัน"));
        return;
    }
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].when, QString::fromUtf8(GetParam().when));
    EXPECT_TRUE(rows[0].text.startsWith(QStringLiteral("เซิร์ฟรีสตาร์ทรอบถัดไป ")));
    EXPECT_EQ(rows[0].highlight, GetParam().highlight);
}
INSTANTIATE_TEST_SUITE_P(Cases, RestartRow,
    testing::Values(RestartCase { -59000, "อีก 0 นาที", true }, RestartCase { -60000, nullptr, false },
        RestartCase { 90 * 60000, "อีก 1 ชม.", false },
        RestartCase { 14 * 60000 + 59000, "อีก 14 นาที", true }));

TEST_F(HomeTest, ActivityKeepsFourRowsInOrder)
{
    bridge.set_update_available(true);
    bridge.set_update_latest_version(QStringLiteral("0.8.0"));
    bridge.set_pass_loaded(true);
    bridge.set_pass_season(3);
    bridge.set_pass_ends_text(QStringLiteral("ซีซันนี้จบแล้ว"));
    session.last_state = net::Json { { "nextRestartAt", QDateTime::currentMSecsSinceEpoch() + 3600000 } };
    for (int i = 0; i < 5; ++i)
        host.entries.append({ QStringLiteral("12:00"), QStringLiteral("n%1").arg(i), {}, false });
    home.now_local_time = [] { return QTime(12, 1); };
    home.refresh_status_texts();
    const QList<NewsRow>& rows = bridge.home_news_rows()->rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].text, QStringLiteral("อัปเดตแอป v0.8.0 พร้อมแล้ว"));
    EXPECT_EQ(rows[2].when, QStringLiteral("ซีซันนี้จบแล้ว"));
    EXPECT_EQ(rows[2].text, QStringLiteral("Kemrapass ซีซัน 3 เปิดแล้ว"));
    EXPECT_EQ(rows[3].text, QStringLiteral("n0"));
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
TEST_P(DinoCard, TextsAndNumbers)
{
    const DinoCase c = GetParam();
    session.last_hello
        = net::Json::parse(R"({"server": "Morkalin", "progression": {"primeHours": 20, "elderHours": 40}})");
    const net::Json self = net::Json::parse(c.self);
    home.apply_dino_progress(&self);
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
            "โตเต็มวัยมาแล้ว 12.3 ชม. · Prime 20 ชม. · Elder 40 ชม.", "ยังไม่เป็น" },
        DinoCase { R"({"species": "Carnotaurus", "next": "adult", "rank": "growing", "health": 1.3})",
            "carnotaurus", "Carnotaurus", false, "ไปสู่โตเต็มวัย", "0%", 1.3f, "", "ยังไม่เป็น" },
        DinoCase { R"({"next": "elder", "rank": "elder", "primeElder": "true"})", "", "?", false, "ไปสู่ Elder",
            "0%", -1, "โตเต็มวัยมาแล้ว 0.0 ชม. · Prime 20 ชม. · Elder 40 ชม.", "Elder 👑" },
        DinoCase { R"({"rank": "elder", "primeElder": true, "health": "0.5"})", "", "?", false, "ระดับสูงสุดแล้ว",
            "👑", -1, "โตเต็มวัยมาแล้ว 0.0 ชม. · Prime 20 ชม. · Elder 40 ชม.", "เป็น Elder แล้ว 👑" },
        DinoCase { "[1]", "", "?", false, "ระดับสูงสุดแล้ว", "👑", -1,
            "โตเต็มวัยมาแล้ว 0.0 ชม. · Prime 20 ชม. · Elder 40 ชม.", "ยังไม่เป็น" }));

TEST_F(HomeTest, ANullOrMissingSelfOnlyClearsThePresentFlag)
{
    const net::Json self = net::Json::parse(R"({"species": "Stego", "health": 0.5})");
    home.apply_dino_progress(&self);
    const net::Json null_self;
    home.apply_dino_progress(&null_self);
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_FLOAT_EQ(bridge.dino_health(), 0.5f);
    home.apply_dino_progress(&self);
    home.apply_dino_progress(nullptr);
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_EQ(bridge.dino_species_name(), QStringLiteral("Stego"));
}

TEST_F(HomeTest, NonFiniteStatsCountAsMissing)
{
    net::Json self { { "species", "Rex" }, { "health", std::nan("") },
        { "growth", std::numeric_limits<double>::infinity() }, { "next", "prime" },
        { "progress", std::nan("") } };
    home.apply_dino_progress(&self);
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
    home.prime_refresh_quest(net::Json::parse(c.self));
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
    home.prime_refresh_quest(
        net::Json::parse(R"({"prime": {"done": 1, "need": 3, "conds": [{"id": "a"}]}})"));
    home.prime_refresh_quest(net::Json::parse(R"({"growth": 0.2})"));
    EXPECT_EQ(bridge.prime_remaining_text(), QStringLiteral("อีก 2 ข้อ"));
    EXPECT_EQ(bridge.prime_extra_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.prime_step_rows()->rowCount(), 0);
}

TEST_F(HomeTest, TicksGoToTheServiceAndALockedStepShowsTheRefusal)
{
    // The demo player's quest as the live state carries it.
    LiveClient live(standin.base().replace("http", "ws") + "/ws?token=" + kDemoToken
        + "&speech=0&appVersion=" MORKALIN_VERSION);
    ASSERT_TRUE(live.wait_connected());
    const QJsonObject state = live.wait_for("state");
    session.last_state = net::Json::parse(QJsonDocument(state).toJson().toStdString());
    const net::Json& conds = (*session.last_state)["self"]["prime"]["conds"];
    ASSERT_TRUE(conds.is_array());
    QString open_id, locked_id;
    for (const auto& c : conds) {
        if (net::json_flag(c, "locked"))
            locked_id = net::json_text(c, "id");
        else if (open_id.isEmpty() && !net::json_flag(c, "done"))
            open_id = net::json_text(c, "id");
    }
    ASSERT_FALSE(open_id.isEmpty());
    home.on_prime_step_toggle(open_id, true);
    ASSERT_TRUE(wait_for([&] { return bridge.prime_step_rows()->rowCount() > 0; }));
    const auto rows = bridge.prime_step_rows()->rows();
    auto it
        = std::find_if(rows.begin(), rows.end(), [&](const PrimeQuestStepRow& r) { return r.id == open_id; });
    ASSERT_NE(it, rows.end());
    EXPECT_TRUE(it->done);
    EXPECT_EQ(it->number, int(it - rows.begin()) + 1);
    if (!locked_id.isEmpty()) {
        home.on_prime_step_toggle(locked_id, false);
        ASSERT_TRUE(wait_for([&] { return !host.toasts.isEmpty(); }));
        EXPECT_TRUE(host.toasts[0].startsWith(QStringLiteral("ติ๊กไม่สำเร็จ: ")));
        EXPECT_EQ(host.toast_kinds[0], 1);
    }
}

TEST_F(HomeTest, AStepWithoutAnIdIsNeverSent)
{
    for (const QString& id : { QString(), QStringLiteral("   ") })
        home.on_prime_step_toggle(id, true);
    EXPECT_TRUE(count_stays("POST", "/api/prime", 0));
    EXPECT_TRUE(host.toasts.isEmpty());
}

TEST_F(HomeTest, AnAnswerWithoutPrimeKeepsTheShownConditions)
{
    session.last_state
        = net::Json::parse(R"({"self": {"growth": 0.3, "prime": {"done": 1, "need": 3, "pastDeadline": true,
        "conds": [{"id": "a", "label": "A"}, {"id": "b", "label": "B", "done": true}]}}})");
    home.prime_refresh_quest((*session.last_state)["self"]);
    ASSERT_EQ(bridge.prime_step_rows()->rowCount(), 2);
    const auto rows = bridge.prime_step_rows()->rows();
    const QString warning = bridge.prime_summary_text();
    ASSERT_FALSE(warning.isEmpty());
    script("/api/prime", QJsonObject { { "status", 200 }, { "body", R"({"ok": true})" } });
    home.on_prime_step_toggle(QStringLiteral("a"), true);
    ASSERT_TRUE(wait_for([&] { return count_of("POST", "/api/prime") == 1; }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.prime_step_rows()->rows() == rows; }, 300));
    EXPECT_EQ(bridge.prime_extra_rows()->rowCount(), 3);
    EXPECT_EQ(bridge.prime_summary_text(), warning);
    EXPECT_TRUE(host.toasts.isEmpty()) << host.toasts.join('|').toStdString();
}

// ---- joining ----------------------------------------------------------------

TEST_F(HomeTest, JoiningCopiesTheAddressWithTheQtClipboardAndStartsTheGame)
{
    home.join_game();
    EXPECT_EQ(host.urls, QStringList { QStringLiteral("steam://run/376210") });
    ASSERT_EQ(host.toasts.size(), 1);
    if (QGuiApplication::clipboard()->text() == host.game_server_address())
        EXPECT_EQ(host.toasts[0],
            QStringLiteral("คัดลอก IP 203.0.113.7:7777 แล้ว · กำลังเปิด The Isle — เลือก Evrima → "
                           "Direct Connect แล้วกด Ctrl+V"));
    else
        EXPECT_EQ(host.toasts[0],
            QStringLiteral("กำลังเปิด The Isle — เลือก Evrima → Direct Connect แล้วใส่ IP 203.0.113.7:7777"));
    home.open_community_invite();
    EXPECT_EQ(host.urls.last(), QStringLiteral("https://example.invalid/invite"));
}

TEST_F(HomeTest, JoiningWithoutALauncherSaysSoInsteadOfTheHelp)
{
    host.urls_open = false;
    home.join_game();
    EXPECT_EQ(host.urls, QStringList { QStringLiteral("steam://run/376210") });
    ASSERT_EQ(host.toasts.size(), 1);
    EXPECT_EQ(host.toasts[0],
        QStringLiteral(
            "เปิด Steam ไม่ได้ · เปิด The Isle เอง แล้วเลือก Evrima → Direct Connect ใส่ IP 203.0.113.7:7777"));
    EXPECT_EQ(host.toast_kinds, QList<quint8> { 1 });
}

} // namespace
