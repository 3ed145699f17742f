// The service client: one network thread that owns the QNetworkAccessManager
// (and the live session's socket), the service address and session token, JSON
// requests, byte downloads, the announcement-audio download and the latency
// probe. Every result is a value: the parsed JSON or bytes, or an error text
// that is shown to the user unchanged.
//
// The request functions run on the network thread (inside net_spawn) and call
// their completion there; the features' request path (features/request.h)
// brings results to the UI thread.
#pragma once

#include "net/json.h"
#include "version.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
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
inline const QString kTextReplyTooLarge = QStringLiteral("คำตอบจากเซิร์ฟใหญ่เกินไป");
inline const QString kTextFileTooLarge = QStringLiteral("ไฟล์ใหญ่เกินไป");
inline const QString kTextReplyUnreadable = QStringLiteral("อ่านคำตอบจากเซิร์ฟไม่ได้");
inline const QString kTextRedirectRefused = QStringLiteral("ที่อยู่ที่ถูกส่งต่อไปใช้ไม่ได้");

struct ApiRequest
{
    QString path;
    std::optional<Json> body; // none: GET; a value: POST of compact JSON
};

struct ApiResult
{
    std::optional<Json> value;
    QString error;
    qint64 peak_held = 0; // the most reply bytes held at one time while reading
    bool ok() const { return value.has_value(); }
    static ApiResult success(Json v) { return { std::move(v), {}, 0 }; }
    static ApiResult failure(QString e) { return { std::nullopt, std::move(e), 0 }; }
};

struct ByteResult
{
    std::optional<QByteArray> bytes;
    QString error;
    qint64 peak_held = 0; // the most body bytes the download held at one time
    bool ok() const { return bytes.has_value(); }
};

// Removes every trailing "/" of base, then replaces address and token.
void net_configure(const QString& base, const std::optional<QString>& token);
QString net_base_url();
QString net_token(); // empty when signed out
bool net_has_token();
// Whether an absolute address belongs to the configured service (scheme, host
// and port), so that the bearer token goes nowhere else.
bool net_is_service_origin(const QString& address);

// A host that names this machine (127.0.0.0/8, ::1, "localhost").
bool net_host_is_loopback(const QUrl& url);
// Where a download may go, its first address and every redirect: https, or
// plain http to this machine.
bool net_address_allowed(const QUrl& url);

uint64_t net_session_generation();
uint64_t net_bump_session_generation();

// Whom a request was asked for: the signed-in session of that moment. Every
// request captures it; a stopped session (sign-out, sign-in, address change,
// restart) renews it, but merely starting one does not. An answer whose token
// is no longer current belongs to another account or service and is dropped.
class SessionToken
{
public:
    static SessionToken now();
    bool current() const { return *this == now(); }
    bool operator==(const SessionToken&) const = default;

private:
    explicit SessionToken(uint64_t generation)
        : m_generation(generation)
    {
    }
    uint64_t m_generation;
};
void net_renew_session_token();

// The network thread's context object and its manager (network thread only).
QObject* net_thread_context();
QNetworkAccessManager* net_manager();
// Runs task on the network thread, detached; returns at once.
void net_spawn(std::function<void()> task);

// Total time-outs per request (20 s, 50 s for the announcement preview);
// tests shorten them.
void net_set_timeouts(int normal_ms, int preview_ms);
int net_request_timeout_ms(const QString& path);

// Network thread only.
void net_send_json_request(ApiRequest request, std::function<void(ApiResult)> done);
// A 2xx body above max_bytes gives kTextFileTooLarge; it is abandoned as it
// arrives (or at once when its stated length is larger).
void net_get_bytes(
    const QString& address_or_path, bool with_token, qint64 max_bytes, std::function<void(ByteResult)> done);
void net_fetch_announcement_audio(const QString& path, std::function<void(ByteResult)> done);
bool net_is_announcement_audio_path(const QString& path);
// Whether the service knows token: "/api/me" with it names a player.
void net_check_token(const QString& token, std::function<void(bool)> done);

inline constexpr qint64 kAnnouncementAudioLimit = 3000000;

// Times one GET of "/api/status" (no token) up to the response head; applies
// the whole milliseconds, or none when it failed.
void latency_probe_task(QObject* owner, std::function<void(std::optional<qint64>)> apply);

// Percent-encodes an id from service data as one path segment; none when it is
// empty or holds a character that no id of the service has.
std::optional<QString> net_path_segment(const QString& id);

} // namespace net
