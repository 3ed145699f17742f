#include "net/live.h"

#include "net/client.h"
#include "net/post.h"

#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace net {

namespace {

class LiveSession;

// The sending end of the connected session's outbound queue.
struct OutQueue
{
    std::mutex mutex;
    std::deque<QString> texts;
    QPointer<LiveSession> session;
};

bool is_state(const Json& message)
{
    const Json& type = json_member(message, "type");
    return type.is_string() && type.get_ref<const std::string&>() == "state";
}

} // namespace

// What a link's sessions on the network thread share with the link and the
// voice engine; it stays as long as any of them holds it.
struct LiveLinkShared final : VoiceOutbox, std::enable_shared_from_this<LiveLinkShared>
{
    explicit LiveLinkShared(QObject* thread_context)
        : context(thread_context)
    {
    }
    void send_voice_frames(const QStringList& payloads) override;

    // The network thread's context object; touched only while the outbox is
    // installed, which the link ends before the client goes.
    QObject* const context;
    std::atomic<uint64_t> generation { 0 };
    std::mutex outbox_mutex;
    std::shared_ptr<OutQueue> outbox;
    std::mutex handlers_mutex;
    LiveUiHandlers handlers;
    std::atomic<int> reconnect_ms { 3000 };
    std::atomic<int> session_count { 0 };
    std::atomic<int> memory_releases { 0 };
    std::set<LiveSession*> sessions; // network thread only

    LiveUiHandlers ui_handlers()
    {
        std::lock_guard lock(handlers_mutex);
        return handlers;
    }

    // The memory a burst freed goes back to the system. glibc keeps what the
    // threads' arenas freed for their next allocations, in the middle of the
    // heaps too, and a burst leaves tens of MB there; elsewhere the heap gives
    // it back as it is freed.
    void release_freed_memory()
    {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        ++memory_releases;
    }
};

namespace {

class LiveSession : public QObject
{
public:
    LiveSession(ServiceClient& client, std::shared_ptr<LiveLinkShared> link, uint64_t generation,
        std::shared_ptr<VoiceFrameSink> voice, std::shared_ptr<VoicePeerState> peers)
        : m_client(client)
        , m_link(std::move(link))
        , m_generation(generation)
        , m_voice(std::move(voice))
        , m_peers(std::move(peers))
    {
        m_link->sessions.insert(this);
        ++m_link->session_count;
        m_calm_check.setInterval(1000);
        connect(&m_calm_check, &QTimer::timeout, this, [this] { on_calm_check(); });
        m_quiet_check.setSingleShot(true);
        connect(&m_quiet_check, &QTimer::timeout, this, [this] { on_quiet_check(); });
    }
    ~LiveSession() override
    {
        m_link->sessions.erase(this);
        --m_link->session_count;
    }

    bool current() const { return m_link->generation.load() == m_generation; }

    void start()
    {
        if (!current()) {
            end();
            return;
        }
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        // Refused by the socket itself as the frames arrive, before the bytes pile up.
        m_socket->setMaxAllowedIncomingMessageSize(kLiveMessageLimit);
        m_socket->setMaxAllowedIncomingFrameSize(kLiveMessageLimit);
        // No more is read off the connection than one whole frame: in a flood
        // the rest waits in the system's buffers and the sender's, instead of
        // one read taking all that has arrived (tens of MB) into ours.
        m_socket->setReadBufferSize(qint64(kLiveReadBuffer));
        connect(m_socket, &QWebSocket::connected, this, [this] { on_connected(); });
        connect(m_socket, &QWebSocket::disconnected, this, [this] {
            if (m_socket && m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
                qCWarning(lcNet) << "live session: a message above" << kLiveMessageLimit
                                 << "bytes was refused";
            leave();
        });
        connect(
            m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] { leave(); });
        connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& t) { on_text(t); });
        connect(m_socket, &QWebSocket::pong, this, [this] { heard(std::chrono::steady_clock::now(), true); });
        m_socket->open(QUrl(live_session_address(m_client.base_url(), m_client.token())));
        // The quiet check bounds the opening until it is answered.
        m_quiet_armed = std::chrono::steady_clock::now();
        m_quiet_check.start(kLiveOpeningMs);
    }

    // Called whenever the link changes (a reset, a newer session, the link
    // going): a stale session ends, and one whose outbound queue changed
    // hands leaves. Nothing polls for either, so every change calls this.
    void check_outbox()
    {
        if (!current()) {
            QMetaObject::invokeMethod(
                this, [this] { close_and_end(); }, Qt::QueuedConnection);
            return;
        }
        if (!m_queue)
            return;
        std::lock_guard lock(m_link->outbox_mutex);
        if (m_link->outbox != m_queue)
            QMetaObject::invokeMethod(
                this, [this] { leave(); }, Qt::QueuedConnection);
    }

    void flush()
    {
        if (!m_queue || !m_socket)
            return;
        // A reset may come before its check reaches this session; a stale
        // session sends nothing more.
        if (!current()) {
            close_and_end();
            return;
        }
        std::deque<QString> texts;
        {
            std::lock_guard lock(m_queue->mutex);
            texts.swap(m_queue->texts);
        }
        for (const QString& t : texts) {
            if (m_socket->sendTextMessage(t) <= 0 && !t.isEmpty()) {
                leave();
                return;
            }
        }
    }

