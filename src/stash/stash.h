// The dinosaur stash: storage slots on the service, the confirmed store,
// release, swap and delete operations, the poll that keeps the state fresh
// while an operation runs, and the status overlay over the game that shows
// its countdown (shared with the help requests).
#pragma once

#include "features/confirm.h"
#include "features/hold.h"
#include "features/request.h"
#include "features/services.h"
#include "features/session.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcStash)

// The small borderless window over the game; built by the overlay windows.
class StashOverlayWindow
{
public:
    virtual ~StashOverlayWindow() = default;
    virtual void set_texts(
        const QString& icon, const QString& title, const QString& text, const QColor& accent)
        = 0;
    virtual void set_status_style(bool on) = 0;
    virtual void move_to(QPointF logical) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void set_click_through(bool on) = 0;
};
// Nothing when the window cannot be made; the status is then not shown.
using StashOverlayFactory = std::function<std::unique_ptr<StashOverlayWindow>()>;

struct StashOverlayTexts
{
    QString icon, title, text;
    bool operator==(const StashOverlayTexts&) const = default;
};

// A stash operation, by the verb the page passes and the service names an
// operation's kind with: "store", "restore" (the release) and "swap".
enum class StashAction { Store, Restore, Swap };
// Compared exactly; none for any other text.
std::optional<StashAction> stash_action_from_verb(const QString& verb);
QString stash_action_verb(StashAction action);

// Row and text builders of one stash state (pure).
QList<StashSlotRow> stash_collect_slot_rows(const net::Json& state);
StashOverlayTexts stash_op_overlay_texts(const net::Json& op);
QColor stash_accent(quint8 state);

class StashFeature : public QObject
{
public:
    // The status window over the game is made by `overlay_factory` when
    // first shown (none: not shown).
    StashFeature(features::Requests& requests, const features::Session& session,
        features::Confirmation& confirm, features::Notices& notices, AppBridgeStashView view,
        StashOverlayFactory overlay_factory = {});

    StashHandlers handlers();

    // Handlers.
    // An unknown verb is refused with a log line.
    void on_stash_slot_action(int slot_index, const QString& verb);
    void on_stash_cancel();
    void on_stash_delete(int slot_index);

    void stash_refresh();
    void stash_check_op_status(const net::Json& value);
    void stash_apply_op_state();
    void stash_start_polling(bool pending);
    void stash_poll_tick();
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, quint8 status_state, bool final);
    void stash_overlay_hide();
    // The player's "stash" notification switch: off hides the overlay, on
    // brings back the countdown that is still running.
    void overlay_switch(bool on);
    // The session reset: nothing of the previous account's stash survives.
    void reset();

    // For tests and the review mode.
    bool busy() const { return m_busy; }
    quint64 generation() const { return m_generation; }
    const QTimer* poll_timer() const { return m_poll_timer.get(); }
    bool countdown_active() const { return m_countdown_active; }
    const QString& overlay_signature() const { return m_overlay_signature; }
    void set_stale_after_ms(qint64 ms) { m_stale_after_ms = ms; }
    void set_final_hide_ms(int ms) { m_final_hide_ms = ms; }

private:
    void start_op(StashAction action, int slot_index);
    void delete_confirmed(const QString& species, int slot_index, const net::Json& seen);
    // `ended` runs once the state has answered or failed, whatever came in
    // between.
    void fetch(features::ChangeHold::ReadEnded ended = {});
    // The stash as the service holds it after a change of unknown outcome;
    // the stash's changes wait for it.
    void reload_holding();
    // Sent with the current request number; the answer applies only while it
    // is still current. Busy stays raised until the newest request answers,
    // or its session ends.
    void send_current(net::ApiRequest req, std::function<void(const QString&)> on_error,
        features::ChangeHold::ReadEnded ended = {});
    bool current(quint64 generation) const { return generation == m_generation; }
    void drop_poll_timer();

    features::Requests& m_requests;
    const features::Session& m_session;
    features::Confirmation& m_confirm;
    features::Notices& m_notices;
    AppBridgeStashView m_view;
    StashOverlayFactory m_overlay_factory;
    std::optional<net::Json> m_state;
    quint64 m_generation = 0;
    bool m_busy = false;
    features::ChangeHold m_hold;
    bool m_countdown_active = false;
    std::unique_ptr<QTimer> m_poll_timer;
    bool m_poll_pending = false;
    QElapsedTimer m_state_time; // invalid: no state stored
    std::unique_ptr<StashOverlayWindow> m_overlay;
    quint64 m_overlay_generation = 0;
    QString m_overlay_signature;
    qint64 m_stale_after_ms = 3000;
    int m_final_hide_ms = 6000;
};
