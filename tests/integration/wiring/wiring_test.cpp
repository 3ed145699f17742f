// The running client's wiring of the community features: the shell's own
// AppState with the real service client and feature services, signed in
// to a fresh stand-in with the demo player's token, driven through the
// AppBridge callbacks the UI fires.
#include "wiring_fixture.h"

#include "shell/urlopen.h"

#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using namespace wiringtest;

namespace {

TEST_F(Wiring, FirstHelloAnnouncesUnseenFriendRequestsOnceAndRemembersThem)
{
    EXPECT_EQ(bridge.coin_balance_text(), QStringLiteral("1,250"));
    // The third player's request to the demo player is pending in the stand-in.
    ASSERT_TRUE(wait_for([&] { return bridge.friend_request_rows()->rowCount() > 0; }));
    ASSERT_TRUE(wait_for([&] {
        return read_state<bool>(
            [](AppState& s) { return s.prefs.seenRequests.contains(QStringLiteral("76561190000000033")); });
    }));
    const auto announced = [&] {
        return read_state<int>([](AppState& s) {
            int n = 0;
            for (const auto& e : s.notices.entries())
                n += e.text.startsWith(QStringLiteral("👥 มีคำขอเป็นเพื่อน 1 คน"));
            return n;
        });
    };
    EXPECT_EQ(announced(), 1);
    // The shell's own 20 s refresh knows who is signed in; a later list does
    // not announce the same request again.
    EXPECT_EQ(read_state<QString>([](AppState& s) { return s.me.value_or(QString()); }),
        QString::fromLatin1(kDemoId));
    const int lists = requests_to("GET", "/api/friends");
    with_state([](AppState& s) { s.services.features->friends_refresh(s); });
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/friends") > lists; }));
    QTest::qWait(300);
    EXPECT_EQ(announced(), 1);
}

// The microphone ids the choice picks from are the rows the page shows.
TEST_F(Wiring, MicrophoneIdsFollowTheShownChoices)
{
    const QStringList ids = read_state<QStringList>([](AppState& s) { return s.mic_devices; });
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.first(), "default");
    EXPECT_EQ(ids.size(), bridge.mic_devices()->rowCount());
}

TEST_F(Wiring, ShopPageDailyClaimAndConfirmedPurchaseChangeTheBalance)
{
    bridge.navigate(QStringLiteral("shop"));
    ASSERT_TRUE(wait_for([&] { return bridge.corpse_rows()->rowCount() > 0; }));

    bridge.daily_claim();
    ASSERT_TRUE(wait_for([&] { return bridge.daily_claimed(); }));
    ASSERT_TRUE(wait_for([&] { return bridge.coin_balance_text() != QStringLiteral("1,250"); }));
    const QString after_daily = bridge.coin_balance_text();

    // The purchase runs from the confirmation, inside dialog_accept's borrow.
    bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
    ASSERT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return bridge.coin_balance_text() != after_daily; }));
    EXPECT_EQ(requests_to("POST", "/api/shop/corpse"), 1);
}

TEST_F(Wiring, FriendRequestByTypedIdReachesTheService)
{
    bridge.friend_request(-1, QStringLiteral(" 76561190000000044 "));
    ASSERT_TRUE(
        wait_for([&] { return requests_to("POST", "/api/friends/request", "76561190000000044") == 1; }));
}

TEST_F(Wiring, LiveStateDrivesTheDinosaurCardAndJoinUsesTheSettingsAddress)
{
    ASSERT_TRUE(wait_for([&] { return bridge.dino_known(); }));
    EXPECT_TRUE(bridge.in_game());
    EXPECT_FALSE(bridge.dino_species_name().isEmpty());

    standin.post_json(QStringLiteral("/_standin/player"),
        QJsonObject { { "steamId", QString::fromLatin1(kDemoId) }, { "inGame", false } });
    ASSERT_TRUE(wait_for([&] { return !bridge.dino_known(); }));
    EXPECT_FALSE(bridge.in_game());

    QStringList opened;
    const UrlOpener desktop = url_opener();
    url_opener() = [&](const QUrl& u) {
        opened << u.toString();
        return true;
    };
    bridge.join_game();
    const QString toast = read_state<QString>([](AppState& s) {
        return s.notices.toasts().isEmpty() ? QString() : s.notices.toasts().last().text;
    });
    EXPECT_TRUE(toast.contains(QStringLiteral("203.0.113.10"))) << toast.toStdString();
    bridge.navigate(QStringLiteral("community"));
    EXPECT_EQ(opened, (QStringList { "steam://run/376210", "https://voice.selvarmouth.th/invite" }));
    url_opener() = desktop;
}

