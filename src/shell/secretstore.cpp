/*
 * Keeps a token in the desktop keyring or in a file and answers with a marker, so that fetch()
 * asks the place that took it. store() tries the keyring first, while erase() needs no marker: it
 * removes the file and, where the keyring is enabled, its entry. Keyring calls block in run_job(),
 * whose nested event loop lets other events be handled meanwhile.
 */
#include "shell/secretstore.h"

#include "shell/log.h"
#include "shell/singleinstance.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kService = QStringLiteral("th.selvarmouth.voice");
const QString kKeyringMarker = QStringLiteral("protected:keyring");
const QString kFileMarker = QStringLiteral("protected:file");

// QtKeychain jobs are asynchronous; the settings code is not, so wait for the
// job with a time limit. A job that outlives the wait deletes itself later.
bool run_job(QKeychain::Job* job, int timeout_ms)
{
    // Off because error() is still read after the job has finished.
    job->setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    // The loop is the receiver here and the context above, so a late timer or job cannot reach the
    // locals of a call that has returned.
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    job->start();
    // A job that finishes inside start() has already called quit(), which does nothing to a loop
    // not yet running; exec() would then wait out the whole limit.
    if (!done)
        loop.exec();
    const bool ok = done && job->error() == QKeychain::NoError;
    if (done)
        delete job;
    else
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    return ok;
}
} // namespace

DesktopSecretStore::DesktopSecretStore(int timeout_ms, bool use_keyring)
    : m_timeout_ms(timeout_ms)
    , m_use_keyring(use_keyring)
{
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
    if (m_use_keyring && keyring_write(token)) {
        // Removes the file copy an earlier fallback may have left.
        QFile::remove(file_path());
        return kKeyringMarker;
    }
    if (file_write(token))
        return kFileMarker;
    return std::nullopt;
}

std::optional<QString> DesktopSecretStore::fetch(const QString& marker)
{
    // With the keyring switched off this gives nothing; the file is not tried instead.
    if (marker == kKeyringMarker)
        return m_use_keyring ? keyring_read() : std::nullopt;
    if (marker == kFileMarker)
        return file_read();
    return std::nullopt;
}

void DesktopSecretStore::erase()
{
    if (m_use_keyring)
        keyring_delete();
    QFile::remove(file_path());
}

bool DesktopSecretStore::keyring_write(const QString& token)
{
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(keyring_key());
    job->setTextData(token);
    return run_job(job, m_timeout_ms);
}

std::optional<QString> DesktopSecretStore::keyring_read()
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(keyring_key());
    job->setAutoDelete(false);
    auto text = std::make_shared<QString>();
    // Connected before run_job() adds its own handler, so the text is copied first. Sharing it
    // keeps the target alive for a job that finishes after the limit.
    QObject::connect(job, &QKeychain::Job::finished, job, [text, job] { *text = job->textData(); });
    // run_job deletes a finished job; the value was copied out above.
    if (!run_job(job, m_timeout_ms))
        return std::nullopt;
    return *text;
}

void DesktopSecretStore::keyring_delete()
{
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(keyring_key());
    run_job(job, m_timeout_ms);
}

bool DesktopSecretStore::file_write(const QString& token)
{
    config_dir_create();
    const QByteArray path = QFile::encodeName(file_path());
    const QByteArray tmp = path + ".tmp";
    // Created 0600 from the first byte on: never readable by anyone else.
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const QByteArray bytes = token.toUtf8();
    // A short write counts as failure, and fsync puts the content on disk before the rename gives
    // it the real name.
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
    QFile file(file_path());
    // A missing file gives nothing, an empty one an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}