private:
    void on_connected()
    {
        // A session made stale while it was connecting never installs its
        // queue and never delivers anything. The generation is read under the
        // outbox lock, which a sign-out takes after raising it, so a sign-out
        // either sees this queue installed and drops it, or is seen here.
        auto queue = std::make_shared<OutQueue>();
        queue->session = this;
        std::shared_ptr<OutQueue> previous;
        bool installed = false;
        {
            std::lock_guard lock(m_link->outbox_mutex);
            if (current()) {
                previous = std::exchange(m_link->outbox, queue);
                installed = true;
            }
        }
        if (!installed) {
            close_and_end();
            return;
        }
        m_queue = std::move(queue);
        if (previous && previous->session)
            previous->session->check_outbox();
        // Each connection times the service's states afresh.
        m_last_state = {};
        m_state_gaps_seen = 0;
        m_ping_out.reset();
        const auto now = std::chrono::steady_clock::now();
        m_heard = now;
        m_last_ping = now;
        arm_quiet_check(now, quiet_bounds());
    }

    LiveQuietBounds quiet_bounds() const
    {
        if (m_state_gaps_seen < m_state_gaps.size())
            return live_quiet_bounds(kLiveStatePeriodMs);
        return live_quiet_bounds(*std::max_element(m_state_gaps.begin(), m_state_gaps.end()));
    }

    // Anything from the service: a message or a pong. A message that finds
    // the last ping a ping period old sends the next one: the thread is awake
    // for the message anyway. The one quiet check is moved on at most every
    // quarter of the ping time, not per message; when it finds a later
    // message than it was set for it waits the rest.
    void heard(std::chrono::steady_clock::time_point now, bool pong)
    {
        m_heard = now;
        if (!m_queue)
            return;
        const LiveQuietBounds bounds = quiet_bounds();
        if (pong)
            m_ping_out.reset();
        else if (!m_ping_out && now - m_last_ping >= std::chrono::milliseconds(bounds.ping_every_ms))
            send_ping(now);
        if (now - m_quiet_armed >= std::chrono::milliseconds(bounds.ping_ms / 4))
            arm_quiet_check(now, bounds);
    }

    void send_ping(std::chrono::steady_clock::time_point now)
    {
        m_socket->ping();
        m_ping_out = now;
        m_last_ping = now;
    }

    // Set for the next bound that may be reached: the ping time while it is
    // not quiet that long yet, else the lost time; the pong's time when a
    // ping waits for one and that comes first.
    void arm_quiet_check(std::chrono::steady_clock::time_point now, const LiveQuietBounds& bounds)
    {
        using std::chrono::milliseconds;
        const bool quiet = now - m_heard >= milliseconds(bounds.ping_ms);
        auto next = m_heard + milliseconds(quiet ? bounds.lost_ms : bounds.ping_ms);
        if (m_ping_out)
            next = std::min(next, *m_ping_out + milliseconds(bounds.pong_ms));
        m_quiet_armed = now;
        m_quiet_check.start(int(std::max<qint64>(std::chrono::ceil<milliseconds>(next - now).count(), 1)));
    }

    // The gap since the previous state, kept as one of the last three.
    void time_state()
    {
        if (m_last_state != std::chrono::steady_clock::time_point {}) {
            const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(m_heard - m_last_state);
            m_state_gaps[m_state_gaps_seen % m_state_gaps.size()]
                = int(std::min<qint64>(gap.count(), 1 << 30));
            ++m_state_gaps_seen;
        }
        m_last_state = m_heard;
    }

    void on_quiet_check()
    {
        if (!current()) {
            close_and_end();
            return;
        }
        if (!m_socket)
            return;
        if (!m_queue) {
            qCWarning(lcNet) << "live session: the opening was not answered within" << kLiveOpeningMs
                             << "ms; it is dropped and tried again";
            leave();
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        const LiveQuietBounds bounds = quiet_bounds();
        const auto since = [now](std::chrono::steady_clock::time_point t) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count();
        };
        const qint64 quiet = since(m_heard);
        if (quiet >= bounds.lost_ms) {
            qCWarning(lcNet) << "live session: nothing heard for" << quiet
                             << "ms; the connection is taken as lost";
            leave();
            return;
        }
        if (m_ping_out && since(*m_ping_out) >= bounds.pong_ms) {
            qCWarning(lcNet) << "live session: our ping went unanswered for" << since(*m_ping_out)
                             << "ms; the connection is taken as lost";
            leave();
            return;
        }
        if (quiet >= bounds.ping_ms && !m_ping_out)
            send_ping(now);
        arm_quiet_check(now, bounds);
    }

    void on_text(const QString& text)
    {
        if (!current()) {
            close_and_end();
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        heard(now, false);
        note_traffic(text.size(), now);
        const QByteArray utf8 = text.toUtf8();
        JsonListLengths lengths;
        auto value = parse_json_value(
            std::string_view(utf8.constData(), size_t(utf8.size())), kLiveBounds, nullptr, &lengths);
        if (!value)
            return;
        const Json& type = json_member(*value, "type");
        if (type.is_string() && type.get_ref<const std::string&>() == "mapPins")
            (*value)[kLivePinsSentKey] = listed_length(lengths, "pins", json_member(*value, "pins"));
        on_frame(std::move(*value));
    }

    void on_frame(Json message)
    {
        const Json& type = json_member(message, "type");
        if (type.is_string() && type.get_ref<const std::string&>() == "voice-audio") {
            QString from = json_text(message, "from");
            QString payload = json_text(message, "payload");
            float gain = 0;
            bool accept = false;
            if (m_peers) {
                std::lock_guard lock(m_peers->mutex);
                auto it = m_peers->peer_gains.find(from);
                if (it != m_peers->peer_gains.end() && m_peers->active) {
                    gain = it->second;
                    accept = true;
                    ++m_peers->accepted_frames;
                    m_peers->last_heard[from] = std::chrono::steady_clock::now();
                } else {
                    ++m_peers->dropped_frames;
                }
            }
            if (accept && m_voice)
                m_voice->voice_receive_frame(from, payload, gain);
            return;
        }
        if (is_state(message))
            time_state();
        LiveUiHandlers h = m_link->ui_handlers();
        if (!h.on_message)
            return;
        const LiveInbox::Put put = m_inbox->put(std::make_shared<const Json>(std::move(message)));
        if (put == LiveInbox::Put::Dropped)
            note_drop();
        if (put != LiveInbox::Put::FirstWaiting)
            return;
        const uint64_t generation = m_generation;
        post_to_ui(h.owner, [h, generation, link = m_link, inbox = m_inbox] {
            for (const LiveMessage& m : inbox->take()) {
                // Delivered only while the session that read it is still current.
                if (generation == link->generation.load())
                    h.on_message(m);
            }
        });
    }

    // Counts each second's messages; a second above the burst bounds starts
    // the calm check.
    void note_traffic(qsizetype units, std::chrono::steady_clock::time_point now)
    {
        if (now - m_second_start >= std::chrono::seconds(1)) {
            m_second_start = now;
            m_second = {};
        }
        m_second.add(units);
        m_since_check.add(units);
        if (m_second.burst() && !m_calm_check.isActive()) {
            m_since_check = {};
            m_calm_check.start();
        }
    }

    // A message the UI had no room for marks a flood as a burst does, even
    // one slow enough to stay within the burst bounds.
    void note_drop()
    {
        m_since_check.dropped = true;
        if (!m_calm_check.isActive()) {
            m_since_check = { .dropped = true };
            m_calm_check.start();
        }
    }

    // Each second after a burst or a drop: the first one within the bounds
    // and without a drop ends the flood, which may then log its drops again
    // the next time, and what it freed is given back (the UI thread has
    // taken and merged the last of it by then).
    void on_calm_check()
    {
        const bool calm = !m_since_check.burst() && !m_since_check.dropped;
        m_since_check = {};
        if (!calm)
            return;
        m_calm_check.stop();
        m_inbox->flood_passed();
        m_link->release_freed_memory();
    }

    void close_and_end()
    {
        if (m_ended)
            return;
        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->close();
        }
        end();
    }

    void leave()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        m_quiet_check.stop();
        drop_queue();
        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->abort();
            m_socket->deleteLater();
            m_socket = nullptr;
        }
        if (!current()) {
            end();
            return;
        }
        // Neither the address nor the token: both carry the secret.
        qCDebug(lcNet) << "live session: connection lost, retrying";
        LiveUiHandlers h = m_link->ui_handlers();
        if (h.on_disconnected)
            post_to_ui(h.owner, h.on_disconnected);
        QTimer::singleShot(m_link->reconnect_ms.load(), this, [this] {
            m_leaving = false;
            start();
        });
    }

    // The outbox forgets this session's queue, so no frame waits on it.
    void drop_queue()
    {
        if (m_queue) {
            std::lock_guard lock(m_link->outbox_mutex);
            if (m_link->outbox == m_queue)
                m_link->outbox.reset();
        }
        m_queue.reset();
    }

    void end()
    {
        if (std::exchange(m_ended, true))
            return;
        m_quiet_check.stop();
        if (m_calm_check.isActive()) {
            m_calm_check.stop();
            m_link->release_freed_memory();
        }
        drop_queue();
        deleteLater();
    }

    ServiceClient& m_client;
    std::shared_ptr<LiveLinkShared> m_link;
    uint64_t m_generation;
    std::shared_ptr<VoiceFrameSink> m_voice;
    std::shared_ptr<VoicePeerState> m_peers;
    QWebSocket* m_socket = nullptr;
    std::shared_ptr<OutQueue> m_queue;
    std::shared_ptr<LiveInbox> m_inbox = std::make_shared<LiveInbox>();
    bool m_leaving = false;
    bool m_ended = false;

    struct Traffic
    {
        int messages = 0;
        qint64 units = 0; // UTF-16 units of the texts
        bool dropped = false; // a message found no room in the inbox
        void add(qsizetype n)
        {
            ++messages;
            units += n;
        }
        bool burst() const { return messages > kLiveBurstMessages || units > kLiveBurstUnits; }
    };
    std::chrono::steady_clock::time_point m_second_start;
    Traffic m_second; // since m_second_start
    Traffic m_since_check; // since the last calm check
    QTimer m_calm_check;

    std::chrono::steady_clock::time_point m_heard; // the last message or pong
    std::chrono::steady_clock::time_point m_quiet_armed; // when the quiet check was last set
    std::chrono::steady_clock::time_point m_last_state;
    std::array<int, 3> m_state_gaps {}; // ms between the last states, in a ring
    size_t m_state_gaps_seen = 0;
    std::optional<std::chrono::steady_clock::time_point> m_ping_out; // a ping waiting for its pong
    std::chrono::steady_clock::time_point m_last_ping; // the connection's opening before the first
    QTimer m_quiet_check;
};

} // namespace

