// The shell's own AppState with the real service client and feature
// services, signed in to a fresh stand-in with the demo player's token.
#pragma once

#include "../../unit/shell/shell_test_support.h"
#include "../standin/standin_process.h"

#include "app/app.h"
#include "app/realservices.h"
#include "waits.h"
#include "window/appwindow.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace wiringtest {

inline bool wait_for(const std::function<bool()>& ready, int ms = kWaitDeadlineMs)
{
    return wait_until(ready, ms);
}

// No sound devices in these tests: the microphone "opens" on the next turn
// of the event loop.
class RecordingVoice final : public QuietVoice
{
public:
    bool engine_running() const override { return running; }
    void mark_running() override { running = true; }
    void engine_stop() override
    {
        running = false;
        ++stops;
    }
    void mic_prepare(const QString& id, std::function<void(QString)> done) override
    {
        prepared << id;
        QTimer::singleShot(0, [done] { done(QString()); });
    }
    // What the announcement player was handed: the stops, and the previews'
    // sizes in bytes.
    void announce_cancel() override { ++announcement_stops; }
    QString announce_preview(const QByteArray& wav) override
    {
        previews << int(wav.size());
        return QString();
    }

    bool running = false;
    int stops = 0;
    QStringList prepared;
    int announcement_stops = 0;
    QList<int> previews;
};

class Wiring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(standin.start(&error, standin_args())) << error.toStdString();
        QJsonObject settings = stored_settings();
        settings.insert("siteUrl", site_url());
        dir.write("settings.json", QJsonDocument(settings).toJson());
        if (const QJsonObject prefs = ui_prefs(); !prefs.isEmpty())
            dir.write("ui-prefs.json", QJsonDocument(prefs).toJson());
        if (with_ui_engine()) {
            fonts_register_once();
            ui_engine = std::make_unique<QQmlEngine>();
            ui_engine_prepare(*ui_engine, bridge);
        }
        app = app_state_init(bridge, main_window(), notifier, secrets(),
            [this](AppState& s) {
                ShellServices sv = real_services(s, ui_engine.get());
                if (!with_sound_devices())
                    sv.voice = voice;
                // Addresses and slip pictures go to what the test holds at that moment.
                sv.url_opener = [this](const QUrl& u, OpenVerdict done) { open_address(u, std::move(done)); };
                sv.slip_picker = [this](QObject* context, std::function<void(const QString&)> chosen) {
                    pick_slip(context, std::move(chosen));
                };
                return sv;
            },
            { "morkalin-voice" });
        state_ready(*app);
        if (!signs_in())
            return;
        signin_token_received(*app, QString::fromLatin1(token()));
        // The first signed-in hello fetches the balance.
        ASSERT_TRUE(wait_for([&] { return !bridge.coin_balance_text().isEmpty(); }));
    }
    virtual QStringList standin_args() const { return {}; }
    // The service address the client is given; the stand-in's own by default.
    virtual QString site_url() { return standin.base(); }
    // The UI preferences the client finds at its start; none by default.
    virtual QJsonObject ui_prefs() const { return {}; }
    // What settings.json holds at the start besides the stand-in's address.
    virtual QJsonObject stored_settings() const { return {}; }
    // Runs where the start-up runs what it was handed (the reviews), once
    // the state is set up and before the sign-in.
    virtual void state_ready(AppState&) { }
    virtual const char* token() const { return kDemoToken; }
    // Whether the test signs in with token() once the state is set up.
    virtual bool signs_in() const { return true; }
    // The window the state takes as its main window; a plain one by default.
    virtual QQuickWindow* main_window() { return &window; }
    // An engine for the overlay windows; none by default.
    virtual bool with_ui_engine() const { return false; }
    // The real voice engine on the process's sound devices instead of `voice`.
    virtual bool with_sound_devices() const { return false; }

    // Another account signs in, the way the sign-in page hands its token
    // over; its first hello has named it.
    void sign_in_as(const char* token, const char* steam_id)
    {
        signin_token_received(*app, QString::fromLatin1(token));
        ASSERT_TRUE(wait_for([&] { return app->session.my_steam_id == QString::fromLatin1(steam_id); }));
    }
    // The account button's sign-out.
    void sign_out()
    {
        bridge.account_action();
        ASSERT_FALSE(app->session.my_steam_id);
    }

    template <class T> T read_state(const std::function<T(AppState&)>& read) { return read(*app); }
    // Where the token rests; a fixture may give a keyring of its own.
    virtual SecretStore& secrets() { return memory_secrets; }
    // The stand-in's log of the requests for a method (empty: any) and path,
    // oldest first.
    QJsonArray request_log(const QString& method, const QString& path)
    {
        QJsonArray out;
        for (const auto& r :
            standin.get(QStringLiteral("/_standin/requests")).json().value("requests").toArray()) {
            const QJsonObject o = r.toObject();
            if ((method.isEmpty() || o.value("method").toString() == method)
                && o.value("path").toString() == path)
                out.append(o);
        }
        return out;
    }
    static QJsonObject body_of(const QJsonObject& request)
    {
        const QJsonValue b = request.value("body");
        return b.isObject() ? b.toObject() : QJsonDocument::fromJson(b.toString().toUtf8()).object();
    }
    int requests_to(const QString& method, const QString& path, const QString& body_part = {})
    {
        int n = 0;
        for (const auto& r : request_log(method, path)) {
            const QJsonValue b = r.toObject().value("body");
            const QString body
                = b.isString() ? b.toString() : QString::fromUtf8(QJsonDocument(b.toObject()).toJson());
            n += body.contains(body_part);
        }
        return n;
    }
    // The JSON body of the last such request.
    QJsonObject last_body(const QString& method, const QString& path)
    {
        const QJsonArray all = request_log(method, path);
        return all.isEmpty() ? QJsonObject() : body_of(all.last().toObject());
    }
    // Whether the stand-in has sent its answers, delayed or not, to every such request.
    bool answered(const QString& method, const QString& path)
    {
        const QJsonArray all = request_log(method, path);
        return !all.isEmpty() && std::all_of(all.begin(), all.end(), [](const QJsonValue& r) {
            return r.toObject().value("answered").toBool();
        });
    }
    // Whether the count of such requests stays at n for a while: long enough
    // for a request that should not go to arrive.
    bool count_stays(const QString& method, const QString& path, int n, int ms = 300)
    {
        return stays_true_for([&] { return requests_to(method, path) == n; }, ms);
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

    // What opening an address and the slip picker's file dialog do: nothing
    // leaves the test (an address counts as opened, no file is picked).
    UrlOpener open_address = [](const QUrl&, OpenVerdict done) { done(OpenResult::Opened); };
    SlipPicker pick_slip = [](QObject*, std::function<void(const QString&)>) {};

    ConfigDirFixture dir;
    std::shared_ptr<RecordingVoice> voice = std::make_shared<RecordingVoice>();
    StandinProcess standin;
    std::unique_ptr<QQmlEngine> ui_engine;
    AppBridge bridge;
    QQuickWindow window;
    QuietNotifier notifier;
    MemorySecretStore memory_secrets;
    std::unique_ptr<AppState> app;
};

} // namespace wiringtest
