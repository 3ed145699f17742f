/*
 * Reads and writes the UI preferences as ui-prefs.json. One field table serves both directions, so
 * a key is read and written under the same name. Loading falls back to a default Prefs; saving
 * returns the error text, empty on success.
 */
#include "shell/prefs.h"

#include "shell/log.h"

using P = Prefs;

const std::array<RecordField<Prefs>, 7>& prefs_fields()
{
    static const std::array<RecordField<Prefs>, 7> table { {
        { "notify", &P::notify },
        { "pttMode", &P::pttMode },
        { "masterVol", &P::masterVol },
        { "micId", &P::micId },
        { "mapLayers", &P::mapLayers },
        { "seenRequests", &P::seenRequests },
        { "bagTab", &P::bagTab },
    } };
    return table;
}

std::optional<Prefs> parse_prefs_json(const QByteArray& text)
{
    const auto doc = recordio::parse_strict(text, true);
    if (!doc)
        return std::nullopt;
    Prefs p;
    // A refused record drops p entirely, so half-read preferences do not reach the caller.
    if (!recordio::read_record<Prefs>(*doc, prefs_fields(), p))
        return std::nullopt;
    return p;
}

QByteArray prefs_to_json(const Prefs& p)
{
    return recordio::dump_pretty(recordio::write_record<Prefs>(p, prefs_fields()));
}

Prefs load_ui_prefs()
{
    const QString name = QStringLiteral("ui-prefs.json");
    const ConfigFileText text = config_file_read(name);
    // Neither bytes nor damage: there is nothing to keep, so the defaults are enough.
    if (!text.bytes && !text.damaged)
        return {};
    if (text.bytes)
        if (auto p = parse_prefs_json(*text.bytes))
            return *p;
    // Reached for a damaged read as well as for text the parser refuses.
    config_file_keep_damaged(name, QStringLiteral("prefs"));
    return {};
}

QString save_ui_prefs(const Prefs& p)
{
    const QString error = config_file_write(QStringLiteral("ui-prefs.json"), prefs_to_json(p));
    // These saves follow the player's clicks and show nothing; the log keeps
    // the reason the choice did not last.
    if (!error.isEmpty())
        log_line(QStringLiteral("prefs: ui-prefs.json could not be saved: ") + error);
    return error;
}
