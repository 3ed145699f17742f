// The home page's dinosaur card and Prime quest in the client as its root
// composes them: the card's texts and numbers from the live states, the
// Prime card, and ticks against the stand-in.
#include "home_fixture.h"

#include <nlohmann/json.hpp>

using namespace wiringtest;

namespace {

// ---- my dinosaur ------------------------------------------------------------

struct DinoCase
{
    // Becomes the "self" member of a live state, so each case chooses which stats are there and in
    // what JSON type.
    const char* self;
    const char* species_id;
    const char* species_name;
    bool herbivore;
    const char* goal;
    const char* percent;
    // -1 stands for a health that is absent or not a number: the text "0.5" gives -1 just as a
    // missing member does.
    float health;
    // Empty while the rank is "growing"; the other cases, even one without a rank, show the hours
    // as an adult beside the Prime and Elder hours.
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
// The first case shows the rounding: progress 0.574 reads "57%" and 12.34 hours read 12.3. Without
// "next" the goal is the top level and the percent gives way to the crown. A "primeElder" sent as
// the text "true" is no flag, so that dinosaur keeps the plain elder text, while a boolean true
// gives the fuller one. The last case sends an array: it still counts as a present dinosaur, with
// every value at its default and "?" as the name.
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
    // A null self says that no dinosaur is there now. The card must keep its last values, so the
    // health below is still the 0.5 of the push before.
    push_self("null");
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_FLOAT_EQ(bridge.dino_health(), 0.5f);
    // Brings the dinosaur back, so that the flag's fall after the next push comes from that push
    // and not from the null before it.
    push_self(R"({"species": "Stego", "health": 0.5})");
    push_state(QString());
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_EQ(bridge.dino_species_name(), QStringLiteral("Stego"));
}

// Handed to the live session's subscribers as the connection hands them:
// JSON text cannot carry these numbers.
TEST_F(HomeTest, NonFiniteStatsCountAsMissing)
{
    // "next" has to be set here: without it the progress text would be the crown, and the NaN
    // progress would never reach the percent.
    net::Json self { { "species", "Rex" }, { "health", std::nan("") },
        { "growth", std::numeric_limits<double>::infinity() }, { "next", "prime" },
        { "progress", std::nan("") } };
    app->services.net->live_dispatch_message(net::Json { { "type", "state" }, { "self", self } });
    // Each stat falls back to its own missing value: -1 for the health, but 0 for the growth and
    // the progress.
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
    // One string for each expected row, in the order the page shows them; empty texts between the
    // bars would count too, since the whole string is compared.
    QStringList progress_rows; // "icon|state|detail|title|progress"
    int steps;
    // Empty unless the deadline has passed without the player being eligible.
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
    // Each row is flattened to one string, so that a single comparison checks the number of rows,
    // their order and their contents. QString::number drops trailing zeros, which is why a full
    // bar is written "1" and not "1.0".
    for (const PrimeProgressRow& r : bridge.prime_extra_rows()->rows())
        rows.append(
            QStringList { r.icon, r.state, r.detail, r.title, QString::number(r.progress) }.join('|'));
    EXPECT_EQ(rows, c.progress_rows);
    EXPECT_EQ(bridge.prime_step_rows()->rowCount(), c.steps);
    EXPECT_EQ(bridge.prime_summary_text(), QString::fromUtf8(c.warning));
}
// In the first case 3 of 5 leaves 2 to do and a bar of 0.6, and growth 0.6 against the deadline
// 0.8 fills the deadline's bar to 0.75. In the second, being eligible outweighs the passed
// deadline: the row reads as in time and no warning shows. The third sends values out of range:
// done -2 counts as 0, need 0 as 1, and deadline 0 falls back to 75%. In the last, "yes" is no
// flag, yet the game's own Prime gives the success look at 0/1.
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
    // A self without "prime" empties both lists, but the text worked out from the push before (3 -
    // 1 = 2 left) stays.
    push_self(R"({"growth": 0.2})");
    EXPECT_EQ(bridge.prime_remaining_text(), QStringLiteral("อีก 2 ข้อ"));
    EXPECT_EQ(bridge.prime_extra_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.prime_step_rows()->rowCount(), 0);
}

