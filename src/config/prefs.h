// ui-prefs.json: the player's UI preferences, read leniently (object or array
// form) but strictly typed, written atomically in a fixed key order.
#pragma once

#include "config/recordio.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct Prefs
{
    QMap<QString, bool> notify;
    bool pttMode = true;
    float masterVol = 100.0f;
    QString micId = QStringLiteral("default");
    QMap<QString, bool> mapLayers;
    QStringList seenRequests;
    qint32 bagTab = 0;

    bool operator==(const Prefs&) const = default;
    // A category missing from the map counts as on.
    bool notify_on(const QString& key) const { return notify.value(key, true); }
};

const std::array<RecordField<Prefs>, 7>& prefs_fields();
// Nothing: the file is invalid. A value whose text is not UTF-8 keeps its
// default, and its key is added to `unreadable`.
std::optional<Prefs> parse_prefs_json(const QByteArray& text, QStringList* unreadable = nullptr);
QByteArray prefs_to_json(const Prefs& p);

// Defaults when the file is missing or invalid; an invalid file, or one
// that holds values that are not UTF-8 text, is moved to ui-prefs.json.bad
// and what is used written in its place, and `damage` says so.
Prefs load_ui_prefs(FileDamage* damage = nullptr);
// Returns an error text, empty on success.
QString save_ui_prefs(const Prefs& p);
// save_ui_prefs without waiting for the disk: the file is written on a thread
// of its own, as a sync to disk may take half a second on a busy machine. A
// newer save replaces one not yet written, a save_ui_prefs after it wins, and
// a failure goes to the log. For the saves that follow the live session, not
// a click (friend news each second of a flood).
void save_ui_prefs_soon(const Prefs& p);
// Returns once every save_ui_prefs_soon made so far is on disk.
void ui_prefs_wait_written();
