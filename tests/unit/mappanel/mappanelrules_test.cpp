// The side panel's texts and its layer-key guard, and the pin rows' expiry
// time as the pins logic writes it.
#include "bridge/mappanelrules.h"
#include "net/readers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <limits>

using namespace map_panel_rules;

namespace {

struct TextCase
{
    // Also the last part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // A function and not a finished text, so the rule runs inside the test and a failure is
    // reported under its case.
    std::function<QString()> text;
    QString expected;
};

class PanelText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(PanelText, ReadsAsShown)
{
    EXPECT_EQ(GetParam().text(), GetParam().expected) << GetParam().name;
}

// A negative count reads like zero. An unarmed button has an empty kind, which differs from "gold"
// when armed. The owner line keeps its separator and its word for "until" even when the name or
// the time is empty, and an own pin ignores the name passed in. A finished step shows the tick in
// place of its number.
INSTANTIATE_TEST_SUITE_P(Cases, PanelText,
    ::testing::Values(TextCase { "no_pins", [] { return shared_pins_heading(0); }, "จุดมาร์คที่แชร์ · 0" },
        TextCase { "twelve_pins", [] { return shared_pins_heading(12); }, "จุดมาร์คที่แชร์ · 12" },
        TextCase { "shared_none", [] { return sharing_line(0); }, "ยังไม่มีเพื่อนเปิดแชร์ให้กัน · เห็นเฉพาะคุณ" },
        TextCase { "shared_negative", [] { return sharing_line(-3); }, "ยังไม่มีเพื่อนเปิดแชร์ให้กัน · เห็นเฉพาะคุณ" },
        TextCase { "shared_one", [] { return sharing_line(1); }, "แชร์กับเพื่อนที่เปิดให้กัน 1 คน" },
        TextCase { "shared_three", [] { return sharing_line(3); }, "แชร์กับเพื่อนที่เปิดให้กัน 3 คน" },
        TextCase { "mark_off", [] { return mark_label(false); }, "＋ มาร์คจุดบนแผนที่" },
        TextCase { "mark_on", [] { return mark_label(true); }, "กำลังเลือกจุด · คลิกบนแผนที่" },
        TextCase { "mark_kind_off", [] { return mark_kind(false); }, "" },
        TextCase { "mark_kind_on", [] { return mark_kind(true); }, "gold" },
        TextCase { "save", [] { return save_label(false); }, "บันทึกและแชร์" },
        TextCase { "saving", [] { return save_label(true); }, "กำลังบันทึก…" },
        TextCase { "own_pin", [] { return pin_owner_line(true, "Sunny", "14:30"); }, "จุดของคุณ · ถึง 14:30" },
        TextCase { "friend_pin", [] { return pin_owner_line(false, "Sunny", "14:30"); }, "Sunny · ถึง 14:30" },
        TextCase { "no_owner", [] { return pin_owner_line(false, "", "14:30"); }, " · ถึง 14:30" },
        TextCase { "no_expiry", [] { return pin_owner_line(false, "Sunny", ""); }, "Sunny · ถึง " },
        TextCase { "warp_off", [] { return warp_label(false); }, "เปิดโหมดคลิกวาร์ป" },
        TextCase { "warp_on", [] { return warp_label(true); }, "◎ คลิกแผนที่เพื่อวาร์ป" },
        TextCase { "warp_kind_on", [] { return warp_kind(true); }, "gold" },
        TextCase { "fly_off", [] { return fly_label(false); }, "เปิดโหมดแอดมิน / บิน" },
        TextCase { "fly_on", [] { return fly_label(true); }, "กลับเข้าไดโน" },
        TextCase { "shown", [] { return hide_label(false); }, "ซ่อนไดโนตัวเดิม" },
        TextCase { "hidden", [] { return hide_label(true); }, "แสดงไดโนตัวเดิม" },
        TextCase { "no_players", [] { return map_players_heading(0); }, "ผู้เล่นบนแผนที่ · 0" },
        TextCase { "open_step", [] { return prime_step_glyph(false, 12); }, "12" },
        TextCase { "done_step", [] { return prime_step_glyph(true, 12); }, "✓" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerKey, OnlyAnEmptyKeyIsRefused)
{
    // A null string and an empty one are different values in Qt, and both count as empty here. A
    // single blank is a key like any other, since nothing is trimmed.
    EXPECT_FALSE(layer_key_usable(QString()));
    EXPECT_FALSE(layer_key_usable(QStringLiteral("")));
    EXPECT_TRUE(layer_key_usable(QStringLiteral("animals")));
    EXPECT_TRUE(layer_key_usable(QStringLiteral(" ")));
}

// The program's one clock text, in Bangkok (UTC+7, no summer time).
struct ClockCase
{
    const char* name;
    // Milliseconds since 1970 in UTC; negative values lie before it.
    qint64 ms;
    bool with_date;
    QString expected;
};

// Sets the process's time zone for each case and puts the old one back, so the expected texts hold
// on a machine in any zone and other tests are not affected.
class ClockText : public ::testing::TestWithParam<ClockCase>
{
protected:
    void SetUp() override
    {
        saved = qgetenv("TZ");
        qputenv("TZ", "Asia/Bangkok");
        // The C library keeps the zone it has read; this makes it look at TZ again. The same is
        // needed after restoring.
        tzset();
    }
    void TearDown() override
    {
        // A null array means TZ was not set at all. Writing it back would leave an empty variable,
        // which the C library does not treat like a missing one.
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
    }
    QByteArray saved;
};

TEST_P(ClockText, LocalTimeOrNothingOutsideTheCalendar)
{
    // The time is formatted in the zone that SetUp has just chosen.
    const ClockCase& c = GetParam();
    EXPECT_EQ(net::format_time_short(c.ms, c.with_date), c.expected) << c.name;
}

// 2026-12-17 07:30 UTC is 14:30 in Bangkok (UTC+7).
constexpr qint64 kAfternoon = 1797492600000;
// The first and the last millisecond of the calendar: 0001-01-01 00:00 and
// 9999-12-31 23:59:59.999 UTC.
constexpr qint64 kFirstMs = -62135596800000LL, kLastMs = 253402300799999LL;

// Seconds are cut, not rounded: 59999 ms later it is still 14:30. Before 1970 the cut goes down as
// well, so -1 ms is 06:59 and -60001 ms is 06:58. The first day shows 06:42 because Bangkok's
// local mean time was 6 h 42 min ahead of UTC. The calendar's limits are tested in UTC: its last
// millisecond is already 06:59 of the next day in Bangkok and still gives a text. The two extreme
// numbers must be refused without overflowing.
INSTANTIATE_TEST_SUITE_P(Cases, ClockText,
    ::testing::Values(ClockCase { "afternoon", kAfternoon, false, "14:30" },
        ClockCase { "seconds_cut", kAfternoon + 59999, false, "14:30" },
        ClockCase { "next_minute", kAfternoon + 60000, false, "14:31" },
        ClockCase { "midnight", kAfternoon + qint64(9.5 * 3600000), false, "00:00" },
        ClockCase { "with_date", kAfternoon, true, "17/12 14:30" },
        ClockCase { "epoch_is_a_time", 0, true, "01/01 07:00" },
        ClockCase { "before_1970_floors", -1, true, "01/01 06:59" },
        ClockCase { "minute_before_1970", -60000, false, "06:59" },
        ClockCase { "just_before_that", -60001, false, "06:58" },
        ClockCase { "first_of_the_calendar", kFirstMs, true, "01/01 06:42" },
        ClockCase { "before_the_calendar", kFirstMs - 1, true, "" },
        ClockCase { "last_of_the_calendar", kLastMs, false, "06:59" },
        ClockCase { "after_the_calendar", kLastMs + 1, true, "" },
        ClockCase { "largest_number", std::numeric_limits<qint64>::max(), true, "" },
        ClockCase { "smallest_number", std::numeric_limits<qint64>::min(), false, "" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
