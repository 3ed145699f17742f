#include "config/secretstore.h"

#include "config/laststeps.h"
#include "config/log.h"

#include <qt6keychain/keychain.h>

#include <QFile>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kService = QStringLiteral("th.selvarmouth.voice");
const QString kKeyringMarker = QStringLiteral("protected:keyring");
const QString kFileMarker = QStringLiteral("protected:file");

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
    void read(const QString& key, std::function<void(std::optional<QString>)> done) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(key);
        job->setAutoDelete(true);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
            std::optional<QString> token;
            if (job->error() == QKeychain::NoError)
                token = job->textData();
            done(token);
        });
        job->start();
    }

private:
    static void start(QKeychain::Job* job, std::function<void(bool)> done)
    {
        job->setAutoDelete(true);
        QObject::connect(job, &QKeychain::Job::finished, job,
            [job, done = std::move(done)] { done(job->error() == QKeychain::NoError); });
        job->start();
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
    if (m_keyring && (m_keyring_works || !m_jobs.empty())) {
        m_jobs.push_back({ true, token });
        m_read = token;
        m_stored = true;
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
    m_read_pending = true;
    QTimer::singleShot(m_timeout_ms, &m_context, finish);
    m_keyring->read(keyring_key(), [this, once, guard, finish](std::optional<QString> token) {
        if (!guard || !m_read_pending)
            return finish();
        m_read_pending = false;
        m_read = std::move(token);
        const bool late = !*once;
        finish();
        if (late && m_read) {
            log_line(
                QStringLiteral("settings: the keyring answered after the start went on; its token is used"));
            if (late_token)
                late_token(*m_read);
        }
    });
}

std::optional<QString> DesktopSecretStore::unread_marker() const
{
    return m_read_pending ? std::optional<QString>(kKeyringMarker) : std::nullopt;
}

void DesktopSecretStore::erase()
{
    QFile::remove(file_path());
    m_read.reset();
    m_read_pending = false;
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
    QTimer::singleShot(m_timeout_ms, &m_context, [answer] { answer(false); });
    const Job& job = m_jobs.front();
    if (job.write)
        m_keyring->write(keyring_key(), job.token, answer);
    else
        m_keyring->remove(keyring_key(), answer);
}

void DesktopSecretStore::job_done(quint64 no, bool ok)
{
    // The time-out and the late answer of the same job: the first one counts.
    if (!m_running || no != m_job_no)
        return;
    m_running = false;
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
    } else if (job.write && ok) {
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
        struct stat st = {};
        const bool link = ::lstat(tmp.constData(), &st) == 0 && S_ISLNK(st.st_mode);
        if (link)
            log_line(QStringLiteral(
                "settings: session-token.tmp was a link; it is removed and nothing is written through it"));
        if (::unlink(tmp.constData()) == 0)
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