TEST_F(Wiring, SignOutForgetsTheOldAccountsFeatures)
{
    ASSERT_TRUE(wait_for([&] { return bridge.friend_rows()->rowCount() > 0 && bridge.dino_known(); }));
    bridge.account_action();
    EXPECT_EQ(bridge.friend_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.dino_known());
    EXPECT_TRUE(bridge.coin_balance_text().isEmpty());
    EXPECT_FALSE(read_state<bool>([](AppState& s) { return s.me.has_value(); }));
    EXPECT_FALSE(bridge.signed_in());
}

// What the announcement player's thread logs once it took a job off its queue.
struct PlayerLog
{
    static inline std::mutex mutex;
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (context.category && QLatin1String(context.category) == QLatin1String("morkalin.voice")
            && text.startsWith(QLatin1String("announcement"))) {
            std::lock_guard lock(mutex);
            lines << text;
        }
        if (previous)
            previous(type, context, text);
    }
    PlayerLog() { previous = qInstallMessageHandler(handler); }
    ~PlayerLog() { qInstallMessageHandler(previous); }
    bool played() const
    {
        std::lock_guard lock(mutex);
        return !lines.isEmpty();
    }
    void clear()
    {
        std::lock_guard lock(mutex);
        lines.clear();
    }
};

// An announcement the service pushes is downloaded with the player's token;
// good audio reaches the player's queue, a failed download or bad audio
// shows on the status line.
TEST_F(Wiring, PushedAnnouncementAudioReachesThePlayerOrTheStatusLine)
{
    PlayerLog player;
    QStringList shown;
    QObject::connect(&bridge, &AppBridge::connection_text_changed, &bridge,
        [&] { shown << bridge.connection_text(); });
    struct Case
    {
        const char* name;
        QJsonObject fault; // of the audio download
        bool played;
    };
    const Case cases[] = {
        { "not a wav file", QJsonObject { { "body", "RIFF but not really" } }, false },
        { "service error", QJsonObject { { "status", 500 }, { "error", "broken" } }, false },
        { "real audio", {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        player.clear();
        const QJsonObject preview = standin
                                        .post_json(QStringLiteral("/api/admin/announcements/preview"),
                                            QJsonObject { { "text", QStringLiteral("ประกาศ %1").arg(c.name) },
                                                { "voice", "female" } },
                                            QString::fromLatin1(kAdminToken))
                                        .json();
        const QString audio = preview.value("audioUrl").toString();
        ASSERT_FALSE(audio.isEmpty());
        if (!c.fault.isEmpty()) {
            QJsonObject f = c.fault;
            f.insert("path", audio);
            standin.fault(f);
        }
        standin.post_json(QStringLiteral("/api/admin/announcements/broadcast"),
            QJsonObject { { "previewId", preview.value("id") } }, QString::fromLatin1(kAdminToken));
        ASSERT_TRUE(wait_for([&] { return requests_to("GET", audio) == 1; }));
        const auto failed = [&] { return shown.join('\n').contains(QStringLiteral("เล่นเสียงประกาศไม่ได้")); };
        if (c.played) {
            EXPECT_TRUE(wait_for([&] { return player.played(); }));
        } else {
            EXPECT_TRUE(wait_for(failed));
            QTest::qWait(200);
            EXPECT_FALSE(player.played());
        }
    }
}

} // namespace
