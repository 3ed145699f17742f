#include "config/log.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<QString> env_unicode(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    const QByteArray raw = qgetenv(name);
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(raw);
    if (decode.hasError())
        return std::nullopt;
    return text;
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

namespace {

// A descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd)
        : m_fd(fd)
    {
    }
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opens path (links followed) with `flags` and keeps it open only when it is
// a regular file. O_NONBLOCK makes the open itself never wait: a FIFO opens
// at once for reading (and is then refused) or refuses a writer with no
// reader. Unless open, `missing` tells whether nothing at all stands there
// and `error` says why.
Fd open_regular(const QString& path, int flags, bool* missing = nullptr, QString* error = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        const int err = errno;
        struct stat st = {};
        if (missing)
            *missing = (err == ENOENT || err == ENOTDIR) && ::lstat(name.constData(), &st) != 0;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(err));
        return Fd(-1);
    }
    Fd file(fd);
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error)
            *error = QStringLiteral("not a regular file");
        return Fd(-1);
    }
    // Reads and writes of the regular file block as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

qint64 file_size(const Fd& fd)
{
    struct stat st = {};
    return ::fstat(fd.get(), &st) == 0 ? qint64(st.st_size) : -1;
}

// Up to `count` bytes from `offset` on; none on a read error.
std::optional<QByteArray> read_at(const Fd& fd, qint64 offset, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd.get(), bytes.data() + got, size_t(count - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

bool write_all(const Fd& fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

ConfigFileText file_read_bounded(const QString& path, qint64 limit)
{
    bool missing = false;
    const Fd file = open_regular(path, O_RDONLY, &missing);
    if (!file.ok())
        return { std::nullopt, !missing };
    const qint64 size = file_size(file);
    if (size < 0 || size > limit)
        return { std::nullopt, true };
    // One byte more than measured tells whether it has grown since.
    std::optional<QByteArray> bytes = read_at(file, 0, size + 1);
    if (bytes && bytes->size() > size) {
        const std::optional<QByteArray> more = read_at(file, bytes->size(), limit + 1 - bytes->size());
        bytes = more ? std::optional(*bytes + *more) : std::nullopt;
    }
    if (!bytes || bytes->size() > limit)
        return { std::nullopt, true };
    return { std::move(bytes), false };
}

ConfigFileText config_file_read(const QString& file_name)
{
    return file_read_bounded(config_path(file_name), kConfigFileLimit);
}

void config_file_keep_damaged(const QString& file_name, const QString& tag, const QStringList& unreadable)
{
    const QString path = config_path(file_name);
    const QString bad = path + QStringLiteral(".bad");
    if (QFileInfo(bad).isDir() && !QFileInfo(bad).isSymLink())
        QDir(bad).removeRecursively();
    else
        QFile::remove(bad);
    // Moved, whatever stands there (a copy of 50 MB doubled it on disk, and
    // the damage was found again at every start until a save): the next read
    // finds the file the caller writes in its place, or none.
    QFile::rename(path, bad);
    const QString where = unreadable.isEmpty()
        ? QString()
        : QStringLiteral(" in %1 (not UTF-8 text, defaults used)").arg(unreadable.join(QStringLiteral(", ")));
    log_line(QStringLiteral("%1: %2 could not be read%3, kept as %2.bad").arg(tag, file_name, where));
}

bool remove_planted_link(const QByteArray& path)
{
    struct stat st = {};
    return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(path.constData()) == 0;
}

namespace {

// One message, one line: a line feed or any other control character in a
// message (texts of the service's reach the log) is written escaped, so no
// message writes lines of its own.
QString one_line(const QString& message)
{
    const auto control = [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(message.begin(), message.end(), control))
        return message;
    QString line;
    line.reserve(message.size() + 16);
    for (const QChar c : message) {
        if (!control(c))
            line += c;
        else if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            line += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            line += QLatin1String("\\t");
        else
            line += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
    }
    return line;
}

} // namespace

void log_line(const QString& message)
{
    const QByteArray stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toUtf8();
    QByteArray line = stamp + one_line(message).toUtf8() + '\n';
    std::lock_guard lock(g_log_mutex);
    const QString path = config_path(QStringLiteral("native.log"));
    QString error;
    // Never written through a link: one planted at its name goes (the link,
    // not what it points to) and the log is made anew, as the token's file is.
    const auto open
        = [&] { return open_regular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, nullptr, &error); };
    Fd file = open();
    if (!file.ok() && remove_planted_link(QFile::encodeName(path))) {
        file = open();
        line = stamp + "log: native.log was a link; it is removed and nothing is written through it\n" + line;
    }
    if (file.ok() && write_all(file, line))
        return;
    if (file.ok())
        error = QString::fromLocal8Bit(std::strerror(errno));
    // The log cannot tell of its own failure: the terminal hears it, once.
    if (!g_log_failed.exchange(true))
        std::fprintf(stderr, "morkalin-voice: %s cannot be written (%s); its lines are lost\n",
            qPrintable(path), qPrintable(error));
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
    if (log.at(log.size() - kLogKeep - 1) == '\n')
        return tail;
    // Cut at a line start, so that the kept log opens with a whole, dated
    // line; a tail without one is kept whole but for the bytes of a
    // character cut in two.
    const qsizetype nl = tail.indexOf('\n');
    if (nl >= 0 && nl + 1 < tail.size())
        return tail.mid(nl + 1);
    qsizetype start = 0;
    while (start < tail.size() && start < 3 && (uchar(tail.at(start)) & 0xC0) == 0x80)
        ++start;
    return tail.mid(start);
}

void trim_native_log()
{
    // A link in the log's place is not followed: the next line replaces it.
    const Fd file = open_regular(config_path(QStringLiteral("native.log")), O_RDONLY | O_NOFOLLOW);
    const qint64 size = file.ok() ? file_size(file) : -1;
    if (size <= kLogTrimAbove)
        return;
    // Only the tail is read: the cut needs the last kLogKeep bytes and the
    // one before them, however long the log has grown.
    const std::optional<QByteArray> tail = read_at(file, size - kLogTrimAbove - 1, kLogTrimAbove + 1);
    if (tail && tail->size() == kLogTrimAbove + 1)
        config_file_write(QStringLiteral("native.log"), trim_log_bytes(*tail));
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
