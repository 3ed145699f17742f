// The kill feed: turning a "killfeed" message into an entry (checked, repeats
// dropped by the last 128 ids) and the rows of the kill-feed window.
#pragma once

#include "bridge/rows.h"
#include "net/json.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <deque>
#include <optional>

namespace map {

inline constexpr int kKillfeedVisibleMax = 4;
inline constexpr int kKillfeedSeenMax = 128;

struct KillfeedSeen
{
    std::deque<QString> ids;
    bool contains(const QString& id) const;
    void add(const QString& id);
};

// The entry's record (the fields of KillFeedRow), or none when the message is
// dropped; an accepted id joins `seen`.
std::optional<QVariantMap> killfeed_entry_from_message(
    const net::Json& message, const std::optional<QString>& viewer, KillfeedSeen& seen);
KillFeedRow killfeed_row_from_record(const QVariantMap& record);
net::Json killfeed_sample_entry(
    const QString& id, const QString& cause, const net::Json& killer, const net::Json& victim);

} // namespace map
