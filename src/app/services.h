// What the app needs of the modules that are built apart from it and that
// tests replace: the service client, the voice engine (voice/voiceservice.h),
// the kill-feed overlay window, and the desktop's address opener and file
// dialog. The feature modules are in app/features.h.
#pragma once

#include "platform/urlopen.h"
#include "voice/voiceservice.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class AppBridge;
struct AppState;

class NetServices
{
public:
    virtual ~NetServices() = default;
    // The address without trailing "/", the token as held in memory.
    virtual void configure(const QString& base_url, const std::optional<QString>& token) = 0;
    virtual void start_session() = 0;
    // Clears the live and session state of the UI and starts again with the
    // address and token of the settings.
    virtual void restart_session(AppState& state) = 0;
    // Posts the elapsed milliseconds, or nothing on failure, to `done`.
    virtual void latency_probe(std::function<void(std::optional<qint64>)> done) = 0;
    virtual void update_check_start(AppState& state, bool announce) = 0;
    virtual void update_install_start(AppState& state) = 0;
    virtual void zones_refresh(AppState& state) = 0;
    // Whether the service signs somebody in with token; verdict runs on the UI thread.
    virtual void check_signin_token(const QString& token, std::function<void(bool)> verdict) = 0;
    // A live message handed to its subscribers exactly as if it had come on
    // the connection (the review harness's samples).
    virtual void live_dispatch_message(const nlohmann::json& message) { Q_UNUSED(message); }
};

// The kill-feed overlay window of the overlay-windows module.
class KillFeedWindow
{
public:
    virtual ~KillFeedWindow() = default;
    virtual void refresh_rows(const AppState& state) = 0;
    virtual void clear_rows() = 0;
    virtual void set_position(QPointF logical) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void set_click_through(bool on) = 0;
    virtual QImage snapshot() = 0;
    // The rows the window's list holds.
    virtual int row_count() const { return 0; }
};
using KillFeedWindowFactory = std::function<std::unique_ptr<KillFeedWindow>()>;

// Asks the player for a slip picture without waiting for the answer; `chosen`
// runs with the path once a file is picked (never on cancel, never after
// `context` is gone).
using SlipPicker = std::function<void(QObject* context, std::function<void(const QString&)> chosen)>;
// The desktop's file dialog.
void desktop_pick_slip(QObject* context, std::function<void(const QString&)> chosen);

struct ShellServices
{
    std::shared_ptr<NetServices> net;
    std::shared_ptr<VoiceServices> voice;
    KillFeedWindowFactory killfeed_window;
    UrlOpener url_opener = desktop_open_url;
    SlipPicker slip_picker = desktop_pick_slip;
};
