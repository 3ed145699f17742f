/*
 * Carries a kill from a live message to the overlay window. killfeed_accept() queues the record
 * and asks for a window update, then killfeed_reveal() marks it after a delay and asks for
 * another. The window class rebuilds its rows from the queue on each refresh, so the queue in the
 * app state is what decides the rows shown.
 */
#include "app/killfeedlink.h"

#include "app/app.h"
#include "config/log.h"
#include "overlay/overlaywindow.h"

#include <QPointer>
#include <QQmlEngine>

#include <algorithm>

namespace {

// The ids keep their slot order, so comparing two lists catches a moved row as well as a new or
// missing one.
QStringList row_ids(const QList<KillFeedRow>& rows)
{
    QStringList ids;
    for (const KillFeedRow& r : rows)
        ids << r.id;
    return ids;
}

class KillFeedLinkWindow final : public KillFeedWindow
{
public:
    explicit KillFeedLinkWindow(std::unique_ptr<map::KillFeedOverlay> overlay)
        : m_overlay(std::move(overlay))
    {
    }

    void refresh_rows(const AppState& s) override
    {
        QList<KillFeedRow> rows;
        for (const KillfeedEntry& e : s.killfeed_entries)
            rows << map::killfeed_row_from_record(e.record);
        // The same kills in the same slots change in place, so a reveal
        // animates; any other change makes every row anew, so rows already
        // revealed show at once in their new slots.
        if (row_ids(rows) != row_ids(m_overlay->rows().rows()))
            m_overlay->set_rows({});
        m_overlay->set_rows(rows);
    }
    void clear_rows() override { m_overlay->set_rows({}); }
    void set_position(QPointF logical) override { m_overlay->set_position(logical); }
    void show() override { m_overlay->show(); }
    void hide() override { m_overlay->hide(); }
    void set_click_through(bool on) override { m_overlay->set_click_through(on); }
    QImage snapshot() override { return m_overlay->snapshot(); }
    int row_count() const override { return m_overlay->rows().rowCount(); }

private:
    std::unique_ptr<map::KillFeedOverlay> m_overlay;
};

} // namespace

KillFeedWindowFactory killfeed_window_factory(std::function<QQmlEngine*()> engine)
{
    return [engine = std::move(engine)]() -> std::unique_ptr<KillFeedWindow> {
        // The engine is asked for at each attempt, not when the factory is made, so one that
        // appears later is still found.
        QQmlEngine* e = engine ? engine() : nullptr;
        if (!e) {
            log_line(QStringLiteral("kill feed: no UI engine for its window"));
            return nullptr;
        }
        QString error;
        std::unique_ptr<map::KillFeedOverlay> overlay = map::KillFeedOverlay::create(*e, &error);
        if (!overlay) {
            log_line(QStringLiteral("kill feed: window not created: ") + error);
            return nullptr;
        }
        return std::make_unique<KillFeedLinkWindow>(std::move(overlay));
    };
}

void killfeed_accept(
    AppState& s, const net::Json& message, const std::optional<QString>& viewer, map::KillfeedSeen& seen)
{
    std::optional<QVariantMap> record = map::killfeed_entry_from_message(message, viewer, seen);
    if (!record)
        return;
    // The id is read before the record is moved into the queue, as the delayed reveal needs it.
    const QString id = record->value(QStringLiteral("id")).toString();
    s.killfeed_entries.push_front({ SteadyClock::now(), std::move(*record) });
    // New kills enter at the front, so the one dropped from the back is the oldest.
    while (int(s.killfeed_entries.size()) > map::kKillfeedVisibleMax)
        s.killfeed_entries.pop_back();
    killfeed_window_update_soon(s);
    // The id is captured, not an iterator or index: further kills within the 40 ms shift the queue
    // and may push this entry out.
    state_later(s, 40, [id](AppState& st) { killfeed_reveal(st, id); });
}

void killfeed_reveal(AppState& s, const QString& id)
{
    const auto it = std::find_if(s.killfeed_entries.begin(), s.killfeed_entries.end(),
        [&](const KillfeedEntry& e) { return e.record.value(QStringLiteral("id")).toString() == id; });
    if (it == s.killfeed_entries.end())
        return;
    it->record.insert(QStringLiteral("revealed"), true);
    killfeed_window_update_soon(s);
}
