// A window-less AppBridge and a recording feature host under the stash, pass
// and admin features, talking to the real stand-in over loopback as one of
// its accounts.
#pragma once

#include "admin/admin.h"
#include "features/confirm.h"
#include "features/request.h"
#include "features/services.h"
#include "features/session.h"
#include "net/client.h"
#include "net/live.h"
#include "pass/pass.h"
#include "stash/stash.h"

#include "../standin/standin_process.h"
#include "waits.h"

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
    // toasts and toast_kinds grow together, so the same index in both describes the same toast. A
    // test that clears one and goes on to compare kinds has to clear the other too.
    QStringList toasts;
    QList<quint8> toast_kinds;
    QStringList notices; // "title|body"
    QStringList banners; // "title|body"
    QStringList overlays; // "icon|title|text|state|final"
    QStringList urls;
    bool urls_open = true; // what open_url answers
    QStringList seen;
    // Counts the saves, which shows a second save of an unchanged list that seen alone would hide.
    int seen_saves = 0;
    QList<NotificationEntry> entries;
    // Left unset, it plays a player who closes the file picker without choosing: pick_slip_file
    // then returns without calling back.
    std::optional<QString> slip_file;

    void push_toast(const QString& text, quint8 kind) override
    {
        toasts.append(text);
        toast_kinds.append(kind);
    }
    // The category and the flag are dropped, so a test can't tell from notices which category a
    // notice had.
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
    // Replaces the list and does not add to it, so the caller has to pass the complete set of ids.
    void save_seen_requests(const QStringList& ids) override
    {
        seen = ids;
        ++seen_saves;
    }
    QString game_server_address() const override { return QStringLiteral("203.0.113.7:7777"); }
    QString community_invite_url() const override { return QStringLiteral("https://example.invalid/invite"); }
    // The address is recorded before the answer is given, so an attempt that fails with urls_open
    // false still appears in urls.
    bool open_url(const QString& url) override
    {
        urls.append(url);
        return urls_open;
    }
    // Calls back before it returns, so a test sees the result of the choice without waiting.
    void pick_slip_file(QObject*, std::function<void(const QString&)> chosen) override
    {
        if (slip_file)
            chosen(*slip_file);
    }
    // One string holds a whole status, such as "⏳|title|text|0|open" for state 0 that is not
    // final.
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
    // The handler keeps a reference to confirm, so the confirmation has to be alive whenever the
    // bridge can still deliver an answer.
    bridge.on_dialog_accept([&confirm](bool accepted) { confirm.answer(accepted); });
}

// Stands in for the overlay window and writes into a shared Log. The feature owns the overlay and
// may destroy it, while the test's own pointer keeps the log readable.
class RecordingOverlay final : public StashOverlayWindow
{
public:
    struct Log
    {
        QStringList texts;
        // The counters count calls, while visible holds the result of the last one: two shows in a
        // row give shows 2 and visible true.
        int shows = 0, hides = 0, moves = 0;
        QColor accent;
        bool visible = false;
    };
    explicit RecordingOverlay(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    void set_texts(
        const QString& icon, const QString& title, const QString& text, const QColor& accent) override
    {
        // Texts pile up, so last() is what is on display now. The accent is overwritten and has no
        // history.
        m_log->texts << icon + "|" + title + "|" + text;
        m_log->accent = accent;
    }
    void set_status_style(bool) override { }
    void move_to(QPointF) override { ++m_log->moves; }
    void show() override
    {
        ++m_log->shows;
        m_log->visible = true;
    }
    void hide() override
    {
        ++m_log->hides;
        m_log->visible = false;
    }
    void set_click_through(bool) override { }

private:
    std::shared_ptr<Log> m_log;
};

// The features' recording services with the player's notification
// switches, the announcement stops and the previews played.
struct AccountHost : RecordingHost, features::Announcements
{
    // Empty at the start, so every category is on until a test switches one off. This replaces the
    // answer of RecordingHost, which is true for each category.
    QSet<QString> switched_off;
    int announcement_cancels = 0;
    QStringList played;
    bool notify_on(const QString& category) const override { return !switched_off.contains(category); }
    void announcements_cancel() override { ++announcement_cancels; }
    QString play_preview(const QByteArray& wav) override
    {
        // Keeps the length of the sound in bytes, written as text, and not the sound itself.
        played << QString::number(wav.size());
        return QString();
    }
};

struct CommunityFixture : ::testing::Test
{
    static inline StandinProcess* standin = nullptr;

