#include "config/prefs.h"

#include "config/log.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <mutex>

using P = Prefs;

namespace {

// One write at a time, in the order of the saves: a write takes the newest
// waiting bytes when it starts.
std::mutex g_write_mutex;
std::mutex g_waiting_mutex;
struct WaitingPrefs
{
    QString path; // taken when saved: the folder may change before the write
    QByteArray bytes;
};
std::optional<WaitingPrefs> g_waiting;

QThreadPool& prefs_writer()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setObjectName(QStringLiteral("morkalin-prefs"));
        qAddPostRoutine(ui_prefs_wait_written);
        return p;
    }();
    return *pool;
}

QString report(const QString& error)
{
    // These saves follow the player's clicks and show nothing; the log keeps
    // the reason the choice did not last.
    if (!error.isEmpty())
        log_line(QStringLiteral("prefs: ui-prefs.json could not be saved: ") + error);
    return error;
}

void write_waiting()
{
    std::lock_guard write(g_write_mutex);
    std::optional<WaitingPrefs> prefs;
    {
        std::lock_guard lock(g_waiting_mutex);
        prefs = std::exchange(g_waiting, std::nullopt);
    }
    if (prefs)
        report(write_file_atomic(prefs->path, prefs->bytes, kConfigFilePermissions));
}

} // namespace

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

std::optional<Prefs> parse_prefs_json(const QByteArray& text, QStringList* unreadable)
{
    const auto doc = recordio::parse_strict(text, true);
    if (!doc)
        return std::nullopt;
    Prefs p;
    if (!recordio::read_record<Prefs>(*doc, prefs_fields(), p, unreadable))
        return std::nullopt;
    return p;
}

QByteArray prefs_to_json(const Prefs& p)
{
    return recordio::dump_pretty(recordio::write_record<Prefs>(p, prefs_fields()));
}

Prefs load_ui_prefs(FileDamage* damage)
{
    const QString name = QStringLiteral("ui-prefs.json");
    const ConfigFileText text = config_file_read(name);
    if (!text.bytes && !text.damaged)
        return {};
    QStringList unreadable;
    std::optional<Prefs> p = text.bytes ? parse_prefs_json(*text.bytes, &unreadable) : std::nullopt;
    if (p && unreadable.isEmpty())
        return *p;
    config_file_keep_damaged(name, QStringLiteral("prefs"), unreadable);
    if (damage)
        *damage = p ? FileDamage::Values : FileDamage::Whole;
    // What is used stands in its place: the damage is told once.
    save_ui_prefs(p.value_or(Prefs {}));
    return p.value_or(Prefs {});
}

QString save_ui_prefs(const Prefs& p)
{
    std::lock_guard write(g_write_mutex);
    {
        std::lock_guard lock(g_waiting_mutex);
        g_waiting.reset(); // older than these
    }
    return report(config_file_write(QStringLiteral("ui-prefs.json"), prefs_to_json(p)));
}

void save_ui_prefs_soon(const Prefs& p)
{
    config_dir_create();
    WaitingPrefs prefs { config_path(QStringLiteral("ui-prefs.json")), prefs_to_json(p) };
    bool start = false;
    {
        std::lock_guard lock(g_waiting_mutex);
        start = !g_waiting;
        g_waiting = std::move(prefs);
    }
    if (start)
        prefs_writer().start(write_waiting);
}

void ui_prefs_wait_written()
{
    prefs_writer().waitForDone();
}
