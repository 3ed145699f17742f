#include "config/log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {
std::mutex g_log_mutex;
std::atomic<bool> g_log_failed { false };
}

QString config_dir()
{
    if (qEnvironmentVariableIsSet("MORKALIN_CONFIG_DIR")) {
        const QString dir = qEnvironmentVariable("MORKALIN_CONFIG_DIR");
        return dir.isEmpty() ? QDir::currentPath() : dir;
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QStringLiteral(".");
    return QDir(base).filePath(QLatin1String(kAppId));
}

QString config_folder_tag()
{
    if (!qEnvironmentVariableIsSet("MORKALIN_CONFIG_DIR"))
        return {};
    const QByteArray folder = QFileInfo(config_dir()).absoluteFilePath().toUtf8();
    return QStringLiteral("Test-")
        + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(10));
}

QString config_path(const QString& file_name)
{
    return QDir(config_dir()).filePath(file_name);
}

namespace {

// What the owner may do with a file, as it is; the others' bits taken away.
constexpr QFile::Permissions kOwnerMay = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The folder holds the session token's fallback file and the log: only its
// user may enter it or read what is inside, whatever the umask says. What its
// user may do stays as it is: a folder or file made read-only stays so.
void keep_private(const QString& path)
{
    const QFile::Permissions now = QFile::permissions(path);
    if (now & kOthersMayTouch)
        QFile::setPermissions(path, now & kOwnerMay);
}

void keep_private_with_files(const QString& dir)
{
    keep_private(dir);
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : files)
        keep_private(f.absoluteFilePath());
}

} // namespace

void config_dir_create()
{
    const QString dir = config_dir();
    QDir().mkpath(dir);
    // The working directory (an empty MORKALIN_CONFIG_DIR) is not ours to close.
    static std::mutex mutex;
    static QString tightened;
    std::lock_guard lock(mutex);
    if (dir != tightened
        && !(qEnvironmentVariableIsSet("MORKALIN_CONFIG_DIR")
            && qEnvironmentVariable("MORKALIN_CONFIG_DIR").isEmpty())) {
        keep_private_with_files(dir);
        tightened = dir;
    }
}

QString config_file_write(const QString& file_name, const QByteArray& bytes)
{
    config_dir_create();
    return write_file_atomic(config_path(file_name), bytes, kConfigFilePermissions);
}

ConfigFileText config_file_read(const QString& file_name)
{
    const QString path = config_path(file_name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (!info.isFile() || info.size() > kConfigFileLimit || !file.open(QIODevice::ReadOnly))
        return { std::nullopt, true };
    // The size is read again: the file may have grown since it was measured.
    QByteArray bytes = file.read(kConfigFileLimit + 1);
    if (bytes.size() > kConfigFileLimit || file.error() != QFileDevice::NoError)
        return { std::nullopt, true };
    return { std::move(bytes), false };
}

void config_file_keep_damaged(const QString& file_name, const QString& tag)
{
    const QString path = config_path(file_name);
    const QString bad = path + QStringLiteral(".bad");
    if (QFileInfo(bad).isDir() && !QFileInfo(bad).isSymLink())
        QDir(bad).removeRecursively();
    else
        QFile::remove(bad);
    // A copy keeps the damaged file where it is until a save replaces it; a
    // folder in its place has to move, or no save could write the file.
    if (QFileInfo(path).isFile())
        QFile::copy(path, bad);
    else
        QFile::rename(path, bad);
    log_line(QStringLiteral("%1: %2 could not be read, kept as %2.bad").arg(tag, file_name));
}

void log_line(const QString& message)
{
    const QByteArray line
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toUtf8()
        + message.toUtf8() + '\n';
    std::lock_guard lock(g_log_mutex);
    QFile file(config_path(QStringLiteral("native.log")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, kConfigFilePermissions)
        && file.write(line) == line.size())
        return;
    // The log cannot tell of its own failure: the terminal hears it, once.
    if (!g_log_failed.exchange(true))
        std::fprintf(stderr, "morkalin-voice: %s cannot be written (%s); its lines are lost\n",
            qPrintable(file.fileName()), qPrintable(file.errorString()));
}

bool log_write_failed()
{
    return g_log_failed;
}

namespace {
QtMessageHandler g_previous_handler = nullptr;

void module_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && context.category && qstrncmp(context.category, "morkalin.", 9) == 0)
        log_line(message);
    if (g_previous_handler)
        g_previous_handler(type, context, message);
}
} // namespace

void log_capture_module_messages()
{
    static const bool installed = [] {
        g_previous_handler = qInstallMessageHandler(module_message_handler);
        return true;
    }();
    Q_UNUSED(installed);
}

QByteArray trim_log_bytes(const QByteArray& log)
{
    if (log.size() <= kLogTrimAbove)
        return log;
    QByteArray tail = log.right(kLogKeep);
    // Cut at a line start so the kept log opens with a whole, dated line.
    if (log.at(log.size() - kLogKeep - 1) != '\n') {
        const qsizetype nl = tail.indexOf('\n');
        tail = nl < 0 ? QByteArray() : tail.mid(nl + 1);
    }
    return tail;
}

void trim_native_log()
{
    const QString path = config_path(QStringLiteral("native.log"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray all = file.readAll();
    file.close();
    if (all.size() <= kLogTrimAbove)
        return;
    config_file_write(QStringLiteral("native.log"), trim_log_bytes(all));
}

QString write_file_atomic(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows at once: a
    // buffered one is flushed at commit, which takes a short write without
    // an error code for success and would put a cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Set on the new file before a byte is in it; the rename keeps them.
    if (permissions)
        file.setPermissions(permissions);
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        // A short write carries no error of its own: the disk is full.
        const QString error = written < 0 ? file.errorString() : QString::fromUtf8(kTextDiskFull);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
