// The admin centre's server tools in the client as its root composes them,
// signed in as the stand-in's admin: the voice announcement, the rainbow
// colour switch, the top-up review and its slip cache, and what a sign-out
// leaves of them.
#include "admin_fixture.h"

using namespace wiringtest;

namespace {

TEST_F(Admin, VoiceAnnouncementPreviewThenBroadcast)
{
    bridge.announce_preview("   ", 1);
    EXPECT_EQ(bridge.announce_status(), "กรุณาพิมพ์ข้อความ 1–300 ตัวอักษร");
    bridge.announce_preview(QString(301, QChar(0x0E01)), 1);
    EXPECT_EQ(bridge.announce_status(), "กรุณาพิมพ์ข้อความ 1–300 ตัวอักษร");
    bridge.announce_broadcast();
    EXPECT_FALSE(bridge.dlg_open()); // nothing to send yet
    bridge.announce_preview("เซิร์ฟจะรีสตาร์ทใน 5 นาที", 1);
    EXPECT_EQ(bridge.announce_status(), "กำลังสร้างเสียงภาษาไทย…");
    ASSERT_TRUE(wait([&] { return bridge.announce_ready(); }));
    EXPECT_TRUE(bridge.announce_status().startsWith("พร้อมส่ง · "));
    EXPECT_EQ(body_of(requests("/api/admin/announcements/preview").last()).value("voice").toString(), "male");
    ASSERT_TRUE(wait([&] { return !voice->previews.isEmpty(); }));
    bridge.announce_broadcast();
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_text(), "เซิร์ฟจะรีสตาร์ทใน 5 นาที");
    bridge.dialog_accept(true);
    EXPECT_EQ(bridge.announce_status(), "กำลังส่งประกาศ…");
    ASSERT_TRUE(wait([&] { return bridge.announce_status().startsWith("ส่งถึง "); }));
    EXPECT_FALSE(bridge.announce_ready());
    // An edit voids an older confirmation.
    bridge.announce_preview("อีกข้อความ", 0);
    ASSERT_TRUE(wait([&] { return bridge.announce_ready(); }));
    bridge.announce_broadcast();
    bridge.announce_text_edited();
    standin.reset();
    bridge.dialog_accept(true);
    EXPECT_TRUE(
        stays_true_for([&] { return requests("/api/admin/announcements/broadcast").isEmpty(); }, 200));
}

TEST_F(Admin, ARainbowAnswerAfterASignOutIsDroppedAndFreesTheSwitch)
{
    standin.fault({ { "path", "/api/admin/rainbow" }, { "delayMs", 500 },
        { "body", R"({"enabled": true, "available": true})" } });
    bridge.admin_toggle_rainbow(true);
    ASSERT_TRUE(bridge.rainbow_saving());
    sign_out();
    ASSERT_TRUE(wait([&] { return !bridge.rainbow_saving(); }));
    ASSERT_TRUE(wait([&] { return answered("/api/admin/rainbow"); }));
    EXPECT_TRUE(stays_true_for(
        [&] { return !bridge.rainbow_known() && !bridge.rainbow_on() && !bridge.rainbow_saving(); }, 200));
}

TEST_F(Admin, SignOutClearsTheAccountsAdminData)
{
    open_admin_with(kDemoId);
    ASSERT_TRUE(wait([&] { return bridge.topup_review_rows()->rowCount() == 3; }));
    ASSERT_TRUE(wait([&] { return !bridge.topup_review_rows()->at(0).slip.isEmpty(); }));
    bridge.admin_topup_action(bridge.topup_review_rows()->at(0).id);
    ASSERT_TRUE(bridge.skin_preview_open());
    ASSERT_FALSE(bridge.account_name().isEmpty());
    ASSERT_GT(admin().slip_cache_size(), 0);
    const int stops = voice->announcement_stops;
    sign_out();
    EXPECT_GT(voice->announcement_stops, stops);
    EXPECT_EQ(bridge.account_name(), "");
    EXPECT_EQ(bridge.admin_player_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.admin_team_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.topup_review_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.admin_player_selected());
    EXPECT_FALSE(bridge.skin_preview_open());
    EXPECT_EQ(admin().slip_cache_size(), 0);
}

