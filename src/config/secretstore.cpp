#include "config/secretstore.h"

#include "config/laststeps.h"
#include "config/log.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kService = QStringLiteral("th.selvarmouth.voice");
const QString kKeyringMarker = QStringLiteral("protected:keyring");
const QString kFileMarker = QStringLiteral("protected:file");

// QtKeychain picks its backend once per process, at its first job, and
// takes a wallet that does not answer one 500 ms call for absent for the
// whole run: the first job never reached a wallet that was still starting
// (D-Bus activation at log-in) or asking for its password. So the first job
// waits, off the UI thread's hands, until the desktop's wallet has answered
// once or kWalletWaitMs passed; later jobs go at once. Where no wallet is on
// the bus and none can be started, no job is given to QtKeychain at all: it
// would only fail, after loading the desktop's secret library and the worker
// threads that library starts for the rest of the run.
constexpr int kWalletWaitMs = 25000;

class WalletWake
{
public:
    // `job` learns whether a wallet is there to ask.
    void when_ready(std::function<void(bool)> job)
    {
        if (m_ready)
            return job(m_wallet);
        m_waiting.push_back(std::move(job));
        if (m_waiting.size() > 1)
            return;
        m_since.start();
        m_targets = targets();
        ask_next();
    }

private:
    struct Target
    {
        QString service, path, interface, method;
    };

    // The wallet QtKeychain asks on this desktop: KWallet on KDE's,
    // otherwise the Secret Service, then KWallet.
    static std::vector<Target> targets()
    {
        const Target secrets { QStringLiteral("org.freedesktop.secrets"),
            QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.DBus.Peer"),
            QStringLiteral("Ping") };
        auto kwallet = [](const char* daemon) {
            const QString name = QString::fromLatin1(daemon);
            return Target { QStringLiteral("org.kde.") + name, QStringLiteral("/modules/") + name,
                QStringLiteral("org.kde.KWallet"), QStringLiteral("networkWallet") };
        };
        const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
        if (desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive))
            return { kwallet(qEnvironmentVariable("KDE_SESSION_VERSION") == QLatin1String("6")
                    ? "kwalletd6"
                    : "kwalletd5") };
        return { secrets, kwallet("kwalletd5") };
    }

    void ask_next()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const int left = kWalletWaitMs - int(m_since.elapsed());
        if (m_targets.empty() || !bus.isConnected())
            return ready(QStringLiteral("no wallet on the bus"), false);
        if (left <= 0)
            return ready(QStringLiteral("no wallet answered"), true);
        const Target target = m_targets.front();
        m_targets.erase(m_targets.begin());
        const QDBusMessage call
            = QDBusMessage::createMethodCall(target.service, target.path, target.interface, target.method);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, left));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, watcher, target] {
            watcher->deleteLater();
            const QDBusError error = watcher->error();
            // Nobody there and nothing to start: the next wallet, if any.
            if (error.type() == QDBusError::ServiceUnknown)
                return ask_next();
            ready(error.isValid() ? QStringLiteral("%1 answered %2").arg(target.service, error.name())
                                  : QStringLiteral("%1 answered").arg(target.service),
                true);
        });
    }

    void ready(const QString& how, bool wallet)
    {
        m_ready = true;
        m_wallet = wallet;
        if (m_since.elapsed() >= 500)
            log_line(QStringLiteral("settings: the keyring waited %1 ms for the wallet (%2)")
                         .arg(m_since.elapsed())
                         .arg(how));
        for (auto& job : std::exchange(m_waiting, {}))
            job(wallet);
    }

    bool m_ready = false;
    bool m_wallet = false;
    std::vector<std::function<void(bool)>> m_waiting;
    std::vector<Target> m_targets;
    QElapsedTimer m_since;
};

// Starts the job once the wallet is up; with no wallet there, `no_wallet`
// answers in its place and the job is let go unstarted.
void when_wallet_ready(QKeychain::Job* job, std::function<void()> no_wallet)
{
    static WalletWake wake;
    wake.when_ready([guard = QPointer<QKeychain::Job>(job), no_wallet = std::move(no_wallet)](bool wallet) {
        if (!guard)
            return;
        if (wallet)
            return guard->start();
        guard->deleteLater();
        // Later, as a job's answer comes, also when the wallet was looked for before.
        QMetaObject::invokeMethod(QCoreApplication::instance(), no_wallet, Qt::QueuedConnection);
    });
}

class QtKeychainKeyring final : public Keyring
{
public:
    void write(const QString& key, const QString& token, std::function<void(bool)> done) override
    {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(key);
        job->setTextData(token);
        start(job, std::move(done));
    }
    void remove(const QString& key, std::function<void(bool)> done) override
    {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(key);
        start(job, std::move(done));
    }
    void read(const QString& key, std::function<void(KeyringAnswer)> done) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(key);
        job->setAutoDelete(true);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, done] {
            KeyringAnswer answer;
            if (job->error() == QKeychain::NoError)
                answer.token = job->textData();
            else if (job->error() != QKeychain::EntryNotFound) {
                answer.answered = false;
                log_line(QStringLiteral("settings: the keyring's read failed: ") + job->errorString());
            }
            done(answer);
        });
        when_wallet_ready(job, [done] {
            log_line(QStringLiteral("settings: no keyring on this desktop answers"));
            KeyringAnswer none;
            none.answered = false;
            done(none);
        });
    }

