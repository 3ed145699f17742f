// The stash, the season pass and the admin centre as the running client
// composes them, against the stand-in.
#pragma once

#include "feature_fixture.h"

#include "app/accountmodule.h"

// The account features of the root, signed in as the fixture's account: the
// stand-in's stash operations shortened, and the first hello's loads of the
// stash and the pass answered before a case starts.
class AccountRoot : public FeatureRoot
{
protected:
    void SetUp() override
    {
        FeatureRoot::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(wiringtest::wait_for([&] { return first_loads_answered(); }));
    }
    void before_signin() override
    {
        standin.post_json("/_standin/sim",
            QJsonObject {
                { "stash", QJsonObject { { "waitSec", 2 }, { "workSec", 1 }, { "respawnSec", 0 } } } });
    }

    AccountModule& account() { return *app->features.account; }
    const StashFeature& stash() { return account().stash(); }
    AdminFeature& admin() { return account().admin(); }
    // Another account signs in; its first hello has loaded the stash and the
    // pass. The stand-in's log starts afresh with it.
    void sign_in_as(const char* token, const char* steam_id)
    {
        standin.reset();
        Wiring::sign_in_as(token, steam_id);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(wiringtest::wait_for([&] { return first_loads_answered(); }));
    }
    // The admin centre's lists, loaded as opening its page loads them. The
    // settings page is opened after it, so that the admin page's own refresh
    // every few seconds adds no requests to those a case counts.
    void admin_refresh()
    {
        bridge.navigate(QStringLiteral("admin"));
        bridge.navigate(QStringLiteral("settings"));
    }
    // The stash loaded again, as opening the bag loads it.
    void stash_refresh() { bridge.navigate(QStringLiteral("bag")); }
    // The stand-in answers the next `times` stash loads with this state (-1:
    // every one until its reset).
    void answer_stash_with(const char* state, int times = -1)
    {
        script("/api/stash", QJsonObject { { "body", QString::fromUtf8(state) }, { "times", times } });
    }
    // The requests the stand-in saw for a path, whatever their method, oldest first.
    QList<QJsonObject> requests(const QString& path)
    {
        QList<QJsonObject> out;
        for (const auto& r : request_log({}, path))
            out << r.toObject();
        return out;
    }
    using Wiring::answered;
    bool answered(const QString& path) { return answered({}, path); }

private:
    bool first_loads_answered()
    {
        return !stash().busy() && answered(QStringLiteral("/api/stash"))
            && answered(QStringLiteral("/api/pass"));
    }
};
