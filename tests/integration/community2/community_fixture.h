// A window-less AppBridge and AppState wired to the stash, pass and admin
// features, talking to the real stand-in over loopback as one of its accounts.
#pragma once

#include "admin/admin.h"
#include "net/client.h"
#include "pass/pass.h"
#include "shell/secretstore.h"
#include "stash/stash.h"

#include "../standin/standin_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

class RecordingOverlay final : public StashOverlayWindow
{
public:
    struct Log
    {
        QStringList texts;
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

class NullNotifier final : public DesktopNotifier
{
public:
    void show(const QString&, const QString&) override { }
};

class NullSecrets final : public SecretStore
{
public:
    std::optional<QString> store(const QString&) override { return std::nullopt; }
    std::optional<QString> fetch(const QString&) override { return std::nullopt; }
    void erase() override { }
};

struct CommunityFixture : ::testing::Test
{
    static inline StandinProcess* standin = nullptr;

    static void SetUpTestSuite()
    {
        standin = new StandinProcess;
        QString error;
        ASSERT_TRUE(standin->start(&error)) << error.toStdString();
        net::net_set_timeouts(5000, 5000);
    }
    static void TearDownTestSuite()
    {
        delete standin;
        standin = nullptr;
    }

    QTemporaryDir dir;
    AppBridge bridge;
    NullNotifier notifier;
    NullSecrets secrets;
    std::shared_ptr<RecordingOverlay::Log> overlay = std::make_shared<RecordingOverlay::Log>();
    std::unique_ptr<StashFeature> stash;
    std::unique_ptr<PassFeature> pass;
    std::unique_ptr<AdminFeature> admin;
    QStringList played;

    void SetUp() override
    {
        qputenv("MORKALIN_CONFIG_DIR", dir.path().toUtf8());
        standin->reset();
        standin->post_json("/_standin/sim",
            QJsonObject {
                { "stash", QJsonObject { { "waitSec", 2 }, { "workSec", 1 }, { "respawnSec", 0 } } } });
        app_state_init(bridge, nullptr, notifier, secrets, unbuilt_services(), { "morkalin-voice" });
        stash = std::make_unique<StashFeature>(
            [log = overlay] { return std::make_unique<RecordingOverlay>(log); });
        PassFeature::Hooks ph;
        ph.stash_refresh = [this](AppState& s) { stash->stash_refresh(s); };
        pass = std::make_unique<PassFeature>(ph);
        AdminFeature::Hooks ah;
        ah.play_preview = [this](const QByteArray& wav) {
            played << QString::number(wav.size());
            return QString();
        };
        admin = std::make_unique<AdminFeature>(ah);
        stash->wire(bridge);
        pass->wire(bridge);
        admin->wire(bridge);
    }
    void TearDown() override
    {
        admin.reset();
        pass.reset();
        stash.reset();
        app_state_take();
        qunsetenv("MORKALIN_CONFIG_DIR");
    }

    void sign_in(const char* token, const char* steam_id, bool is_admin)
    {
        net::net_configure(standin->base(), QString::fromLatin1(token));
        with_state([&](AppState& s) {
            s.me = QString::fromLatin1(steam_id);
            s.is_admin = is_admin;
        });
    }
    template <class Fn> void run(Fn&& fn)
    {
        bool ran = false;
        with_state([&](AppState& s) {
            fn(s);
            ran = true;
        });
        ASSERT_TRUE(ran);
    }
    bool wait(const std::function<bool()>& cond, int ms = 8000) { return QTest::qWaitFor(cond, ms); }

    // Requests the stand-in saw for a path, with their bodies.
    QList<QJsonObject> requests(const QString& path)
    {
        QList<QJsonObject> out;
        const QJsonArray all = standin->get("/_standin/requests").json().value("requests").toArray();
        for (const auto& r : all)
            if (r.toObject().value("path").toString() == path)
                out << r.toObject();
        return out;
    }
    static QJsonObject body_of(const QJsonObject& request)
    {
        const QJsonValue b = request.value("body");
        if (b.isObject())
            return b.toObject();
        return QJsonDocument::fromJson(b.toString().toUtf8()).object();
    }
};
