// What the live states, quests and zones tell the player: low stat warnings
// once until re-armed, growth and rank milestones of the same dinosaur,
// restart warnings once per restart and mark, and the quest and zone
// notices with their banners as the switches allow.
#include "bridge/appbridge.h"
#include "bridge/appbridge_views.h"
#include "overlay/livenotices.h"
#include "platform/notify.h"

#include <gtest/gtest.h>

using net::Json;

namespace {

// Feeds live messages, written as JSON, through the real decoder into LiveNotices and checks what
// the player is told. Notices come out in two places: this recorder stands for the desktop, and
// the bridge holds the banners, toasts and notification list. The fixture also owns the switches,
// the session state and the clock, which tests change between messages. What was told before
// decides what is told next, so the order of messages within a test matters.
class RecordingNotifier final : public DesktopNotifier
{
public:
    void show(const QString& title, const QString& body) override { shown << title + "|" + body; }
    QStringList shown;
};

class LiveNoticesTest : public testing::Test
{
protected:
    LiveNoticesTest()
    {
        // Time stands still unless a test sets now, so restart warnings do not depend on the
        // machine's clock.
        notes.now_ms = [this] { return now; };
    }
    void state(const std::string& json)
    {
        const Json m = Json::parse(json);
        // A message that does not decode, or decodes to another type, throws here and fails the
        // test.
        notes.on_state(std::get<net::StateMessage>(net::decode_live_message(m).value()));
    }
    // M cannot be deduced from the text, so callers name it; anything but QuestMessage is taken as
    // a zone message.
    template <class M> void send(const char* json)
    {
        const Json m = Json::parse(json);
        auto value = net::decode_live_message(m).value();
        if constexpr (std::is_same_v<M, net::QuestMessage>)
            notes.on_quest(std::get<M>(value));
        else
            notes.on_zone(std::get<M>(value));
    }
    QStringList banners() const
    {
        // Each banner becomes kind|icon|title|body|milliseconds, so one comparison covers all
        // five.
        QStringList out;
        for (const BannerEntry& b : notices.banners())
            out << QStringList { b.kind, b.icon, b.title, b.body, QString::number(b.duration_ms) }.join("|");
        return out;
    }