struct RainbowCase
{
    const char* name;
    QJsonObject fault;
    const char* text;
    bool on, allowed;
};
class RainbowTexts : public Admin, public ::testing::WithParamInterface<RainbowCase>
{
};
TEST_P(RainbowTexts, StatusFollowsTheAnswer)
{
    QJsonObject f = GetParam().fault;
    f.insert("path", "/api/admin/rainbow");
    standin.fault(f);
    admin_refresh();
    ASSERT_TRUE(wait([&] { return answered("/api/admin/rainbow"); }));
    EXPECT_TRUE(wait([&] { return bridge.admin_color_status() == QString::fromUtf8(GetParam().text); }))
        << bridge.admin_color_status().toStdString();
    EXPECT_FALSE(bridge.rainbow_saving());
    EXPECT_EQ(bridge.rainbow_on(), GetParam().on);
    EXPECT_EQ(bridge.rainbow_allowed(), GetParam().allowed);
}
INSTANTIATE_TEST_SUITE_P(Answers, RainbowTexts,
    ::testing::Values(
        RainbowCase { "off_on_server", { { "body", R"({"enabled": true, "available": false})" } },
            "เซิร์ฟเวอร์ปิดระบบสีรุ้งไว้", true, false },
        RainbowCase { "on", { { "body", R"({"enabled": true, "available": true})" } },
            "เปิดอยู่ · ใช้สีรุ้งเฉพาะตัวคุณ", true, true },
        RainbowCase { "off_saved_skin",
            { { "body", R"({"enabled": false, "available": true, "hasSavedSkin": true})" } },
            "ปิดแล้ว · ใช้สกินที่บันทึกไว้", false, true },
        RainbowCase { "off_no_skin", { { "body", R"({"enabled": false, "available": true})" } },
            "ปิดแล้ว · สีจะหยุดเปลี่ยน หากต้องการเปลี่ยนสีปัจจุบันให้เลือกสกินปกติ", false, true },
        RainbowCase { "failed", { { "status", 500 }, { "error", "ระบบสีล่ม" } }, "อ่าน/บันทึกสถานะสีไม่ได้: ระบบสีล่ม",
            false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// Only a save shows the switch as saving; the periodic reads leave its label
// and state alone, and a read that a save overtook does not undo the save.
TEST_F(Admin, RainbowReadsNeverShowAsSavingAndASaveOutranksAnEarlierRead)
{
    admin_refresh();
    ASSERT_TRUE(wait([&] { return bridge.rainbow_known(); }));
    ASSERT_FALSE(bridge.rainbow_on());

    int saving_changes = 0;
    QObject::connect(&bridge, &AppBridge::rainbow_saving_changed, [&] { ++saving_changes; });
    standin.fault({ { "path", "/api/admin/rainbow" }, { "delayMs", 400 },
        { "body", R"({"enabled": false, "available": true})" } });
    const qsizetype reads = requests("/api/admin/rainbow").size();
    admin_refresh();
    EXPECT_FALSE(bridge.rainbow_saving());
    // The read, not the save, is the one the stand-in holds back.
    ASSERT_TRUE(wait([&] { return requests("/api/admin/rainbow").size() == reads + 1; }));
    // The save starts while the read waits; the read's answer predates it.
    bridge.admin_toggle_rainbow(true);
    EXPECT_TRUE(bridge.rainbow_saving());
    ASSERT_TRUE(wait([&] { return !bridge.rainbow_saving(); }));
    EXPECT_TRUE(bridge.rainbow_on());
    ASSERT_TRUE(wait([&] { return answered("/api/admin/rainbow"); }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.rainbow_on(); }, 200));
    EXPECT_EQ(bridge.admin_color_status(), "เปิดอยู่ · ใช้สีรุ้งเฉพาะตัวคุณ");
    EXPECT_EQ(saving_changes, 2);
    const QList<QJsonObject> posts = requests("/api/admin/rainbow");
    EXPECT_TRUE(std::any_of(posts.begin(), posts.end(), [&](const QJsonObject& r) {
        return r.value("method").toString() == "POST" && body_of(r).value("enabled").toBool();
    }));
}

// A decision on its way holds the top-up: a second one (a double click on
// "✔ อนุมัติ") sends nothing, so it cannot be credited twice; the answer
// frees it again.
TEST_F(Admin, ASecondDecisionWhileTheFirstIsOnItsWaySendsNothing)
{
    open_admin_with(kDemoId);
    ASSERT_TRUE(wait([&] { return bridge.topup_review_rows()->rowCount() == 3; }));
    QString id;
    for (const TopUpReviewRow& r : bridge.topup_review_rows()->rows())
        if (r.pending && id.isEmpty())
            id = r.id;
    ASSERT_FALSE(id.isEmpty());
    const QString path = QStringLiteral("/api/admin/topups/") + id;
    standin.fault({ { "path", path }, { "delayMs", 400 } });
    bridge.admin_topup_decide(id, true);
    bridge.admin_topup_decide(id, true);
    ASSERT_TRUE(wait([&] { return answered(path); }));
    EXPECT_TRUE(stays_true_for([&] { return requests(path).size() == 1; }, 200));
    ASSERT_TRUE(wait([&] { return !bridge.game_required_hint().startsWith("⏳"); }));
    bridge.admin_topup_decide(id, true);
    EXPECT_TRUE(wait([&] { return requests(path).size() == 2; }));
}

// The slips' requests the stand-in saw since its last reset.
int slip_requests(StandinProcess& standin)
{
    int n = 0;
    for (const auto& r : standin.get("/_standin/requests").json().value("requests").toArray())
        n += r.toObject().value("path").toString().endsWith("/slip");
    return n;
}

// The service's list answers with exactly these top-ups, all pending.
void answer_topups(StandinProcess& standin, const QStringList& ids)
{
    QJsonArray list;
    for (const QString& id : ids)
        list.append(QJsonObject { { "id", id }, { "status", "pending" } });
    standin.fault({ { "path", "/api/admin/topups" },
        { "body", QString::fromUtf8(QJsonDocument(QJsonObject { { "list", list } }).toJson()) } });
}

TEST_F(Admin, SlipCacheKeepsAtMostItsLimitAndTheSlipsShown)
{
    const auto ids = [](int round, bool extra = false) {
        QStringList out;
        if (extra)
            out << QStringLiteral("slip-extra");
        for (int i = 0; i < 20; ++i)
            out << QStringLiteral("slip-r%1n%2").arg(round).arg(i);
        return out;
    };
    // The stand-in knows every top-up of the rounds, so each slip loads.
    QJsonArray known;
    for (int round = 0; round < 4; ++round)
        for (const QString& id : ids(round, round == 3))
            known.append(QJsonObject { { "id", id }, { "steamId", kDemoId }, { "baht", 50 }, { "coins", 50 },
                { "status", "approved" } });
    standin.post_json("/_standin/topups", QJsonObject { { "topups", known } });
    for (int round = 0; round < 4; ++round) {
        standin.reset();
        answer_topups(standin, ids(round));
        admin_refresh();
        // Below the limit the size tells that every answer is in; at the
        // limit it is reached early, so the answers get a moment more.
        const int expected = std::min(20 * (round + 1), AdminFeature::kSlipCacheLimit);
        ASSERT_TRUE(wait([&] {
            return admin().slip_cache_size() == expected && slip_requests(standin) == 20;
        })) << round
            << ": " << admin().slip_cache_size();
        if (round == 3) {
            EXPECT_TRUE(stays_true_for([&] { return admin().slip_cache_size() == expected; }, 800));
        }
        EXPECT_EQ(admin().slip_cache_size(), expected);
    }
    // The rows on screen kept their slips: a new list with them and one
    // more fetches only the new one.
    standin.reset();
    answer_topups(standin, ids(3, true));
    admin_refresh();
    ASSERT_TRUE(wait([&] { return slip_requests(standin) == 1; }));
    EXPECT_TRUE(stays_true_for([&] { return slip_requests(standin) == 1; }, 500));
    EXPECT_EQ(admin().slip_cache_size(), AdminFeature::kSlipCacheLimit);
}

// A slip whose download fails is asked for once: the refreshes after it ask
// for it no more, and its box stays empty. The table: a service error, and a
// body that is no picture; the third slip loads.
TEST_F(Admin, AFailedSlipIsAskedForOnceAndStaysEmpty)
{
    const auto slip_path
        = [](int seed) { return QStringLiteral("/api/admin/topups/tu-seed-%1/slip").arg(seed); };
    standin.fault({ { "path", slip_path(1) }, { "status", 500 }, { "error", "ลองใหม่" }, { "times", -1 } });
    standin.fault({ { "path", slip_path(2) }, { "body", "not a picture" }, { "times", -1 } });
    const auto slip_of = [&](int seed) {
        for (const TopUpReviewRow& r : bridge.topup_review_rows()->rows())
            if (r.id == QStringLiteral("tu-seed-%1").arg(seed))
                return r.slip;
        return QString();
    };
    const QString list = QStringLiteral("/api/admin/topups");
    for (int refresh = 1; refresh <= 4; ++refresh) {
        admin_refresh();
        ASSERT_TRUE(wait([&] { return requests(list).size() == refresh && answered(list); })) << refresh;
    }
    ASSERT_TRUE(wait([&] { return !slip_of(3).isEmpty(); }));
    for (int seed = 1; seed <= 3; ++seed) {
        EXPECT_TRUE(stays_true_for([&] { return requests(slip_path(seed)).size() == 1; }, 300)) << seed;
        EXPECT_TRUE(answered(slip_path(seed))) << seed;
    }
    EXPECT_TRUE(slip_of(1).isEmpty());
    EXPECT_TRUE(slip_of(2).isEmpty());
    EXPECT_EQ(admin().slip_cache_size(), bridge.topup_review_rows()->rowCount());
}

} // namespace