TEST_F(HomeTest, TicksGoToTheServiceAndALockedStepShowsTheRefusal)
{
    // The demo player's quest as the stand-in's live state carries it.
    standin.post_json("/_standin/sim", QJsonObject { { "paused", false } });
    // Looks the conditions up anew on each call, because a later state may replace the one read
    // before. The static null gives the returned reference something to point to before the first
    // state is in.
    const auto conds = [&]() -> const net::Json& {
        static const net::Json none;
        return app->session.last_state ? net::json_member(
                   net::json_member(net::json_member(*app->session.last_state, "self"), "prime"), "conds")
                                       : none;
    };
    ASSERT_TRUE(wait_for([&] { return conds().is_array(); }));
    // The sim runs just until a state with conditions has come, and is paused again before the
    // steps are picked from it.
    standin.post_json("/_standin/sim", QJsonObject { { "paused", true } });
    QString open_id, locked_id;
    // Picks the first step that is neither locked nor done, and the last locked one. A locked step
    // never becomes the open one, even if it is not done.
    for (const auto& c : conds()) {
        if (net::json_flag(c, "locked"))
            locked_id = net::json_text(c, "id");
        else if (open_id.isEmpty() && !net::json_flag(c, "done"))
            open_id = net::json_text(c, "id");
    }
    // The test needs an open step, while a locked one is optional: the refusal is checked only if
    // the quest has one.
    ASSERT_FALSE(open_id.isEmpty());
    bridge.prime_step_toggle(open_id, true);
    ASSERT_TRUE(wait_for([&] {
        const auto rows = bridge.prime_step_rows()->rows();
        return std::any_of(
            rows.begin(), rows.end(), [&](const PrimeQuestStepRow& r) { return r.id == open_id && r.done; });
    }));
    // Read again after the wait, as the rows seen inside it are gone; this copy also keeps the
    // iterator below valid.
    const auto rows = bridge.prime_step_rows()->rows();
    auto it
        = std::find_if(rows.begin(), rows.end(), [&](const PrimeQuestStepRow& r) { return r.id == open_id; });
    ASSERT_NE(it, rows.end());
    // Steps are numbered from 1 by their place in the list.
    EXPECT_EQ(it->number, int(it - rows.begin()) + 1);
    if (!locked_id.isEmpty()) {
        bridge.prime_step_toggle(locked_id, false);
        // Gives the index of the first refusal toast, or the number of toasts if there is none, so
        // an index below the size means it was found. An index also outlives the local copy of the
        // list, which an iterator would not.
        const auto refusal = [&] {
            const QStringList all = toasts();
            return std::find_if(all.begin(), all.end(), [](const QString& t) {
                return t.startsWith(QStringLiteral("ติ๊กไม่สำเร็จ: "));
            }) - all.begin();
        };
        ASSERT_TRUE(wait_for([&] { return refusal() < toasts().size(); }));
        // The kinds run parallel to the toasts, so the same index gives the refusal's kind; 1 is
        // the alert.
        EXPECT_EQ(toast_kinds()[refusal()], 1);
    }
}

TEST_F(HomeTest, AStepWithoutAnIdIsNeverSent)
{
    // An id of blanks alone counts as no id, just like a null one.
    for (const QString& id : { QString(), QStringLiteral("   ") })
        bridge.prime_step_toggle(id, true);
    EXPECT_TRUE(count_stays("POST", "/api/prime", 0));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(HomeTest, AnAnswerWithoutPrimeKeepsTheShownConditions)
{
    // The deadline is passed on purpose: it gives a warning text whose survival can be checked
    // next to the rows.
    push_self(R"({"growth": 0.3, "prime": {"done": 1, "need": 3, "pastDeadline": true,
        "conds": [{"id": "a", "label": "A"}, {"id": "b", "label": "B", "done": true}]}})");
    ASSERT_EQ(bridge.prime_step_rows()->rowCount(), 2);
    const auto rows = bridge.prime_step_rows()->rows();
    const QString warning = bridge.prime_summary_text();
    ASSERT_FALSE(warning.isEmpty());
    script("/api/prime", QJsonObject { { "status", 200 }, { "body", R"({"ok": true})" } });
    bridge.prime_step_toggle(QStringLiteral("a"), true);
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/prime") == 1; }));
    // The request has been seen but its answer may still be on the way, so the rows are watched
    // for a while instead of compared once. Step "a" has to stay undone, as the answer brought no
    // new conditions.
    EXPECT_TRUE(stays_true_for([&] { return bridge.prime_step_rows()->rows() == rows; }, 300));
    EXPECT_EQ(bridge.prime_extra_rows()->rowCount(), 3);
    EXPECT_EQ(bridge.prime_summary_text(), warning);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('|').toStdString();
}

} // namespace
