// The configuration folder and native.log: where every file of the program
// lives, one time-stamped line per call from any thread, and the trim at start.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr const char* kAppId = "th.selvarmouth.voice";

// MORKALIN_CONFIG_DIR when set (empty: the working directory), else the
// per-user configuration location joined with the application id. Computed
// afresh at every call; never created here.
QString config_dir();
QString config_path(const QString& file_name);
// "" normally; in test mode "Test-" and a short hash of the configuration
// folder, so names of one folder (its lock, its keyring entry) never meet
// those of another.
QString config_folder_tag();
// An environment variable's value when it is valid UTF-8 text (the empty
// one included); none when absent or not text.
std::optional<QString> env_unicode(const char* name);
// Creates the folder and its parents, and keeps the folder open to its user
// alone (0700, the files in it 0600); failures are ignored.
void config_dir_create();
inline constexpr QFile::Permissions kConfigFilePermissions = QFile::ReadOwner | QFile::WriteOwner;
inline constexpr QFile::Permissions kOthersMayTouch = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
// Writes a file of the configuration folder whole (write_file_atomic), 0600.
QString config_file_write(const QString& file_name, const QByteArray& bytes);

// Far above any settings or preferences file the program writes.
inline constexpr qint64 kConfigFileLimit = 4 * 1024 * 1024;

struct ConfigFileText
{
    std::optional<QByteArray> bytes; // the whole file; none when missing or damaged
    // Something is there that cannot be read as a file of at most
    // kConfigFileLimit bytes: a folder in its place, no permission, too large.
    bool damaged = false;
};
// Reads a file of the configuration folder whole (file_read_bounded with
// kConfigFileLimit).
ConfigFileText config_file_read(const QString& file_name);
// Reads the file at path whole when it is a regular file of at most `limit`
// bytes; links are followed to regular files only. Nothing waits on what
// stands there: a FIFO, a device or a folder in its place (or a link to one)
// is damage, found at once.
ConfigFileText file_read_bounded(const QString& path, qint64 limit);
// Keeps what stands at file_name as file_name.bad (moved, so that it is
// found and told once; the caller writes the defaults in its place), and logs
// "<tag>: <file> could not be read, kept as <file>.bad"; with the keys whose
// texts were not UTF-8, "... could not be read in <keys> (not UTF-8 text,
// defaults used), kept as ...".
void config_file_keep_damaged(
    const QString& file_name, const QString& tag, const QStringList& unreadable = {});

// Removes what stands at path when it is a link (the link, not what it
// points to); true when one was removed. A file of the configuration folder
// is written only under its own name: a link planted there is refused so.
bool remove_planted_link(const QByteArray& path);

// Appends "<local %Y-%m-%d %H:%M:%S> <message>\n" to native.log, the
// message's control characters escaped (\n, \r, \t, \uXXXX): one message,
// one line. Never through a link at its name (see remove_planted_link). Thread safe:
// lines written from several threads never interleave. Failures are ignored.
// The first line that cannot be written is told on stderr.
void log_line(const QString& message);
// Whether a line of this run could not be written.
bool log_write_failed();
// Modules below the shell log through their Qt categories ("morkalin.*");
// this sends their information, warnings and errors to native.log as well,
// and leaves every message on its usual way to the terminal.
void log_capture_module_messages();

inline constexpr qint64 kLogTrimAbove = 200000;
inline constexpr qint64 kLogKeep = 100000;
// Keeps at most the last 100000 bytes of a log longer than 200000 bytes,
// starting at the first whole line inside that tail.
QByteArray trim_log_bytes(const QByteArray& log);
void trim_native_log();

inline constexpr const char* kTextDiskFull = "เขียนไฟล์ได้ไม่ครบ พื้นที่ดิสก์อาจเต็ม";
// Writes a file whole through a temporary file and a rename, so a crash or a
// full disk never leaves a half-written file. Returns an error text or empty.
// With permissions, the file has exactly those.
QString write_file_atomic(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {});
