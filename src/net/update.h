// The self-updater: the signed release feed "latest.json" (the Linux entry on
// this platform), version comparison, the download with its progress cell,
// the minisign check against the trusted keys, the atomic replacement of the
// program and the delayed relaunch; and the UI-thread object that shows all of
// it on the update egg and the version section.
#pragma once

#include "bridge/appbridge_views.h"
#include "net/json.h"
#include "version.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace net {

class ServiceClient;

struct UpdateRelease
{
    QString version; // as the feed writes it, a leading "v" included
    QString notes;
    QString url;
    QString signature;
    QString platform; // the name of the feed's platform entry that was read
    bool operator==(const UpdateRelease&) const = default;
};

struct UpdateCheckResult
{
    enum class Kind { NoUpdate, Offer, Failure };
    Kind kind = Kind::NoUpdate;
    UpdateRelease offer;
    QString error;
};

inline constexpr const char* kOwnVersion = MORKALIN_VERSION;
inline constexpr qint64 kUpdateDownloadLimit = 512LL * 1024 * 1024;
inline constexpr qint64 kFeedLimit = 1024 * 1024;
// The platform entries of this build, the first present one is used.
inline constexpr const char* kPlatformEntries[]
    = { "/platforms/linux-x86_64-native", "/platforms/linux-x86_64" };

// At most three numbers, split at "." and "-"; a piece that is no number is 0.
std::vector<uint64_t> version_collect_numbers(const QString& text);
// The release's version without the leading "v"s a feed may write, as the
// texts show it after their own "v".
QString version_number(const QString& release);
// Leading "v"s dropped; element-wise, and a shorter equal prefix is smaller.
bool version_is_newer(const QString& release, const QString& own = QString::fromLatin1(kOwnVersion));
// The whole text is [0-9A-Za-z.+-], 1 to 32 characters: safe inside a file name.
bool version_text_is_safe(const QString& version);
// https, or http to a loopback host.
bool update_release_address_allowed(const QString& url);
// One field of the trusted comment, split at tabs and spaces, is
// "version:" followed by version, both without their leading "v"s.
bool update_trusted_comment_names_version(const QByteArray& trusted_comment, const QString& version);
// The same for any field "name:value".
bool update_trusted_comment_has(const QByteArray& trusted_comment, const char* name, const QString& value);
// The release file of a version for one platform entry, as the release tool
// names it in the signed comment: "MorkalinVoice-{version}-{platform}.bin"
// (the signed comment may also name it by the version's number alone).
QString update_release_file_name(const QString& version, const QString& platform);
UpdateCheckResult update_read_manifest(const Json& manifest);
// The feed addresses of one check, in order.
QStringList update_feed_addresses(
    const QString& site_url, const QString& default_site, const std::optional<QString>& feed_url_env);
// The notes up to the first "." or line feed, trimmed.
QString update_notes_headline(const QString& notes);
// The minisign public key file text of the releases, as 152 characters of base64.
QString update_builtin_public_key();
// The keys a downloaded release may be signed with, as base64 of their key
// files: the release key, and in the build of scripts/run and the tests also
// the stand-in's key of its build folder (update_trust.cpp).
QStringList update_trusted_public_keys();

// Network thread: fetches the addresses in order and reads the first JSON.
void update_feed_fetch(
    ServiceClient& client, const QStringList& addresses, std::function<void(UpdateCheckResult)> done);