LiveInbox::Put LiveInbox::put(LiveMessage message)
{
    std::lock_guard lock(m_mutex);
    if (is_state(*message)) {
        auto older = std::find_if(
            m_waiting.begin(), m_waiting.end(), [](const LiveMessage& m) { return is_state(*m); });
        if (older != m_waiting.end())
            m_waiting.erase(older);
    } else if (m_waiting.size() >= size_t(kLiveBacklog)) {
        if (!std::exchange(m_dropping, true))
            qCWarning(lcNet) << "live session: more than" << kLiveBacklog
                             << "messages wait for the UI; further ones are dropped until it catches up";
        ++m_dropped;
        return Put::Dropped;
    }
    m_waiting.push_back(std::move(message));
    return std::exchange(m_drain_posted, true) ? Put::Waiting : Put::FirstWaiting;
}

std::deque<LiveMessage> LiveInbox::take()
{
    std::lock_guard lock(m_mutex);
    m_drain_posted = false;
    return std::exchange(m_waiting, {});
}

void LiveInbox::flood_passed()
{
    std::lock_guard lock(m_mutex);
    m_dropping = false;
}

uint64_t LiveInbox::dropped() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

LiveQuietBounds live_quiet_bounds(int state_period_ms)
{
    const int period = std::clamp(state_period_ms, kLiveStatePeriodMinMs, kLiveStatePeriodMaxMs);
    return { 3 * period, 10 * period, 10 * period, 10 * period };
}

