// The live link of the running client through a proxy that breaks it the
// ways networks do: a link gone silent, half-open or one-way is taken as lost
// within the bound its state period gives, the window says so meanwhile, and
// the new link reads again what the pushes of the gap would have told; an
// opening that is never answered is dropped and tried again.
#include "wiring_fixture.h"

#include "fault_proxy.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace wiringtest;

namespace {

constexpr int kStateMs = 250;
// The bounds at these states, whose period is below the shortest one timed:
// nothing heard for 5 s is a lost link; so is a ping unanswered for 5 s, and
// while states flow a ping goes out when the last one is 5 s old.
constexpr int kLostMs = 5000;
constexpr int kOneWayLostMs = 10000;
// An opening is given 15 s, then the usual 3 s pause.
constexpr int kOpeningMs = 15000;
constexpr int kReconnectMs = 3000;
constexpr char kOwnerId[] = "76561190000000001";

class LiveLinkFaults : public Wiring
{
protected:
    QStringList standin_args() const override { return { "--state-ms", QString::number(kStateMs) }; }
    QString site_url() override
    {
        proxy = std::make_unique<FaultProxy>(quint16(QUrl(standin.base()).port()));
        return proxy->base();
    }
    bool pin_shown(const QString& label) const
    {
        for (const SharedPinRow& r : bridge.shared_pin_rows()->rows())
            if (r.label == label)
                return true;
        return false;
    }
    bool request_shown(const QString& steam_id) const
    {
        for (const FriendRequestRow& r : bridge.friend_request_rows()->rows())
            if (r.steam_id == steam_id && r.incoming)
                return true;
        return false;
    }
    int told(const QString& text)
    {
        return read_state<int>([&](AppState& s) {
            int n = 0;
            for (const auto& e : s.notices.entries())
                n += e.text.startsWith(text);
            return n;
        });
    }

    std::unique_ptr<FaultProxy> proxy;
};

TEST_F(LiveLinkFaults, ABrokenLinkIsTakenAsLostShownOfflineAndTheListsAreReadAgain)
{
    ASSERT_TRUE(proxy && proxy->listening());
    struct Case
    {
        const char* name;
        FaultProxy::Fault fault;
        const char16_t* pin; // pushed in the gap by a friend who shares with the player
        bool friend_request; // one from the owner pushed in the gap
        int earliest_ms; // taken as lost no sooner (less a second for the last message's age)
        int latest_ms; // and no later
    };
    const Case cases[] = {
        { "silent", FaultProxy::Fault::Silent, u"จุดช่วงเงียบ", false, kLostMs, kLostMs },
        { "half-open", FaultProxy::Fault::HalfOpen, u"จุดช่วงครึ่งเปิด", false, kLostMs, kLostMs },
        { "clean cut", FaultProxy::Fault::Cut, u"จุดช่วงตัดสาย", true, 0, kLostMs },
        // States keep coming: only the ping that goes unanswered tells.
        { "client side lost", FaultProxy::Fault::ClientSideLost, u"จุดช่วงทางเดียว", false, kLostMs,
            kOneWayLostMs },
        // What the service sends is lost: no state comes, as in silence.
        { "one way", FaultProxy::Fault::ServiceSideLost, u"จุดช่วงเงียบทางเดียว", false, kLostMs, kLostMs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pin = QString::fromUtf16(c.pin);
        // Ordinary traffic is no loss: the link stays up while states flow.
        ASSERT_TRUE(wait_for([&] { return bridge.server_online(); }));
        ASSERT_TRUE(stays_true_for([&] { return bridge.server_online(); }, 1000));
        const int links = proxy->live_connections();
        const int friends_read = requests_to("GET", "/api/friends");
        const int pins_read = requests_to("GET", "/api/map/pins");

        QElapsedTimer since;
        since.start();
        ASSERT_EQ(proxy->break_live(c.fault), 1);
        standin.post_json("/api/map/pins",
            { { "x", 30000 }, { "y", -20000 }, { "label", pin }, { "kind", "water" } },
            QString::fromLatin1(kSecondToken));
        if (c.friend_request)
            standin.post_json(
                "/api/friends/request", { { "steamId", kDemoId } }, QString::fromLatin1(kOwnerToken));

        ASSERT_TRUE(wait_for([&] { return !bridge.server_online(); }, c.latest_ms + 5000));
        EXPECT_GE(since.elapsed(), c.earliest_ms - 1000);
        EXPECT_LE(since.elapsed(), c.latest_ms + 1500);
        EXPECT_EQ(bridge.connection_text(), QStringLiteral("หลุดการเชื่อมต่อ กำลังต่อใหม่…"));

        // The next link reads the friends and the pins again; what was
        // pushed in the gap shows.
        ASSERT_TRUE(wait_for([&] { return proxy->live_connections() > links && bridge.server_online(); }));
        EXPECT_TRUE(wait_for([&] {
            return requests_to("GET", "/api/friends") > friends_read
                && requests_to("GET", "/api/map/pins") > pins_read;
        }));
        EXPECT_TRUE(wait_for([&] { return pin_shown(pin); }));
        if (c.friend_request) {
            EXPECT_TRUE(wait_for([&] { return request_shown(QString::fromLatin1(kOwnerId)); }));
            EXPECT_TRUE(wait_for([&] { return told(QStringLiteral("👥 มีคำขอเป็นเพื่อน 1 คน")) == 2; }));
        }
    }
}

// The service never gets the opening's request, or its answer never comes
// back: the opening is dropped after its bound, the window stays offline
// meanwhile, and once the network carries bytes again the next opening
// brings the player back online.
TEST_F(LiveLinkFaults, AnOpeningNeverAnsweredIsDroppedAndTriedAgain)
{
    ASSERT_TRUE(proxy && proxy->listening());
    const struct
    {
        const char* name;
        FaultProxy::Opening opening;
    } cases[] = {
        { "request lost", FaultProxy::Opening::RequestLost },
        { "answer lost", FaultProxy::Opening::AnswerLost },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wait_for([&] { return bridge.server_online(); }));
        const int links = proxy->live_connections();
        proxy->set_openings(c.opening);
        ASSERT_EQ(proxy->break_live(FaultProxy::Fault::Cut), 1);
        ASSERT_TRUE(wait_for([&] { return !bridge.server_online(); }));
        ASSERT_TRUE(wait_for([&] { return proxy->live_connections() == links + 1; }));
        QElapsedTimer since;
        since.start();
        EXPECT_FALSE(bridge.server_online());
        EXPECT_EQ(bridge.connection_text(), QStringLiteral("หลุดการเชื่อมต่อ กำลังต่อใหม่…"));
        // Only that opening is lost: the network carries bytes again.
        proxy->set_openings(FaultProxy::Opening::Carried);
        ASSERT_TRUE(wait_for([&] { return proxy->live_connections() > links + 1; }, 60000));
        const qint64 retried_at = since.elapsed();
        EXPECT_GE(retried_at, kOpeningMs + kReconnectMs - 1000);
        EXPECT_LE(retried_at, kOpeningMs + kReconnectMs + 10000);
        EXPECT_TRUE(wait_for([&] { return bridge.server_online(); }, 60000 - int(since.elapsed())));
    }
}

} // namespace
