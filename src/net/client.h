// The service client: one network thread that owns the QNetworkAccessManager
// (and the live session's socket), the service address and session token, JSON
// requests, byte downloads, the announcement-audio download and the latency
// probe. Every result is a value: the parsed JSON or bytes, or an error text
// that is shown to the user unchanged.
//
// The request functions run on the network thread (inside spawn) and call
// their completion there; the features' request path (features/request.h)
// brings results to the UI thread.
#pragma once

#include "net/json.h"
#include "version.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QUrl;

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace net {

inline constexpr const char* kUserAgent = "MorkalinVoice/" MORKALIN_VERSION;
inline constexpr const char* kAppVersionText = MORKALIN_VERSION;
inline const QString kTextTimeout = QStringLiteral("หมดเวลาเชื่อมต่อ");
inline const QString kTextCannotConnect = QStringLiteral("เชื่อมต่อเซิร์ฟไม่ได้");
inline const QString kTextConnectionDropped = QStringLiteral("เซิร์ฟตัดการเชื่อมต่อก่อนตอบ");
inline const QString kTextConnectionFailed = QStringLiteral("การเชื่อมต่อกับเซิร์ฟขัดข้อง");
inline const QString kTextReplyTooLarge = QStringLiteral("คำตอบจากเซิร์ฟใหญ่เกินไป");
inline const QString kTextFileTooLarge = QStringLiteral("ไฟล์ใหญ่เกินไป");
inline const QString kTextReplyUnreadable = QStringLiteral("อ่านคำตอบจากเซิร์ฟไม่ได้");
inline const QString kTextRedirectRefused = QStringLiteral("ที่อยู่ที่ถูกส่งต่อไปใช้ไม่ได้");
// A change that went out and got no answer: it may or may not have been made.
inline const QString kTextOutcomeUnknown
    = QStringLiteral("ไม่แน่ใจว่าคำขอถึงเซิร์ฟหรือไม่ กำลังโหลดข้อมูลใหม่ ตรวจดูก่อนลองอีกครั้ง");

struct ApiRequest
{
    QString path;
    std::optional<Json> body; // none: GET; a value: POST of compact JSON
    // The entries each list of the reply keeps; the rest are dropped while
    // it is parsed, on the network thread, and cost only their reading.
    size_t max_entries = SIZE_MAX;
};

struct ApiResult
{
    std::optional<Json> value;
    QString error;
    qint64 peak_held = 0; // the most reply bytes held at one time while reading
    JsonListLengths listed; // the lengths of the reply object's lists as sent
    // A POST that went out and got no answer of the service's own (none, one
    // that cannot be read, a gateway's 502 or 504; error is
    // kTextOutcomeUnknown): it was sent once and not again, and the service
    // may have carried it out, so what it changes is to be read again
    // rather than assumed.
    bool outcome_unknown = false;
    // The status of a failed reply that brought no text of the service's
    // own (error is then its Thai reason with the number); 0 otherwise.
    int bare_status = 0;
    bool ok() const { return value.has_value(); }
    static ApiResult success(Json v) { return { std::move(v), {}, 0, {} }; }
    static ApiResult failure(QString e) { return { std::nullopt, std::move(e), 0, {} }; }
    // A failed reply without the service's text, told by its status: its
    // Thai reason with the number after it.
    static ApiResult refused(int status);
};

struct ByteResult
{
    std::optional<QByteArray> bytes;
    QString error;
    qint64 peak_held = 0; // the most body bytes the download held at one time
    bool ok() const { return bytes.has_value(); }
};

// A host that names this machine (127.0.0.0/8, ::1, "localhost").
bool net_host_is_loopback(const QUrl& url);
// Where a download may go, its first address and every redirect: https, or
// plain http to this machine.
bool net_address_allowed(const QUrl& url);

// Whom a request was asked for: the signed-in session of that moment, as a
// SessionClock counts them. Every request captures it; a stopped session
// (sign-out, sign-in, address change, restart) renews the clock, but merely
// starting one does not. An answer whose token is no longer current belongs
// to another account or service and is dropped.
class SessionToken
{
public:
    bool current() const { return m_clock && m_clock->load() == m_generation; }
    bool operator==(const SessionToken& o) const
    {
        return m_clock == o.m_clock && m_generation == o.m_generation;
    }

private:
    friend class SessionClock;
    SessionToken(std::shared_ptr<const std::atomic<uint64_t>> clock, uint64_t generation)
        : m_clock(std::move(clock))
        , m_generation(generation)
    {
    }
    // Shared, so that a token held past its clock is merely stale.
    std::shared_ptr<const std::atomic<uint64_t>> m_clock;
    uint64_t m_generation;
};

// The signed-in sessions of one service client, counted; any thread may read it.
class SessionClock
{
public:
    SessionToken now() const { return SessionToken(m_generation, m_generation->load()); }
    void renew() { m_generation->fetch_add(1); }

private:
    std::shared_ptr<std::atomic<uint64_t>> m_generation = std::make_shared<std::atomic<uint64_t>>(0);
};

// The service client: its network thread (started when it is made, stopped
// and joined when it goes, with everything that lives there), the service
// address and session token, and the requests. The composition root owns one
// and hands it to whatever talks to the service; it outlives them all.
class ServiceClient
{
public:
    ServiceClient();
    ~ServiceClient();
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    // Removes every trailing "/" of base, then replaces address and token.
    void configure(const QString& base, const std::optional<QString>& token);
    QString base_url() const;
    QString token() const; // empty when signed out
    bool has_token() const;
    // Whether an absolute address belongs to the configured service (scheme, host
    // and port), so that the bearer token goes nowhere else.
    bool is_service_origin(const QString& address) const;

    SessionClock& sessions() { return m_sessions; }
    SessionToken session_now() const { return m_sessions.now(); }

    // The network thread's context object and its manager (network thread only).
    QObject* thread_context() const;
    QNetworkAccessManager& manager();
    // Runs task on the network thread, detached; returns at once.
    void spawn(std::function<void()> task);
    // Runs work on one of the two picture workers, away from the network
    // thread and its sockets (any thread may ask).
    void run_picture_work(std::function<void()> work);

    // Total time-outs per request (20 s, 50 s for the announcement preview);
    // tests shorten them.
    void set_timeouts(int normal_ms, int preview_ms);
    int request_timeout_ms(const QString& path) const;

    // Network thread only.
    void send_json_request(ApiRequest request, std::function<void(ApiResult)> done);
    // A 2xx body above max_bytes gives kTextFileTooLarge; it is abandoned as it
    // arrives (or at once when its stated length is larger).
    void get_bytes(const QString& address_or_path, bool with_token, qint64 max_bytes,
        std::function<void(ByteResult)> done);
    void fetch_announcement_audio(const QString& path, std::function<void(ByteResult)> done);
    // Whether the service knows token: "/api/me" with it names a player.
    void check_token(const QString& token, std::function<void(bool)> done);

    // UI thread. Times one GET of "/api/status" (no token) up to the response
    // head; applies the whole milliseconds, or none when it failed.
    void latency_probe(QObject* owner, std::function<void(std::optional<qint64>)> apply);

private:
    struct Context;
    std::unique_ptr<Context> m;
    SessionClock m_sessions;
};

bool net_is_announcement_audio_path(const QString& path);

inline constexpr qint64 kAnnouncementAudioLimit = 3000000;

// Percent-encodes an id from service data as one path segment; none when it is
// empty or holds a character that no id of the service has.
std::optional<QString> net_path_segment(const QString& id);

} // namespace net