// Marks a staging folder as in use for as long as it lives: a shared lock
// on the folder, which the clearing of stale folders at a start respects.
class StageHold
{
public:
    explicit StageHold(const QString& folder);
    ~StageHold();
    StageHold(const StageHold&) = delete;
    StageHold& operator=(const StageHold&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct DownloadResult
{
    QString path; // the verified release file, on success
    QString error; // the failure text otherwise, in the player's words
    qint64 peak_held = 0; // the most body bytes held in memory at one time
    QString detail; // the system's or the verifier's own words, for the log
    QByteArray hash; // BLAKE2b-512 of the bytes that were verified
    std::shared_ptr<StageHold> hold; // the staging folder, held while it is used
};

// BLAKE2b-512 of a file's bytes, read from the open file; empty when it
// cannot be read.
QByteArray update_file_hash(const QString& path);
// Why a folder cannot hold a download: others may write to it and it lacks
// the sticky bit (or another user owns it), so they could swap what is
// staged in it. Empty when it can; detail gets the log's words.
QString update_stage_root_problem(const QString& root, QString* detail = nullptr);
// Right before a staged file is run or installed: it is still the verified
// bytes, in a folder of this user alone, under a parent nobody else may
// rename in. Empty when so; otherwise the Thai reason (detail: the log's).
QString update_staged_problem(const QString& staged, const QByteArray& hash, QString* detail = nullptr);
using ProgressCell = std::shared_ptr<std::atomic<uint32_t>>;
// Network thread: streams offer.url (https, or http on loopback; no token, an
// inactivity time-out, at most 512 MiB) into a fresh folder of stage_root
// readable by the user alone, and keeps it only when its signature holds with
// one of keys_b64 and its trusted comment names the offered version and the
// release file of this platform.
void update_download(ServiceClient& client, const UpdateRelease& offer, const QStringList& keys_b64,
    const QString& stage_root, ProgressCell cell, std::function<void(DownloadResult)> done);
// Checks the downloaded bytes against the signature text of the feed entry.
std::optional<QString> update_verify(
    const QByteArray& bytes, const QString& signature_b64, const QString& key_b64);
// update_verify with the key of keys_b64 the signature names (a signature of
// none of them is another key's), and the trusted comment names version and file.
std::optional<QString> update_verify_release(const QByteArray& bytes, const QString& signature_b64,
    const QStringList& keys_b64, const QString& version, const QString& file);
// "ลายเซ็นไม่ถูกต้อง: {}"
QString update_signature_error_text(const QString& verifier_error);
// A refusal of update_verify_release as the player reads it: the
// verifier's own English reason told in Thai.
QString update_refusal_shown_text(const QString& refusal);

// Replaces target by staged in one rename on target's file system, once the
// new program has shown that it runs: copies staged into a sibling of target
// (its own lock held, so a later start knows it for a leftover only once
// nobody writes it), compares the bytes copied with hash, writes them to
// disk, renames, and writes the folder. No hard link is needed: until the
// rename the old program is in place untouched. Returns the Thai text shown
// for a failure (the step and its reason), or empty; detail, when given,
// gets the system's own words and the file for the log. On failure target
// is as it was. Blocks for the copy: run it on a worker.
QString update_install_program(
    const QString& staged, const QByteArray& hash, const QString& target, QString* detail = nullptr);
// Why a new program could not be put in place of target (its folder cannot
// be written by this user), in Thai, or empty; asked before any download.
QString update_program_folder_problem(const QString& target, QString* detail = nullptr);
// The marker an update leaves in the configuration folder for the new copy,
// which removes it once its window is up. It holds the offered version and
// the process id of the copy that hands over.
inline constexpr const char* kUpdateStartedMarker = "update-started";
// How long the new program must keep running after its first frame before it
// counts as working and is moved into place. Its own start is over by then:
// the graphics card's start is confirmed at 6 s, the live session connects
// and gets its first states within the first seconds; a release that fails
// in its start fails within this. Longer would keep two windows up longer.
inline constexpr int kUpdateKeepsRunningMs = 10000;
// Set for a new program tried from its staging folder: the program file it
// stands for, which relaunches and later updates use.
inline constexpr const char* kProgramFileEnv = "MORKALIN_PROGRAM_FILE";
// The file this process runs, before the application object exists too.
QString update_running_file();
// The program file this copy stands for: kProgramFileEnv when set, else the
// running file.
QString update_program_file();
// At a start, once this copy holds the single-instance lock: settles what an
// earlier hand-over left when none of its copies runs any more. The marker
// (of a copy no longer running), this user's morkalin-update-* folders in
// stage_root that nobody holds, and the unfinished copies beside the program
// file are removed; a ".<name>.previous" kept by an older updater is put
// back when the marker says its new program never showed, else removed.
// Returns one log line for each thing settled.
QStringList update_settle_leftovers(const QString& program, const QString& marker, const QString& stage_root);
// A copy running from a staging folder holds it, so no other start clears it.
std::shared_ptr<StageHold> update_hold_own_staging(const QString& running_file);
// The check mode of the program: "--version" prints the version alone.
inline constexpr const char* kVersionArgument = "--version";
// UI thread: checks on a worker that staged is still the verified bytes
// (hash), then runs it in its check mode in a process group of its own and
// answers with an empty text when it exited 0 within timeout_ms and printed
// `version` (own_program: the running program, which may stand for a release
// that is the same file and prints the own version); otherwise the Thai
// reason and, in detail, the log's words. A check past its time is ended
// with its whole group, and answered once it has ended.
void update_check_staged(const QString& staged, const QByteArray& hash, const QString& version,
    const QString& own_program, int timeout_ms, QObject* context,
    std::function<void(QString error, QString detail)> done);
// Runs work on the updater's file worker (one thread) and then done with its
// value on context's thread, unless context is gone.
void update_file_work(QObject* context, std::function<QString()> work, std::function<void(QString)> done);
// Starts program without arguments, as an argument vector, never a command
// line; pid, when given, gets its process id. The shell's relaunch hook also
// makes the new copy wait for our lock. program_file, when given, is the
// program file the started copy stands for (kProgramFileEnv).
bool app_relaunch(
    const QString& program = QString(), qint64* pid = nullptr, const QString& program_file = {});

// The UI-thread side: the check, the offer, the egg's progress and the launch.
class Updater : public QObject
{
public:
    struct Hooks
    {
        QString default_site; // the default service address
        std::function<void(const QString&)> push_toast;
        std::function<void(const QString&)> log_line;
        std::function<void()> quit; // ends the UI event loop
        // Starts program (the new release, from its staging folder), which
        // waits for this copy's lock and stands for program_file; empty:
        // app_relaunch. Gives the started process's id.
        std::function<bool(const QString& program, const QString& program_file, qint64* pid)> relaunch;
        // Lets the new copy take the single-instance lock (and this copy's
        // start markers alone), and takes the lock back when that copy did
        // not prove itself and is gone.
        std::function<void()> hand_over;
        std::function<void()> take_back;
        int check_ms = 5000; // the staged program's check mode
        int confirm_ms = 60000; // the new copy's window up, from its start
        int running_ms = kUpdateKeepsRunningMs; // then its life before it counts
        int gone_ms = 5000; // the most a copy ended is waited for before the lock
        // The file that the new copy removes once its window is up
        // (kUpdateStartedMarker in its configuration folder).
        QString started_marker;
        QStringList public_keys_b64 = update_trusted_public_keys();
        QString program_path; // empty: update_program_file()
        QString stage_root; // empty: the temporary folder
    };

    Updater(ServiceClient& client, AppBridge& bridge, Hooks hooks, QObject* parent = nullptr);

    // site_url: the settings' service address, read by the caller, which owns
    // the settings.
    void check_start(bool manual, const QString& site_url);
    void apply_check_result(const UpdateCheckResult& result, bool manual);
    void start_download();
    void apply_download_result(const DownloadResult& result, const QString& version);
    // hash: of the bytes verified, checked again before each use of staged.
    void launch(const QString& staged, const QString& version, const QByteArray& hash);

    const std::optional<UpdateRelease>& pending_update() const { return m_pending; }

private:
    void show_progress();
    QString program_path() const;
    void try_new_program(const QString& staged, const QString& version, const QByteArray& hash);
    void watch_new_program(const QString& staged, const QString& version, const QByteArray& hash, qint64 pid);
    void install_confirmed(const QString& staged, const QString& version, const QByteArray& hash, qint64 pid);
    // Ends the new copy (its whole group) unless it ended, waits until it is
    // gone, takes the lock back, and tells the failure.
    void take_back_from(qint64 pid, const QString& staged, const QString& error, const QString& detail);
    // Tells the player the update failed and the version in use stays,
    // logs the detail and removes what was staged.
    void install_failed(const QString& staged, const QString& error, const QString& detail);
    void apply_check_answer(quint64 check_no, const UpdateCheckResult& result);
    void log(const QString& line) const;

    ServiceClient& m_client;
    AppBridgeUpdateView m_view;
    Hooks m_hooks;
    std::optional<UpdateRelease> m_pending;
    quint64 m_check_no = 0; // the newest check started
    bool m_check_announced = false; // a check since the last answer showed "checking"
    ProgressCell m_cell;
    QTimer m_progress_timer;
    QTimer m_confirm_timer;
    std::shared_ptr<StageHold> m_hold; // the staging folder of the update under way
};

} // namespace net
