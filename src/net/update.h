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
// "version:" followed by version exactly.
bool update_trusted_comment_names_version(const QByteArray& trusted_comment, const QString& version);
// The same for any field "name:value".
bool update_trusted_comment_has(const QByteArray& trusted_comment, const char* name, const QString& value);
// The release file of a version for one platform entry, as the release tool
// names it in the signed comment: "MorkalinVoice-{version}-{platform}.bin".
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

struct DownloadResult
{
    QString path; // the verified release file, on success
    QString error; // the failure text otherwise, in the player's words
    qint64 peak_held = 0; // the most body bytes held in memory at one time
    QString detail; // the system's or the verifier's own words, for the log
};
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

// Replaces target by staged in one rename on target's file system: write a
// sibling, check it against staged, keep the old program as kept_aside (a
// second name of the same file, beside it), then rename. Returns the Thai
// text shown for a failure (the step and its reason), or empty; detail, when
// given, gets the system's own words and the file for the log. On failure
// target is as it was and nothing is kept aside.
QString update_install_program(
    const QString& staged, const QString& target, QString* detail = nullptr, QString* kept_aside = nullptr);
// Puts the program kept aside back in place of target, in one rename.
bool update_restore_program(const QString& kept_aside, const QString& target);
// Why a new program could not be put in place of target (its folder cannot
// be written by this user), in Thai, or empty; asked before any download.
QString update_program_folder_problem(const QString& target, QString* detail = nullptr);
// The marker an update leaves in the configuration folder for the new copy,
// which removes it once its window is up.
inline constexpr const char* kUpdateStartedMarker = "update-started";
// The check mode of the program: "--version" prints the version alone.
inline constexpr const char* kVersionArgument = "--version";
// UI thread: runs the staged program in its check mode and answers with an
// empty text when it exited 0 within timeout_ms and printed `version`
// (own_program: the running program, which may stand for a release that is
// the same file and prints the own version); otherwise the Thai reason and,
// in detail, the log's words.
void update_check_staged(const QString& staged, const QString& version, const QString& own_program,
    int timeout_ms, QObject* context, std::function<void(QString error, QString detail)> done);
// Starts program without arguments, as an argument vector, never a command
// line; pid, when given, gets its process id. The shell's relaunch hook also
// makes the new copy wait for our lock.
bool app_relaunch(const QString& program = QString(), qint64* pid = nullptr);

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
        // Starts the installed program, which waits for this copy's lock;
        // empty: app_relaunch. Gives the started process's id.
        std::function<bool(const QString& program, qint64* pid)> relaunch;
        // Lets the new copy take the single-instance lock, and takes it back
        // when that copy did not confirm its start.
        std::function<void()> hand_over;
        std::function<void()> take_back;
        int check_ms = 5000; // the staged program's check mode
        int confirm_ms = 60000; // the new copy's window up, from its start
        // The file that the new copy removes once its window is up
        // (kUpdateStartedMarker in its configuration folder).
        QString started_marker;
        QStringList public_keys_b64 = update_trusted_public_keys();
        QString program_path; // empty: this program file
        QString stage_root; // empty: the temporary folder
    };

    Updater(ServiceClient& client, AppBridge& bridge, Hooks hooks, QObject* parent = nullptr);

    // site_url: the settings' service address, read by the caller, which owns
    // the settings.
    void check_start(bool manual, const QString& site_url);
    void apply_check_result(const UpdateCheckResult& result, bool manual);
    void start_download();
    void apply_download_result(const DownloadResult& result, const QString& version);
    void launch(const QString& staged, const QString& version);

    const std::optional<UpdateRelease>& pending_update() const { return m_pending; }

private:
    void show_progress();
    QString program_path() const;
    void install_and_start(const QString& staged, const QString& version);
    void wait_for_confirmation(const QString& kept, const QString& staged, qint64 pid);
    // Tells the player the update failed and the version in use stays,
    // logs the detail and removes what was staged.
    void install_failed(const QString& staged, const QString& error, const QString& detail);
    void apply_check_answer(quint64 check_no, const UpdateCheckResult& result);

    ServiceClient& m_client;
    AppBridgeUpdateView m_view;
    Hooks m_hooks;
    std::optional<UpdateRelease> m_pending;
    quint64 m_check_no = 0; // the newest check started
    bool m_check_announced = false; // a check since the last answer showed "checking"
    ProgressCell m_cell;
    QTimer m_progress_timer;
    QTimer m_confirm_timer;
};

} // namespace net