    // Declaration order matters from here on: each object is built from ones above it.
    AppBridge bridge;
    AppBridgeShellView view { bridge };
    RecordingNotifier notifier;
    Notices notices { view, notifier };
    Prefs prefs;
    net::LiveSessionState live;
    LiveNotices notes { notices, prefs, live };
    int64_t now = 0;
};

TEST_F(LiveNoticesTest, LowStatsWarnOnceUntilReArmed)
{
    // 0.29 warns, 0.2 stays quiet as the warning is spent, and the climb to 0.41 re-arms it, so
    // the last 0.29 warns again.
    for (const char* v : { "0.5", "0.29", "0.2", "0.35", "0.41", "0.29" })
        state(std::string(R"({"type":"state","self":{"health":)") + v + "}}");
    EXPECT_EQ(notifier.shown,
        (QStringList { QStringLiteral("เลือดต่ำ!|เหลือ 29%"), QStringLiteral("เลือดต่ำ!|เหลือ 29%") }));
    notifier.shown.clear();
    // One state can bring several warnings; 0.245 is told as 25%, not cut to 24%.
    state(R"({"type":"state","self":{"thirst":0.245,"stamina":0.01}})");
    EXPECT_EQ(notifier.shown,
        (QStringList { QStringLiteral("กระหายน้ำ|น้ำเหลือ 25%"), QStringLiteral("สตามินาหมด|พักก่อนนะ") }));
    // A warning switched off is not told, but it is spent all the same.
    notifier.shown.clear();
    prefs.notify["hunger"] = false;
    state(R"({"type":"state","self":{"hunger":0.1}})");
    prefs.notify["hunger"] = true;
    state(R"({"type":"state","self":{"hunger":0.1}})");
    EXPECT_TRUE(notifier.shown.isEmpty());
}

TEST_F(LiveNoticesTest, GrowthAndRankMilestonesOfTheSameDinosaur)
{
    // The first state has nothing to be compared with and tells nothing.
    state(R"({"type":"state","self":{"species":"Rex","growth":0.2,"rank":"juvenile"}})");
    // The jump from 0.2 to 0.8 passes three marks, and each is told, lowest first, before the new
    // rank.
    state(R"({"type":"state","self":{"species":"Rex","growth":0.8,"rank":"prime"}})");
    state(R"({"type":"state","self":{"species":"Rex","growth":1.0,"rank":"prime"}})");
    EXPECT_EQ(notifier.shown,
        (QStringList { QStringLiteral("โตแล้ว 25%|Rex"), QStringLiteral("โตแล้ว 50%|Rex"),
            QStringLiteral("โตแล้ว 75%|Rex"), QStringLiteral("ขึ้น Prime แล้ว! ⭐|Rex"),
            QStringLiteral("โตเต็มวัยแล้ว! 🎉|Rex") }));
    notifier.shown.clear();
    // Going to Stego and back to Rex at 0.9 is a change of dinosaur each time, so the growth
    // between them is not a milestone.
    state(R"({"type":"state","self":{"species":"Stego","growth":0.2}})");
    state(R"({"type":"state","self":{"species":"Rex","growth":0.9}})");
    // A state without the dinosaur forgets the one before.
    state(R"({"type":"state","self":{"species":"Rex","growth":0.1}})");
    state(R"({"type":"state","self":null})");
    // Compared with the 0.1 before the null state, 0.9 would have told 25%, 50% and 75%.
    state(R"({"type":"state","self":{"species":"Rex","growth":0.9}})");
    EXPECT_TRUE(notifier.shown.isEmpty());
}

TEST_F(LiveNoticesTest, RestartWarningOncePerRestartAfterTheHelloNamesTheMarks)
{
    now = 1000000000;
    // The restart is 4.5 minutes, or 270,000 ms, ahead: inside the marks of 10 and 5 minutes but
    // not yet 1.5.
    const std::string msg
        = R"({"type":"state","nextRestartAt":)" + std::to_string(now + int64_t(4.5 * 60000)) + "}";
    state(msg); // no hello yet: no marks
    live.last_hello = Json::parse(R"({"type":"hello","restart":{"warnMinutes":[10,5,1.5,1]}})");
    // The state that came before the hello must not have used up the warning, and the repeat after
    // this one adds none.
    state(msg);
    state(msg);
    EXPECT_EQ(notifier.shown, QStringList { QStringLiteral("เซิร์ฟจะรีสตาร์ทใน 5 นาที|หาที่ปลอดภัยแล้วออกจากเกม") });
    EXPECT_EQ(notices.toasts().last().kind, 1); // an alert
}

TEST_F(LiveNoticesTest, QuestAndZoneNoticesWithBannersAsSwitched)
{
    // Done equals need, 3 of the 5, which is what makes this quest news a Prime success.
    send<net::QuestMessage>(R"({"type":"quest","label":"Eat","done":3,"total":5,"need":3})");
    EXPECT_EQ(notifier.shown.last(), QStringLiteral("เควส Prime สำเร็จ: Eat|3/5 · ต้องผ่าน 3 ข้อ"));
    EXPECT_EQ(banners().last(), QStringLiteral("quest|⭐|เควส Prime สำเร็จ!|Eat · 3/5 · ได้ Prime แล้ว 🎉|5500"));
    // An empty name is replaced by the type's label. Here first lies inside the zone object and is
    // not counted, so the text says the player has been here before.
    send<net::ZoneMessage>(R"({"type":"zone","zone":{"type":"patrol","name":"","first":true}})");
    EXPECT_EQ(notifier.shown.last(), QStringLiteral("เข้าโซน Patrol|Patrol · เคยมาแล้ว"));
    EXPECT_EQ(banners().last(),
        QStringLiteral(
            "patrol|🛡️|เข้าโซน Patrol|Patrol · เคยมาแล้ว|4200"));
    prefs.notify["banner"] = false;
    // With first beside the zone object the text says checked in, and an unknown type gets the
    // label for others. The banner switch stops the banner alone: the notice is still told.
    send<net::ZoneMessage>(R"({"type":"zone","zone":{"type":"odd","name":"Lake"},"first":true})");
    EXPECT_EQ(notifier.shown.last(), QStringLiteral("เข้าโซน Lake|อื่น ๆ · เช็กอินแล้ว ✓"));
    EXPECT_EQ(banners().size(), 2);
    // The quest's own switch silences its notice and its banner.
    prefs.notify["banner"] = true;
    // Banners are on again, so a missing banner can only come from the quest's own switch.
    prefs.notify["prime"] = false;
    send<net::QuestMessage>(R"({"type":"quest","label":"Drink","done":1,"total":5,"need":3})");
    EXPECT_EQ(notifier.shown.size(), 3);
    EXPECT_EQ(banners().size(), 2);
}

// The longest news the service sends, told whole in the desktop
// notification, the in-app toast and the list: an announcement of 300
// characters (Thai, or emoji of two UTF-16 units each) under its title, a
// quest label and a zone name of 300.
TEST_F(LiveNoticesTest, LongestNewsIsToldWhole)
{
    const std::string id(32, 'a');
    const std::string audio = "/api/announcements/" + id + ".wav";
    const struct
    {
        // Each case repeats a different character, so a row left by an earlier case cannot pass
        // for the current one.
        const char* name;
        QString text;
        const char* kind; // the live message that brings it
    } cases[] = {
        { "announcement", QString(300, QChar(0x0E01)), "announcement" },
        { "announcement_of_emoji", QStringLiteral(u"😀").repeated(300), "announcement" },
        { "quest_label", QString(300, QChar(0x0E02)), "quest" },
        { "zone_name", QString(300, QChar(0x0E03)), "zone" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text.toStdString();
        const std::string kind = c.kind;
        Json m = kind == "quest"
            ? Json { { "type", "quest" }, { "label", text }, { "done", 1 }, { "total", 5 }, { "need", 3 } }
            : kind == "zone"
            ? Json { { "type", "zone" }, { "zone", { { "type", "patrol" }, { "name", text } } } }
            : Json { { "type", "announcement" }, { "text", text }, { "audioUrl", audio }, { "id", id } };
        const auto value = net::decode_live_message(m);
        ASSERT_TRUE(value);
        // Quests and zones go through LiveNotices, which adds its own words, while the
        // announcement's decoded text is handed straight to Notices.
        if (kind == "quest")
            notes.on_quest(std::get<net::QuestMessage>(*value));
        else if (kind == "zone")
            notes.on_zone(std::get<net::ZoneMessage>(*value));
        else
            notices.notify_user(prefs, QStringLiteral("announcement"), QStringLiteral("📣 ประกาศจากแอดมิน"),
                std::get<net::AnnouncementMessage>(*value).text, false);
        ASSERT_FALSE(notifier.shown.isEmpty());
        EXPECT_TRUE(notifier.shown.last().contains(c.text)) << notifier.shown.last().size();
        const QList<ToastRow> toasts = bridge.toast_rows()->rows();
        ASSERT_FALSE(toasts.isEmpty());
        EXPECT_TRUE(toasts.last().text.contains(c.text)) << toasts.last().text.size();
        // U+2026 is the ellipsis, the usual mark of a shortened text.
        EXPECT_FALSE(toasts.last().text.endsWith(QChar(0x2026)));
        // The newest entry is first in this list, but last among the toasts.
        EXPECT_TRUE(bridge.notification_rows()->at(0).text.contains(c.text));
    }
}

} // namespace
