// The friends fixture: the client's root signed in, its first hello's load
// of the lists waited for.
#pragma once

#include "feature_fixture.h"

#include "friends/friends.h"

class FriendsTest : public FeatureRoot
{
protected:
    void SetUp() override
    {
        FeatureRoot::SetUp();
        if (HasFatalFailure())
            return;
        // The sign-in's first hello loads the lists.
        ASSERT_TRUE(wiringtest::wait_for([&] { return friends_shown(); }));
    }
    // The stand-in's next list of online players for the first hello's load.
    void script_online(const char* players) { script_body("/api/players/online", players); }
    features::Friends& friends() { return community().friends; }
    const QStringList& seen() const { return app->prefs.seenRequests; }
};
