// What the live session's messages tell the player on their own: the low
// stat warnings, growth and rank milestones and restart warnings of each
// state, and the Prime quest and zone notices with their in-game banners.
#pragma once

#include "net/dispatch.h"
#include "net/livemessages.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>

class Notices;
struct Prefs;

// Returns true when the stat crossed below its low mark while armed; it is
// armed again above `rearm`. A negative value is no reading.
bool stat_warning_check(
    std::map<QString, bool>& armed, const QString& key, double value, double low, double rearm);

class LiveNotices
{
public:
    // The restart marks are read from the session's last hello.
    LiveNotices(Notices& notices, const Prefs& prefs, const net::LiveSessionState& live);

    void on_state(const net::StateMessage& state);
    void on_quest(const net::QuestMessage& quest);
    void on_zone(const net::ZoneMessage& zone);

    // Milliseconds since 1970 UTC; replaced by tests.
    std::function<int64_t()> now_ms;

private:
    struct Growth
    {
        QString species;
        float growth = -1;
        QString rank;
    };

    void notify(const QString& category, const QString& title, const QString& body);
    bool banner_allowed(const QString& topic) const;
    void stat_warnings(const net::StateSelf& self);
    void growth_milestones(const net::StateSelf& self);
    void restart_warnings(const net::StateMessage& state);

    Notices& m_notices;
    const Prefs& m_prefs;
    const net::LiveSessionState& m_live;
    // Kept across sessions: a warning given is not given again after a reset.
    std::map<QString, bool> m_stat_armed;
    std::optional<Growth> m_growth;
    std::set<QString> m_restart_warned;
};