private:
    static void start(QKeychain::Job* job, std::function<void(bool)> done)
    {
        job->setAutoDelete(true);
        QObject::connect(
            job, &QKeychain::Job::finished, job, [job, done] { done(job->error() == QKeychain::NoError); });
        when_wallet_ready(job, [done] { done(false); });
    }
};
} // namespace

std::unique_ptr<Keyring> desktop_keyring()
{
    return std::make_unique<QtKeychainKeyring>();
}

DesktopSecretStore::DesktopSecretStore(int timeout_ms, bool use_keyring)
    : DesktopSecretStore(use_keyring ? desktop_keyring() : nullptr, timeout_ms)
{
}

DesktopSecretStore::DesktopSecretStore(std::unique_ptr<Keyring> keyring, int timeout_ms)
    : m_keyring(std::move(keyring))
    , m_timeout_ms(timeout_ms)
{
}

DesktopSecretStore::~DesktopSecretStore()
{
    // The marker already names the keyring; the start-up read finds the
    // file when the keyring has nothing.
    if (!m_jobs.empty() && m_jobs.back().write)
        file_write(m_jobs.back().token);
    last_step_drop(LastStep::PendingToken);
}

void DesktopSecretStore::prepare_last_step()
{
    // As the orderly end does: the newest token still on its way to the
    // keyring goes to the file, which the next start reads first.
    if (!m_jobs.empty() && m_jobs.back().write)
        last_step_write(LastStep::PendingToken, file_path(), m_jobs.back().token.toUtf8());
    else
        last_step_drop(LastStep::PendingToken);
}

QString DesktopSecretStore::keyring_key()
{
    const QString tag = config_folder_tag();
    return tag.isEmpty() ? QStringLiteral("session-token") : QStringLiteral("session-token-") + tag;
}

QString DesktopSecretStore::file_path()
{
    return config_path(QStringLiteral("session-token"));
}

std::optional<QString> DesktopSecretStore::store(const QString& token)
{
    // Behind queued jobs even when the keyring failed: the order of tokens holds.
    // A newer token than the one the keyring is still being asked for.
    m_read_pending = false;
    m_read_failed = false;
    m_late_write = 0;
    if (m_keyring && (m_keyring_works || !m_jobs.empty())) {
        m_jobs.push_back({ true, token });
        m_read = token;
        m_stored = true;
        // Until the keyring answers again, the token rests in the file too.
        if (m_keyring_late)
            file_write(token);
        prepare_last_step();
        run_next();
        return kKeyringMarker;
    }
    if (file_write(token))
        return kFileMarker;
    return std::nullopt;
}

std::optional<QString> DesktopSecretStore::fetch(const QString& marker)
{
    if (marker == kKeyringMarker) {
        if (m_read && m_stored)
            return m_read;
        // A keyring job that did not answer before the last end left it
        // here, newer than the keyring's own.
        if (auto token = file_read()) {
            m_read_pending = false;
            return token;
        }
        return m_read;
    }
    if (marker == kFileMarker)
        return file_read();
    return std::nullopt;
}

void DesktopSecretStore::read_ahead(const QString& marker, std::function<void()> ready)
{
    if (marker != kKeyringMarker || !m_keyring) {
        ready();
        return;
    }
    // The answer and the time-out: the first one lets the start-up go on.
    auto once = std::make_shared<std::function<void()>>(std::move(ready));
    QPointer<QObject> guard(&m_context);
    auto finish = [once, guard] {
        if (guard && *once)
            std::exchange(*once, nullptr)();
    };
    QTimer::singleShot(m_timeout_ms, &m_context, finish);
    ask_keyring([once, finish] {
        const bool late = !*once;
        finish();
        return late;
    });
}

void DesktopSecretStore::ask_keyring(std::function<bool()> answered)
{
    m_read_pending = true;
    m_read_failed = false;
    const QPointer<QObject> guard(&m_context);
    m_keyring->read(keyring_key(), [this, guard, answered](KeyringAnswer answer) {
        if (!guard)
            return;
        // A token stored or erased meanwhile is newer than this answer.
        if (!m_read_pending) {
            answered();
            return;
        }
        m_read_pending = false;
        if (!answer.answered) {
            // Nothing known: the marker stays and the token is asked for again.
            m_read_failed = true;
            log_line(QStringLiteral("settings: the keyring did not give the token; it is asked again later"));
            answered();
            return;
        }
        m_read = std::move(answer.token);
        const bool late = answered();
        if (late && m_read) {
            log_line(
                QStringLiteral("settings: the keyring answered after the start went on; its token is used"));
            if (late_token)
                late_token(*m_read);
        }
    });
}

