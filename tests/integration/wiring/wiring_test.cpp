// The running client's wiring of the community features: the shell's own
// AppState with the real service client and feature services, signed in
// to a fresh stand-in with the demo player's token, driven through the
// AppBridge callbacks the UI fires.
#include "../../unit/shell/shell_test_support.h"
#include "../standin/standin_process.h"

#include "shell/app.h"
#include "shell/realservices.h"
#include "shell/urlopen.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QuietNotifier final : public DesktopNotifier
{
public:
    void show(const QString&, const QString&) override { }
};

bool wait_for(const std::function<bool()>& ready, int ms = 10000)
{
    return QTest::qWaitFor(ready, ms);
}

class Wiring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();
        dir.write("settings.json", QJsonDocument(QJsonObject { { "siteUrl", standin.base() } }).toJson());
        ShellServices sv = real_services(bridge);
        // No sound devices in these tests: the microphone never becomes ready.
        sv.voice = unbuilt_services().voice;
        app_state_init(bridge, &window, notifier, secrets, sv, { "morkalin-voice" });
        with_state([](AppState& s) { signin_token_received(s, QString::fromLatin1(kDemoToken)); });
        // The first signed-in hello fetches the balance.
        ASSERT_TRUE(wait_for([&] { return !bridge.coin_balance_text().isEmpty(); }));
    }
    void TearDown() override { app_state_take(); }

    template <class T> T read_state(const std::function<T(AppState&)>& read)
    {
        T out {};
        with_state([&](AppState& s) { out = read(s); });
        return out;
    }
    int requests_to(const QString& method, const QString& path, const QString& body_part = {})
    {
        int n = 0;
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray()) {
            const QJsonObject o = r.toObject();
            const QJsonValue b = o.value("body");
            const QString body
                = b.isString() ? b.toString() : QString::fromUtf8(QJsonDocument(b.toObject()).toJson());
            n += o.value("method").toString() == method && o.value("path").toString() == path
                && body.contains(body_part);
        }
        return n;
    }

    ConfigDirFixture dir;
    StandinProcess standin;
    AppBridge bridge;
    QQuickWindow window;
    QuietNotifier notifier;
    MemorySecretStore secrets;
};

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

TEST_F(Wiring, SkinPageWhoseViewCannotBeMadeShowsItsPanelUntilRetried)
{
    // This window has no QML engine, so no browser view can ever be made.
    const auto failures = [&] {
        return QString::fromUtf8(dir.read("native.log"))
            .count(QStringLiteral("pelmora webview: the main window has no QML engine"));
    };
    bridge.navigate(QStringLiteral("skin"));
    EXPECT_FALSE(bridge.skin_editor_failed());
    ASSERT_TRUE(wait_for([&] { return bridge.skin_editor_failed(); }, 5000));
    EXPECT_EQ(failures(), 4);
    EXPECT_FALSE(bridge.skin_editor_ready());

    bridge.skin_editor_retry();
    EXPECT_FALSE(bridge.skin_editor_failed());
    ASSERT_TRUE(wait_for([&] { return bridge.skin_editor_failed(); }, 5000));
    EXPECT_EQ(failures(), 8);

    bridge.navigate(QStringLiteral("home"));
    EXPECT_FALSE(bridge.skin_editor_failed());
    QTest::qWait(1000);
    EXPECT_EQ(failures(), 8);
}

} // namespace
