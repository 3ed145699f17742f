// Where the session token rests: the desktop keyring through QtKeychain, or,
// when no keyring answers, a file in the configuration folder that only this
// user can read. settings.json carries only a marker naming the place.
// Nothing waits for the keyring: its jobs are queued and their answers
// applied when they come, the start-up read included.
#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Stores the token; returns at once the marker to keep in settings.json,
    // or nothing when it can be stored nowhere.
    virtual std::optional<QString> store(const QString& token) = 0;
    // The token behind a marker that store() returned; nothing when it is
    // gone. Answers at once.
    virtual std::optional<QString> fetch(const QString& marker) = 0;
    // The token when settings.json no longer says where it rests (the file
    // was damaged): what rests where a token without its marker is found.
    // Answers at once.
    virtual std::optional<QString> fetch_unnamed() { return std::nullopt; }
    // Only a sign-out erases the token (or a service that refuses it).
    virtual void erase() = 0;
    // The marker to keep in settings.json while the start-up's read of the
    // token has not answered: a save in between keeps pointing at it.
    virtual std::optional<QString> unread_marker() const { return std::nullopt; }

    // Runs with the token the start-up's read brought after the start went
    // on without it.
    std::function<void(const QString& token)> late_token;
    // Whether a fetch found the token's place there but unreadable; what
    // stood there is kept aside.
    virtual bool fetch_found_damage() const { return false; }
    // Asks again for a token whose read failed or never answered (the
    // player asks to sign in); an answer with a token goes to late_token.
    virtual void read_again() { }
};

// Far above any token the service hands out.
inline constexpr qint64 kTokenFileLimit = 64 * 1024;

inline constexpr const char* kTokenMarkerPrefix = "protected:";
inline bool is_token_marker(const QString& value)
{
    return value.startsWith(QLatin1String(kTokenMarkerPrefix));
}

// What a keyring read brought: the token or a sure "none here"; or, when
// it failed (an error, a wallet that did not open), nothing known of it.
struct KeyringAnswer
{
    std::optional<QString> token;
    bool answered = true;
};

// The desktop keyring. Every job answers once, later, on the UI thread.
class Keyring
{
public:
    virtual ~Keyring() = default;
    virtual void write(const QString& key, const QString& token, std::function<void(bool ok)> done) = 0;
    virtual void remove(const QString& key, std::function<void(bool ok)> done) = 0;
    virtual void read(const QString& key, std::function<void(KeyringAnswer)> done) = 0;
};
// The keyring behind QtKeychain (Secret Service or KWallet here).
std::unique_ptr<Keyring> desktop_keyring();

// The keyring first, then the 0600 file "session-token" in the configuration
// folder. A keyring job that fails puts the token into the file instead; one
// that does not answer within timeout_ms puts it there until the keyring
// takes it, and the file is removed then.
class DesktopSecretStore final : public SecretStore
{
public:
    explicit DesktopSecretStore(int timeout_ms = 3000, bool use_keyring = true);
    DesktopSecretStore(std::unique_ptr<Keyring> keyring, int timeout_ms);
    // A token whose keyring job has not answered yet goes into the file.
    ~DesktopSecretStore() override;
    std::optional<QString> store(const QString& token) override;
    // A keyring marker gives what read_ahead() brought, else the file's token.
    std::optional<QString> fetch(const QString& marker) override;
    // The private file's token: the keyring is asked only for a marker.
    std::optional<QString> fetch_unnamed() override { return file_read(); }
    void erase() override;
    bool fetch_found_damage() const override { return m_file_damaged; }

    // The start-up's read: asks the keyring for the token when `marker`
    // names it, and runs `ready` once it answered or timeout_ms passed (at
    // once for any other marker). The start-up goes on in `ready`, from the
    // event loop, so a quit asked meanwhile ends the loop like any other.
    // An answer after timeout_ms still counts: it goes to late_token, unless
    // a token was stored or erased meanwhile.
    // A read that failed, or has not answered, keeps the marker: the token
    // is asked for again at the next start and by read_again().
    void read_ahead(const QString& marker, std::function<void()> ready);
    std::optional<QString> unread_marker() const override;
    void read_again() override;

    // Keyring jobs queued or under way.
    bool busy() const { return !m_jobs.empty(); }

    static QString file_path();
    // One entry per configuration folder: a test copy never touches the user's token.
    static QString keyring_key();

private:
    struct Job
    {
        bool write;
        QString token;
    };
    void run_next();
    // The job's time ran out: a write's token goes to the file, its answer is still awaited.
    void job_late(quint64 no);
    void job_done(quint64 no, bool ok);
    // Asks the keyring for the token; `answered` runs once it answered and
    // says whether the start went on without it (a token then goes to
    // late_token, unless one was stored or erased meanwhile).
    void ask_keyring(std::function<bool()> answered);
    // What an abrupt end writes: the token of a keyring write not answered yet.
    void prepare_last_step();
    bool file_write(const QString& token);
    // Nothing for a missing file; a file that is no token (not a regular
    // file, too large, not text) is kept as session-token.bad.
    std::optional<QString> file_read();

    std::unique_ptr<Keyring> m_keyring;
    int m_timeout_ms;
    std::optional<QString> m_read;
    // m_read is a token this run stored, newer than any file.
    bool m_stored = false;
    // The start-up's keyring read is asked and not answered yet.
    bool m_read_pending = false;
    // The last keyring read failed: what rests there is unknown.
    bool m_read_failed = false;
    bool m_file_damaged = false;
    // False after a keyring write failed: later tokens go to the file at once.
    bool m_keyring_works = true;
    // A write's time ran out and the keyring has not answered since: tokens
    // stored meanwhile go to the file as well as to the keyring.
    bool m_keyring_late = false;
    // The job number of that write while its token is the newest; its late
    // answer removes the file.
    quint64 m_late_write = 0;
    std::deque<Job> m_jobs;
    quint64 m_job_no = 0;
    bool m_running = false;
    // Answers and time-outs of jobs are dropped once the store is gone.
    QObject m_context;
};
