#include "overlay/killfeed.h"

#include <QMetaProperty>

#include <algorithm>

namespace map {

namespace {

QString member_text(const net::Json& obj, const char* key)
{
    const net::Json& v = net::json_member(obj, key);
    // The texts of an entry are names, of players and of species.
    return v.is_string() || v.is_number() ? net::name_bounded(net::json_value_text(v)) : QString();
}

} // namespace

bool KillfeedSeen::contains(const QString& id) const
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void KillfeedSeen::add(const QString& id)
{
    ids.push_back(id);
    while (int(ids.size()) > kKillfeedSeenMax)
        ids.pop_front();
}

std::optional<QVariantMap> killfeed_entry_from_message(
    const net::Json& message, const std::optional<QString>& viewer, KillfeedSeen& seen)
{
    if (!viewer || !message.is_object())
        return std::nullopt;
    const QString id = member_text(message, "id");
    if (id.isEmpty() || seen.contains(id))
        return std::nullopt;
    const net::Json& victim = net::json_member(message, "victim");
    if (!victim.is_object() || member_text(victim, "name").isEmpty())
        return std::nullopt;
    seen.add(id);
    const net::Json& killer = net::json_member(message, "killer");
    const net::Json& cause = net::json_member(message, "cause");
    KillFeedRow row;
    row.id = id;
    row.killer_name = member_text(killer, "name");
    row.killer_species = member_text(killer, "species");
    row.killer_species_key = row.killer_species.toLower();
    row.victim_name = member_text(victim, "name");
    row.victim_species = member_text(victim, "species");
    row.victim_species_key = row.victim_species.toLower();
    row.has_killer
        = cause.is_string() && cause.get_ref<const std::string&>() == "player" && !killer.is_null();
    QVariantMap record;
    const QMetaObject& meta = KillFeedRow::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        record.insert(QString::fromLatin1(meta.property(i).name()), meta.property(i).readOnGadget(&row));
    return record;
}

KillFeedRow killfeed_row_from_record(const QVariantMap& record)
{
    KillFeedRow row;
    const QMetaObject& meta = KillFeedRow::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        const auto it = record.constFind(QString::fromLatin1(p.name()));
        if (it != record.constEnd())
            p.writeOnGadget(&row, *it);
    }
    return row;
}

net::Json killfeed_sample_entry(
    const QString& id, const QString& cause, const net::Json& killer, const net::Json& victim)
{
    return net::Json { { "id", id.toStdString() }, { "cause", cause.toStdString() }, { "killer", killer },
        { "victim", victim } };
}

} // namespace map
