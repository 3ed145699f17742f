#include "shell/prefs.h"

#include "shell/log.h"

#include <QFile>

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
    const QString path = config_path(QStringLiteral("ui-prefs.json"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    file.close();
    if (auto p = parse_prefs_json(text))
        return *p;
    QFile::remove(path + QStringLiteral(".bad"));
    QFile::copy(path, path + QStringLiteral(".bad"));
    log_line(QStringLiteral("prefs: ui-prefs.json could not be read, kept as ui-prefs.json.bad"));
    return {};
}

QString save_ui_prefs(const Prefs& p)
{
    config_dir_create();
    return write_file_atomic(config_path(QStringLiteral("ui-prefs.json")), prefs_to_json(p));
}
