// The feature modules of the running client against the real stand-in
// service over loopback.
#pragma once

#include "../wiring/wiring_fixture.h"

#include "app/communitymodule.h"
#include "community/community.h"

#include <QJsonArray>

// The feature modules as the running client composes them: the root's state
// over the real service client, signed in to a fresh stand-in as the demo
// player, whose state stream is paused so that only the live messages a test
// pushes arrive. What the player is told is read from the client's own
// outputs: the bridge, the notices and the prefs.
class FeatureRoot : public wiringtest::Wiring
{
protected:
    // The stand-in's pending friend request was seen in an earlier run, so
    // the first hello tells nothing.
    QJsonObject ui_prefs() const override
    {
        return QJsonObject { { "seenRequests", QJsonArray { "76561190000000033" } } };
    }
    void state_ready(AppState&) override
    {
        standin.post_json("/_standin/sim", QJsonObject { { "paused", true } });
        before_signin();
    }
    // Scripts the stand-in for the sign-in's first hello.
    virtual void before_signin() { }

    features::CommunityFeatures& community() { return app->features.community->features; }
    // The notifications page's lines, oldest first ("title — body").
    QStringList notices() const
    {
        QStringList out;
        for (const NotificationEntry& e : app->notices.entries())
            out.prepend(e.text);
        return out;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const ToastEntry& t : app->notices.toasts())
            out.append(t.text);
        return out;
    }
    QList<quint8> toast_kinds() const
    {
        QList<quint8> out;
        for (const ToastEntry& t : app->notices.toasts())
            out.append(t.kind);
        return out;
    }
    // Sends a live message over the stand-in's connection to the player.
    void push_live(const QJsonObject& message)
    {
        ASSERT_EQ(standin.post_json("/_standin/ws/send", { { "message", message } }).status, 200);
    }
    // The first hello's friends lists and online players are on screen.
    bool friends_shown() const
    {
        return !bridge.friend_rows()->rows().isEmpty() && bridge.online_player_rows()->rowCount() > 1;
    }
};