    static void SetUpTestSuite()
    {
        // Started once per suite; the reset in SetUp is what separates the tests from each other.
        standin = new StandinProcess;
        QString error;
        ASSERT_TRUE(standin->start(&error)) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete standin;
        // Each suite based on this fixture uses the same static pointer, so it is cleared here
        // before the next suite starts its own process.
        standin = nullptr;
    }

    net::ServiceClient client;
    // The live session of the client, for its sign-out.
    net::LiveLink live { client };
    AppBridge bridge;
    AccountHost host;
    features::Session session;
    features::Confirmation confirm { bridge };
    features::Requests ctx { client };
    std::shared_ptr<RecordingOverlay::Log> overlay = std::make_shared<RecordingOverlay::Log>();
    std::unique_ptr<StashFeature> stash;
    std::unique_ptr<PassFeature> pass;
    std::unique_ptr<AdminFeature> admin;

    void SetUp() override
    {
        client.set_timeouts(5000, 5000);
        standin->reset();
        // Shortens the simulated operation to 2 s of waiting and 1 s of work, so a whole store
        // ends within the time limits of the tests.
        standin->post_json("/_standin/sim",
            QJsonObject {
                { "stash", QJsonObject { { "waitSec", 2 }, { "workSec", 1 }, { "respawnSec", 0 } } } });
        // The session record: the demo player until a test signs in as another.
        session.my_steam_id = QString::fromLatin1(kDemoId);
        answer_dialogs_through(bridge, confirm);
        // The factory copies the shared pointer, so an overlay created at any later time writes
        // into the log the test reads.
        stash = std::make_unique<StashFeature>(ctx, session, confirm, host, AppBridgeStashView(bridge),
            [log = overlay] { return std::make_unique<RecordingOverlay>(log); });
        // Takes a plain pointer to the stash feature, so stash has to be made before pass and
        // released after it.
        pass = std::make_unique<PassFeature>(ctx, confirm, AppBridgePassView(bridge), stash.get());
        admin = std::make_unique<AdminFeature>(ctx, session, confirm, host, AppBridgeAdminView(bridge));
        bridge.install(stash->handlers());
        bridge.install(pass->handlers());
        bridge.install(admin->handlers());
    }
    void TearDown() override
    {
        // Reverse order of creation: pass holds a pointer to stash and has to go first.
        admin.reset();
        pass.reset();
        stash.reset();
    }

    void sign_in(const char* token, const char* steam_id)
    {
        client.configure(standin->base(), QString::fromLatin1(token));
        session.my_steam_id = QString::fromLatin1(steam_id);
    }
    // A sign-out: the live session stops, which renews the session token,
    // and nobody is signed in.
    void sign_out()
    {
        live.stop_session();
        session.my_steam_id.reset();
    }
    bool wait(const std::function<bool()>& cond, int ms = 8000) { return wait_until(cond, ms); }

    // Requests the stand-in saw for a path, with their bodies.
    QList<QJsonObject> requests(const QString& path)
    {
        // The path must match exactly: "/api/stash" does not include "/api/stash/start". Methods
        // are not told apart, so a GET and a POST on one path are counted together.
        QList<QJsonObject> out;
        const QJsonArray all = standin->get("/_standin/requests").json().value("requests").toArray();
        for (const auto& r : all)
            if (r.toObject().value("path").toString() == path)
                out << r.toObject();
        return out;
    }
    // Whether the stand-in has sent its answers, delayed or not, to every request for a path.
    bool answered(const QString& path)
    {
        const QList<QJsonObject> all = requests(path);
        // The test for an empty list is needed because all_of is true for an empty range; without
        // it a request not yet received would count as answered.
        return !all.isEmpty() && std::all_of(all.begin(), all.end(), [](const QJsonObject& r) {
            return r.value("answered").toBool();
        });
    }
    static QJsonObject body_of(const QJsonObject& request)
    {
        // The recorded body can be an object or JSON kept as text. Text that does not parse gives
        // an empty object, in which a lookup such as value("slot").toInt(-1) yields -1.
        const QJsonValue b = request.value("body");
        if (b.isObject())
            return b.toObject();
        return QJsonDocument::fromJson(b.toString().toUtf8()).object();
    }
};
