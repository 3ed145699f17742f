// The live link of the running client through a proxy that breaks it the
// ways networks do: a link gone silent or half-open is taken as lost within
// the bound its state period gives, the window says so meanwhile, and the
// new link reads again what the pushes of the gap would have told.
#include "wiring_fixture.h"

#include "fault_proxy.h"
#include "net/live.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace wiringtest;

namespace {

constexpr int kStateMs = 250;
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
    const int lost_ms = net::live_quiet_bounds(kStateMs).lost_ms;
    struct Case
    {
        const char* name;
        FaultProxy::Fault fault;
        const char16_t* pin; // pushed in the gap by a friend who shares with the player
        bool friend_request; // one from the owner pushed in the gap
    };
    const Case cases[] = {
        { "silent", FaultProxy::Fault::Silent, u"จุดช่วงเงียบ", false },
        { "half-open", FaultProxy::Fault::HalfOpen, u"จุดช่วงครึ่งเปิด", false },
        { "clean cut", FaultProxy::Fault::Cut, u"จุดช่วงตัดสาย", true },
        { "one way", FaultProxy::Fault::OneWay, u"จุดช่วงเงียบทางเดียว", false },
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

        ASSERT_TRUE(wait_for([&] { return !bridge.server_online(); }, lost_ms + 5000));
        EXPECT_LE(since.elapsed(), lost_ms + 1500);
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

} // namespace
