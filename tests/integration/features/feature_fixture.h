// The feature modules against the real stand-in service over loopback: a
// fresh morkalin-standin per test, the client configured with the demo
// player's token, a window-less AppBridge and services that record what the
// features tell the player.
#pragma once

#include "../standin/standin_process.h"
#include "../wiring/wiring_fixture.h"
#include "waits.h"

#include "app/communitymodule.h"
#include "community/community.h"
#include "features/confirm.h"
#include "features/request.h"
#include "features/services.h"
#include "features/session.h"
#include "net/client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

// The features' services, recording what the features tell the player.
struct RecordingHost : features::Notices,
                       features::SeenRequests,
                       features::CommunityLinks,
                       features::SlipPicker,
                       features::StatusOverlay
{
    QStringList toasts;
    QList<quint8> toast_kinds;
    QStringList notices; // "title|body"
    QStringList banners; // "title|body"
    QStringList overlays; // "icon|title|text|state|final"
    QStringList urls;
    bool urls_open = true; // what open_url answers
    QStringList seen;
    int seen_saves = 0;
    QList<NotificationEntry> entries;
    std::optional<QString> slip_file;

    void push_toast(const QString& text, quint8 kind) override
    {
        toasts.append(text);
        toast_kinds.append(kind);
    }
    void notify_user(const QString&, const QString& title, const QString& body, bool) override
    {
        notices.append(title + QLatin1Char('|') + body);
    }
    void banner_push(const QString&, const QString&, const QString& title, const QString& body, int) override
    {
        banners.append(title + QLatin1Char('|') + body);
    }
    QList<NotificationEntry> notifications() const override { return entries; }
    bool notify_on(const QString&) const override { return true; }
    QStringList seen_requests() const override { return seen; }
    void save_seen_requests(const QStringList& ids) override
    {
        seen = ids;
        ++seen_saves;
    }
    QString game_server_address() const override { return QStringLiteral("203.0.113.7:7777"); }
    QString community_invite_url() const override { return QStringLiteral("https://example.invalid/invite"); }
    bool open_url(const QString& url) override
    {
        urls.append(url);
        return urls_open;
    }
    void pick_slip_file(QObject*, std::function<void(const QString&)> chosen) override
    {
        if (slip_file)
            chosen(*slip_file);
    }
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int st, bool final) override
    {
        overlays.append(
            QStringList { icon, title, text, QString::number(st), final ? "final" : "open" }.join('|'));
    }
};

// The dialog's answer goes to the one confirmation, as the shell's
// dialog_accept hands it.
inline void answer_dialogs_through(AppBridge& bridge, features::Confirmation& confirm)
{
    bridge.on_dialog_accept([&confirm](bool accepted) { confirm.answer(accepted); });
}

class FeatureFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();
        client.configure(standin.base(), QString::fromLatin1(kDemoToken));
        client.set_timeouts(8000, 8000);
        // The session record: signed in as the demo player.
        session.my_steam_id = QString::fromLatin1(kDemoId);
        answer_dialogs_through(bridge, confirm);
    }

    // The requests the stand-in received for a method and path.
    QJsonArray requests_to(const QString& method, const QString& path)
    {
        QJsonArray out;
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray()) {
            const QJsonObject o = r.toObject();
            if (o.value("method").toString() == method && o.value("path").toString() == path)
                out.append(o);
        }
        return out;
    }
    int count_of(const QString& method, const QString& path) { return int(requests_to(method, path).size()); }
    // Whether the stand-in has sent its answers, delayed or not, to every such request.
    bool answered(const QString& method, const QString& path)
    {
        const QJsonArray all = requests_to(method, path);
        return !all.isEmpty() && std::all_of(all.begin(), all.end(), [](const QJsonValue& r) {
            return r.toObject().value("answered").toBool();
        });
    }
    // The JSON body of the last such request.
    QJsonObject last_body(const QString& method, const QString& path)
    {
        const QJsonArray all = requests_to(method, path);
        if (all.isEmpty())
            return {};
        const QJsonValue b = all.last().toObject().value("body");
        return b.isObject() ? b.toObject() : QJsonDocument::fromJson(b.toString().toUtf8()).object();
    }
    // Scripts the next reply of a path.
    void script(const QString& path, const QJsonObject& how)
    {
        QJsonObject f = how;
        f.insert("path", path);
        standin.fault(f);
    }
    void script_body(const QString& path, const char* json)
    {
        script(path, QJsonObject { { "body", QString::fromUtf8(json) } });
    }
    static bool wait_for(const std::function<bool()>& done, int ms = 8000) { return wait_until(done, ms); }
    // Whether the stand-in's count of requests for a method and path stays at
    // n for a while: long enough for a request that should not go to arrive.
    bool count_stays(const QString& method, const QString& path, int n, int ms = 300)
    {
        return stays_true_for([&] { return count_of(method, path) == n; }, ms);
    }

    StandinProcess standin;
    net::ServiceClient client;
    AppBridge bridge;
    RecordingHost host;
    features::Session session;
    features::Confirmation confirm { bridge };
    features::Requests ctx { client };
};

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