QByteArray form_urlencode(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (unsigned char c : text.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
            || c == '.' || c == '_') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

QString live_session_address(const QString& base, const QString& token)
{
    QString address = base;
    int at = address.indexOf(QLatin1String("http"));
    if (at >= 0)
        address.replace(at, 4, QStringLiteral("ws"));
    return address + QStringLiteral("/ws?token=") + QString::fromLatin1(form_urlencode(token))
        + QStringLiteral("&speech=1&appVersion=") + QLatin1String(kAppVersionText);
}

QString live_voice_message(const QString& payload)
{
    Json msg = { { "payload", payload.toStdString() }, { "type", "voice-audio" } };
    return QString::fromStdString(msg.dump());
}

LiveLink::LiveLink(ServiceClient& client)
    : m_client(client)
    , m_shared(std::make_shared<LiveLinkShared>(client.thread_context()))
{
}

LiveLink::~LiveLink()
{
    // Whatever still runs on the network thread is stale from here on: it
    // delivers nothing and ends when the check below reaches it, at the
    // latest when the client's thread does.
    ++m_shared->generation;
    {
        std::lock_guard lock(m_shared->handlers_mutex);
        m_shared->handlers = {};
    }
    {
        std::lock_guard lock(m_shared->outbox_mutex);
        m_shared->outbox.reset();
    }
    nudge_sessions();
}

void LiveLink::set_ui_handlers(LiveUiHandlers h)
{
    std::lock_guard lock(m_shared->handlers_mutex);
    m_shared->handlers = std::move(h);
}

void LiveLink::start_session(std::shared_ptr<VoiceFrameSink> voice, std::shared_ptr<VoicePeerState> peers)
{
    const uint64_t generation = ++m_shared->generation;
    m_client.spawn([client = &m_client, link = m_shared, generation, voice = std::move(voice),
                       peers = std::move(peers)] {
        auto* s = new LiveSession(*client, link, generation, voice, peers);
        s->setParent(client->thread_context());
        s->start();
    });
    nudge_sessions();
}

void LiveLink::stop_session()
{
    ++m_shared->generation;
    m_client.sessions().renew();
    {
        std::lock_guard lock(m_shared->outbox_mutex);
        m_shared->outbox.reset();
    }
    nudge_sessions();
}

void LiveLink::nudge_sessions()
{
    m_client.spawn([link = m_shared] {
        for (LiveSession* s : std::set<LiveSession*>(link->sessions))
            s->check_outbox();
    });
}

std::shared_ptr<VoiceOutbox> LiveLink::voice_outbox() const
{
    return m_shared;
}

uint64_t LiveLink::generation() const
{
    return m_shared->generation.load();
}

void LiveLinkShared::send_voice_frames(const QStringList& payloads)
{
    if (payloads.isEmpty())
        return;
    std::vector<QString> texts;
    texts.reserve(size_t(payloads.size()));
    for (const QString& p : payloads)
        texts.push_back(live_voice_message(p));
    std::lock_guard lock(outbox_mutex);
    if (!outbox)
        return;
    bool wake = false;
    {
        // All of them before the network thread can take any: one flush
        // writes them together.
        std::lock_guard qlock(outbox->mutex);
        wake = outbox->texts.empty();
        for (QString& t : texts)
            outbox->texts.push_back(std::move(t));
    }
    if (wake) {
        // The session object is only touched on its own thread.
        QMetaObject::invokeMethod(
            context,
            [self = shared_from_this()] {
                std::shared_ptr<OutQueue> q;
                {
                    std::lock_guard lock(self->outbox_mutex);
                    q = self->outbox;
                }
                if (q && q->session)
                    q->session->flush();
            },
            Qt::QueuedConnection);
    }
}

void LiveLink::set_reconnect_ms(int reconnect_ms)
{
    m_shared->reconnect_ms = reconnect_ms;
}

int LiveLink::session_count() const
{
    return m_shared->session_count.load();
}

int LiveLink::memory_releases() const
{
    return m_shared->memory_releases.load();
}

} // namespace net