void DesktopSecretStore::read_again()
{
    if (!m_read_failed || m_read_pending || !m_keyring)
        return;
    ask_keyring([] { return true; });
}

std::optional<QString> DesktopSecretStore::unread_marker() const
{
    return m_read_pending || m_read_failed ? std::optional<QString>(kKeyringMarker) : std::nullopt;
}

void DesktopSecretStore::erase()
{
    QFile::remove(file_path());
    m_read.reset();
    m_read_pending = false;
    m_read_failed = false;
    m_late_write = 0;
    if (!m_keyring)
        return;
    m_jobs.push_back({ false, {} });
    prepare_last_step();
    run_next();
}

void DesktopSecretStore::run_next()
{
    if (m_running || m_jobs.empty())
        return;
    m_running = true;
    const quint64 no = ++m_job_no;
    auto answer = [this, no, guard = QPointer<QObject>(&m_context)](bool ok) {
        if (guard)
            job_done(no, ok);
    };
    QTimer::singleShot(m_timeout_ms, &m_context, [this, no] { job_late(no); });
    const Job& job = m_jobs.front();
    if (job.write)
        m_keyring->write(keyring_key(), job.token, answer);
    else
        m_keyring->remove(keyring_key(), answer);
}

void DesktopSecretStore::job_late(quint64 no)
{
    if (!m_running || no != m_job_no)
        return;
    // The queue goes on; the answer still counts when it comes (a wallet
    // that starts, or asks for its password, may take many seconds).
    m_running = false;
    const Job job = m_jobs.front();
    m_jobs.pop_front();
    if (job.write) {
        m_keyring_late = true;
        // A later job replaces this one's token, so only the newest reaches the file.
        if (m_jobs.empty()) {
            m_late_write = no;
            log_line(QStringLiteral(
                "settings: the keyring has not answered; the token rests in the private file until it does"));
            if (!file_write(job.token))
                log_line(QStringLiteral("settings: the token could not be stored"));
        }
    }
    prepare_last_step();
    run_next();
}

void DesktopSecretStore::job_done(quint64 no, bool ok)
{
    if (!m_running || no != m_job_no) {
        // The late answer of the newest token's write (nothing stored or
        // erased after it) counts; an older job's, answered, changes nothing.
        if (no != m_late_write)
            return;
        m_late_write = 0;
        m_keyring_late = false;
        if (ok) {
            log_line(
                QStringLiteral("settings: the keyring took the token late; the private file is removed"));
            QFile::remove(file_path());
        } else {
            m_keyring_works = false;
        }
        return;
    }
    m_running = false;
    m_keyring_late = false;
    const Job job = m_jobs.front();
    m_jobs.pop_front();
    if (job.write && !ok)
        m_keyring_works = false;
    // A later job replaces this one's token, so only the newest reaches the file.
    if (job.write && !ok && m_jobs.empty()) {
        log_line(
            QStringLiteral("settings: the keyring did not take the token; it rests in the private file"));
        if (!file_write(job.token))
            log_line(QStringLiteral("settings: the token could not be stored"));
    } else if (job.write && ok && m_jobs.empty()) {
        QFile::remove(file_path());
    }
    prepare_last_step();
    run_next();
}

namespace {
// Makes the temporary file itself, 0600 from the first byte on: an open of
// something already there (a link planted in its place) is refused.
int create_private(const QByteArray& path)
{
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
} // namespace

bool DesktopSecretStore::file_write(const QString& token)
{
    config_dir_create();
    const QByteArray path = QFile::encodeName(file_path());
    const QByteArray tmp = path + ".tmp";
    int fd = create_private(tmp);
    if (fd < 0 && errno == EEXIST) {
        // Left by a write that never ended, or put there by someone: only the
        // name goes (a link, not what it points to), and the file is made anew.
        const bool link = remove_planted_link(tmp);
        if (link)
            log_line(QStringLiteral(
                "settings: session-token.tmp was a link; it is removed and nothing is written through it"));
        if (link || ::unlink(tmp.constData()) == 0)
            fd = create_private(tmp);
    }
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const QByteArray bytes = token.toUtf8();
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.constData(), path.constData()) != 0) {
        ::unlink(tmp.constData());
        return false;
    }
    return true;
}

std::optional<QString> DesktopSecretStore::file_read()
{
    const QString name = QStringLiteral("session-token");
    const ConfigFileText text = file_read_bounded(file_path(), kTokenFileLimit);
    std::optional<QString> token;
    if (text.bytes) {
        token = QString::fromUtf8(*text.bytes);
        // A token is plain text: bytes that are not UTF-8 were never one.
        if (token->toUtf8() != *text.bytes)
            token.reset();
    }
    if (!token && (text.bytes || text.damaged)) {
        config_file_keep_damaged(name, QStringLiteral("settings"));
        m_file_damaged = true;
    }
    return token;
}
