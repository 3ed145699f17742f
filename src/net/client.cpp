#include "net/client.h"

#include "net/exchange.h"
#include "net/post.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <utility>

Q_LOGGING_CATEGORY(lcNet, "morkalin.net")

namespace net {

struct ServiceClient::Context
{
    QThread thread;
    QThreadPool pictures;
    QObject* context = nullptr; // lives on the network thread
    QNetworkAccessManager* manager = nullptr;
    mutable QReadWriteLock lock;
    QString base_url;
    std::optional<QString> token;
    std::atomic<int> timeout_ms { 20000 };
    std::atomic<int> preview_timeout_ms { 50000 };
};

ServiceClient::ServiceClient()
    : m(std::make_unique<Context>())
{
    m->thread.setObjectName(QStringLiteral("morkalin-net"));
    m->pictures.setMaxThreadCount(2);
    m->pictures.setObjectName(QStringLiteral("morkalin-pictures"));
    m->context = new QObject;
    m->context->moveToThread(&m->thread);
    // Whatever lives on the thread (the manager, the live sessions) goes with
    // the context when the thread ends.
    QObject::connect(&m->thread, &QThread::finished, m->context, &QObject::deleteLater);
    m->thread.start();
    if (!m->thread.isRunning())
        qFatal("network thread could not start");
}

ServiceClient::~ServiceClient()
{
    // A decode still running would reach Qt's image plugins after they are
    // gone: queued work is dropped, running work finished.
    m->pictures.clear();
    m->pictures.waitForDone();
    m->thread.quit();
    m->thread.wait();
}

void ServiceClient::run_picture_work(std::function<void()> work)
{
    m->pictures.start(std::move(work));
}

void ServiceClient::configure(const QString& base, const std::optional<QString>& token)
{
    QString b = base;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    QWriteLocker locker(&m->lock);
    m->base_url = b;
    m->token = token;
}

QString ServiceClient::base_url() const
{
    QReadLocker locker(&m->lock);
    return m->base_url;
}

QString ServiceClient::token() const
{
    QReadLocker locker(&m->lock);
    return m->token.value_or(QString());
}

bool ServiceClient::has_token() const
{
    QReadLocker locker(&m->lock);
    return m->token.has_value();
}

bool ServiceClient::is_service_origin(const QString& address) const
{
    QUrl a(address), b(base_url());
    if (!a.isValid() || !b.isValid() || a.host().isEmpty())
        return false;
    auto default_port = [](const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && default_port(a) == default_port(b);
}

// A status without the service's text, as its Thai reason with the number
// after it.
static QString status_reason(int status)
{
    const QString error = QString::number(status);
    static const std::pair<int, const char16_t*> reasons[] = {
        { 400, u"คำขอไม่ถูกต้อง" },
        { 401, u"ยังไม่ได้เข้าสู่ระบบ หรือการเข้าสู่ระบบหมดอายุ" },
        { 403, u"ไม่มีสิทธิ์ทำสิ่งนี้" },
        { 404, u"ไม่พบสิ่งที่ขอ" },
        { 408, u"เซิร์ฟเวอร์ตอบช้าเกินไป" },
        { 409, u"ข้อมูลเปลี่ยนไปแล้ว ลองใหม่" },
        { 429, u"ขอถี่เกินไป รอสักครู่แล้วลองใหม่" },
        { 502, u"เกตเวย์ติดต่อเซิร์ฟไม่ได้" },
        { 503, u"เซิร์ฟเวอร์ยังไม่พร้อม ลองใหม่ภายหลัง" },
        { 504, u"เกตเวย์รอเซิร์ฟนานเกินไป" },
    };
    const char16_t* reason = status < 500 ? u"เซิร์ฟเวอร์ไม่รับคำขอนี้" : u"เซิร์ฟเวอร์ขัดข้อง";
    for (const auto& [code, text] : reasons)
        if (code == status)
            reason = text;
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf16(reason), error);
}

ApiResult ApiResult::refused(int status)
{
    ApiResult r = failure(status_reason(status));
    r.bare_status = status;
    return r;
}

bool net_host_is_loopback(const QUrl& u)
{
    return QHostAddress(u.host()).isLoopback()
        || u.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool net_address_allowed(const QUrl& u)
{
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && net_host_is_loopback(u);
}

QObject* ServiceClient::thread_context() const
{
    return m->context;
}

QNetworkAccessManager& ServiceClient::manager()
{
    Q_ASSERT(QThread::currentThread() == &m->thread);
    if (!m->manager) {
        m->manager = new QNetworkAccessManager(m->context);
        // Requests that carry the token never follow a redirect elsewhere; the
        // rest may follow one that is not less safe.
        m->manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *m->manager;
}

void ServiceClient::spawn(std::function<void()> task)
{
    QMetaObject::invokeMethod(m->context, std::move(task), Qt::QueuedConnection);
}

void ServiceClient::set_timeouts(int normal_ms, int preview_ms)
{
    m->timeout_ms = normal_ms;
    m->preview_timeout_ms = preview_ms;
}

int ServiceClient::request_timeout_ms(const QString& path) const
{
    return path == QLatin1String("/api/admin/announcements/preview") ? m->preview_timeout_ms.load()
                                                                     : m->timeout_ms.load();
}

// A reply at least this long leaves enough freed memory behind to give back.
constexpr qsizetype kReleaseAfterBytes = 1 << 20;

static std::optional<Json> parse_body(
    const QByteArray& body, size_t max_entries = SIZE_MAX, JsonListLengths* lengths = nullptr)
{
    return parse_json_value(std::string_view(body.constData(), size_t(body.size())),
        { max_entries, kServiceTextBytes }, nullptr, lengths);
}

// The service's own "error" text of a failed reply: a message.
static std::optional<QString> service_error(const Outcome& o)
{
    if (auto v = parse_body(o.body)) {
        const Json& e = json_member(*v, "error");
        if (e.is_string())
            return json_message(*v, "error");
    }
    return std::nullopt;
}

// What a status line says of a failed reply: the service's text, else the
// status's Thai reason with its number.
static ApiResult status_error(const Outcome& o)
{
    if (auto text = service_error(o))
        return ApiResult::failure(*text);
    return ApiResult::refused(o.status);
}

// The service sends its own 502 (the game cannot be reached) with its
// "error" text; a 502 or 504 without one is a gateway's page, and the
// gateway may have forwarded the request before its link to the service
// failed.
static bool gateway_failure(const Outcome& o)
{
    return (o.status == 502 || o.status == 504) && !service_error(o);
}

// A 2xx body: an empty one is the value null; one that is no JSON is a
// failure the user sees, never an empty list that looks like success.
static ApiResult read_reply(const QByteArray& body, size_t max_entries)
{
    if (body.trimmed().isEmpty())
        return ApiResult::success(Json());
    JsonListLengths listed;
    if (auto v = parse_body(body, max_entries, &listed)) {
        ApiResult r = ApiResult::success(std::move(*v));
        r.listed = std::move(listed);
        return r;
    }
    qCWarning(lcNet) << "a reply of" << body.size() << "bytes is no JSON";
    return ApiResult::failure(kTextReplyUnreadable);
}

void ServiceClient::send_json_request(ApiRequest request, std::function<void(ApiResult)> done)
{
    Exchange ex;
    ex.url = base_url() + request.path;
    ex.token = token();
    ex.with_token = true;
    ex.timeout_ms = request_timeout_ms(request.path);
    if (request.body) {
        ex.post = true;
        ex.body = QByteArray::fromStdString(request.body->dump());
    }
    const bool change = ex.post;
    exchange_run(manager(), std::move(ex),
        [change, max_entries = request.max_entries, done = std::move(done)](Outcome o) {
            const bool success = o.status >= 200 && o.status <= 299;
            ApiResult r;
            if (!o.responded && !o.maybe_delivered)
                r = ApiResult::failure(o.transport_error);
            else if (o.responded && success && o.too_large)
                r = ApiResult::failure(kTextReplyTooLarge);
            else if (o.responded && success)
                r = read_reply(o.body, max_entries);
            else if (o.responded)
                r = status_error(o);
            // A change that went out and whose answer is not the service's
            // own word (none, one that cannot be read, a gateway's) may have
            // been carried out.
            if (change && !r.ok()
                && (o.maybe_delivered || (o.responded && (success || gateway_failure(o))))) {
                r = ApiResult::failure(kTextOutcomeUnknown);
                r.outcome_unknown = true;
            }
            r.peak_held = o.peak_held;
            done(std::move(r));
            // What reading a long reply freed goes back to the system: glibc
            // keeps it in this thread's arena for its next allocations.
            if (o.body.size() >= kReleaseAfterBytes) {
                o.body = QByteArray();
#if defined(__GLIBC__)
                malloc_trim(0);
#endif
            }
        });
}

void ServiceClient::get_bytes(
    const QString& address_or_path, bool with_token, qint64 max_bytes, std::function<void(ByteResult)> done)
{
    Exchange ex;
    bool absolute = address_or_path.size() > 3 && address_or_path.startsWith(QLatin1String("http"));
    ex.url = absolute ? address_or_path : base_url() + address_or_path;
    // The bearer token never leaves the service's own origin.
    ex.with_token = with_token && (!absolute || is_service_origin(address_or_path));
    ex.token = ex.with_token ? token() : QString();
    ex.timeout_ms = request_timeout_ms(QString());
    ex.max_body = max_bytes;
    exchange_run(manager(), std::move(ex), [done = std::move(done)](Outcome o) {
        if (!o.responded)
            done({ std::nullopt, o.transport_error });
        else if (o.status >= 200 && o.status <= 299 && o.too_large)
            done({ std::nullopt, kTextFileTooLarge, o.peak_held });
        else if (o.status >= 200 && o.status <= 299)
            done({ o.body, {}, o.peak_held });
        else
            done({ std::nullopt, status_error(o).error, o.peak_held });
    });
}

void ServiceClient::check_token(const QString& token, std::function<void(bool)> done)
{
    Exchange ex;
    ex.url = base_url() + QStringLiteral("/api/me");
    ex.with_token = true;
    ex.token = token;
    ex.timeout_ms = request_timeout_ms(QString());
    exchange_run(manager(), std::move(ex), [done = std::move(done)](Outcome o) {
        bool accepted = false;
        if (o.responded && o.status >= 200 && o.status <= 299 && !o.too_large)
            if (auto me = parse_body(o.body))
                accepted = !json_text(*me, "steamId").isEmpty();
        done(accepted);
    });
}

bool net_is_announcement_audio_path(const QString& path)
{
    static const QRegularExpression re(QStringLiteral("^/api/announcements/[0-9a-f]{32}\\.wav$"));
    return path.size() == 55 && re.match(path).hasMatch();
}

void ServiceClient::fetch_announcement_audio(const QString& path, std::function<void(ByteResult)> done)
{
    if (!net_is_announcement_audio_path(path)) {
        done({ std::nullopt, QStringLiteral("ที่อยู่เสียงประกาศไม่ถูกต้อง") });
        return;
    }
    Exchange ex;
    ex.url = base_url() + path;
    ex.with_token = true;
    ex.token = token();
    ex.timeout_ms = request_timeout_ms(path);
    ex.max_body = kAnnouncementAudioLimit;
    exchange_run(manager(), std::move(ex), [done = std::move(done)](Outcome o) {
        if (!o.responded)
            done({ std::nullopt, o.transport_error });
        else if (o.status < 200 || o.status > 299)
            done({ std::nullopt, QStringLiteral("โหลดเสียงประกาศไม่ได้ (%1)").arg(o.status) });
        else if (o.too_large)
            done({ std::nullopt, QStringLiteral("ไฟล์เสียงใหญ่เกินไป") });
        else if (!o.transport_error.isEmpty())
            done({ std::nullopt, o.transport_error });
        else
            done({ o.body, {} });
    });
}

void ServiceClient::latency_probe(QObject* owner, std::function<void(std::optional<qint64>)> apply)
{
    QPointer<QObject> guard(owner);
    spawn([this, guard, apply = std::move(apply)] {
        Exchange ex;
        ex.url = base_url() + QStringLiteral("/api/status");
        ex.timeout_ms = request_timeout_ms(QString());
        ex.head_only = true;
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        exchange_run(manager(), std::move(ex), [guard, apply, started](Outcome o) {
            std::optional<qint64> ms;
            if (o.responded)
                ms = started->elapsed();
            post_to_ui(guard, [apply, ms] { apply(ms); });
        });
    });
}

std::optional<QString> net_path_segment(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._~:@-]{1,128}$"));
    if (!re.match(id).hasMatch() || id == QLatin1String(".") || id == QLatin1String(".."))
        return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace net
