#include "net/live.h"

#include "net/client.h"
#include "net/post.h"

#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <deque>
#include <set>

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

std::mutex g_outbox_mutex;
std::shared_ptr<OutQueue> g_outbox;

std::mutex g_handlers_mutex;
LiveUiHandlers g_handlers;

bool is_state(const Json& message)
{
    const Json& type = json_member(message, "type");
    return type.is_string() && type.get_ref<const std::string&>() == "state";
}

std::atomic<int> g_reconnect_ms { 3000 };
std::atomic<int> g_turn_ms { 500 };
std::atomic<int> g_session_count { 0 };
std::atomic<int> g_memory_releases { 0 };

// The memory a burst freed goes back to the system. glibc keeps what the
// threads' arenas freed for their next allocations, in the middle of the
// heaps too, and a burst leaves tens of MB there; elsewhere the heap gives
// it back as it is freed.
void release_freed_memory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++g_memory_releases;
}

std::set<LiveSession*>& sessions() // network thread only
{
    static std::set<LiveSession*> s;
    return s;
}

LiveUiHandlers handlers()
{
    std::lock_guard lock(g_handlers_mutex);
    return g_handlers;
}

class LiveSession : public QObject
{
public:
    LiveSession(
        uint64_t generation, std::shared_ptr<VoiceFrameSink> voice, std::shared_ptr<VoicePeerState> peers)
        : m_generation(generation)
        , m_voice(std::move(voice))
        , m_peers(std::move(peers))
    {
        sessions().insert(this);
        ++g_session_count;
        m_turn.setInterval(g_turn_ms.load());
        connect(&m_turn, &QTimer::timeout, this, [this] { on_turn(); });
        m_calm_check.setInterval(1000);
        connect(&m_calm_check, &QTimer::timeout, this, [this] { on_calm_check(); });
    }
    ~LiveSession() override
    {
        sessions().erase(this);
        --g_session_count;
    }

    bool current() const { return net_session_generation() == m_generation; }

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
        m_socket->open(QUrl(live_session_address(net_base_url(), net_token())));
    }

    // The outbound queue changed hands (a reset or a newer session).
    void check_outbox()
    {
        if (!m_queue)
            return;
        std::lock_guard lock(g_outbox_mutex);
        if (g_outbox != m_queue)
            QMetaObject::invokeMethod(
                this, [this] { leave(); }, Qt::QueuedConnection);
    }

    void flush()
    {
        if (!m_queue || !m_socket)
            return;
        // A reset may come between two turns; a stale session sends nothing more.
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
            std::lock_guard lock(g_outbox_mutex);
            if (current()) {
                previous = std::exchange(g_outbox, queue);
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
        m_turn.start();
    }

    void on_turn()
    {
        if (!current()) {
            close_and_end();
            return;
        }
        check_outbox();
    }

    void on_text(const QString& text)
    {
        if (!current()) {
            close_and_end();
            return;
        }
        m_turn.start(); // a turn with traffic
        note_traffic(text.size());
        const QByteArray utf8 = text.toUtf8();
        auto value = parse_json_value(std::string_view(utf8.constData(), size_t(utf8.size())), kLiveBounds);
        if (!value)
            return;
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
        LiveUiHandlers h = handlers();
        if (!h.on_message)
            return;
        if (m_inbox->put(std::make_shared<const Json>(std::move(message))) != LiveInbox::Put::FirstWaiting)
            return;
        const uint64_t generation = m_generation;
        post_to_ui(h.owner, [h, generation, inbox = m_inbox] {
            for (const LiveMessage& m : inbox->take()) {
                // Delivered only while the session that read it is still current.
                if (generation == net_session_generation())
                    h.on_message(m);
            }
        });
    }

    // Counts each second's messages; a second above the burst bounds starts
    // the calm check.
    void note_traffic(qsizetype units)
    {
        const auto now = std::chrono::steady_clock::now();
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

    // Each second after a burst: the first one within the bounds ends it, and
    // what the burst freed is given back (the UI thread has taken and merged
    // the last of it by then).
    void on_calm_check()
    {
        const bool calm = !m_since_check.burst();
        m_since_check = {};
        if (!calm)
            return;
        m_calm_check.stop();
        release_freed_memory();
    }

    void close_and_end()
    {
        m_turn.stop();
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
        m_turn.stop();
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
        LiveUiHandlers h = handlers();
        if (h.on_disconnected)
            post_to_ui(h.owner, h.on_disconnected);
        QTimer::singleShot(g_reconnect_ms.load(), this, [this] {
            m_leaving = false;
            start();
        });
    }

    // The outbox forgets this session's queue, so no frame waits on it.
    void drop_queue()
    {
        if (m_queue) {
            std::lock_guard lock(g_outbox_mutex);
            if (g_outbox == m_queue)
                g_outbox.reset();
        }
        m_queue.reset();
    }

    void end()
    {
        m_turn.stop();
        if (m_calm_check.isActive()) {
            m_calm_check.stop();
            release_freed_memory();
        }
        drop_queue();
        deleteLater();
    }

    uint64_t m_generation;
    std::shared_ptr<VoiceFrameSink> m_voice;
    std::shared_ptr<VoicePeerState> m_peers;
    QWebSocket* m_socket = nullptr;
    std::shared_ptr<OutQueue> m_queue;
    std::shared_ptr<LiveInbox> m_inbox = std::make_shared<LiveInbox>();
    QTimer m_turn;
    bool m_leaving = false;

    struct Traffic
    {
        int messages = 0;
        qint64 units = 0; // UTF-16 units of the texts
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
};

void nudge_sessions()
{
    net_spawn([] {
        for (LiveSession* s : std::set<LiveSession*>(sessions()))
            s->check_outbox();
    });
}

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
    // A flood that has passed may log again when the next one comes.
    if (m_waiting.size() < size_t(kLiveBacklog) / 2)
        m_dropping = false;
    return std::exchange(m_waiting, {});
}

uint64_t LiveInbox::dropped() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

void live_set_ui_handlers(LiveUiHandlers h)
{
    std::lock_guard lock(g_handlers_mutex);
    g_handlers = std::move(h);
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

void net_start_session(std::shared_ptr<VoiceFrameSink> voice, std::shared_ptr<VoicePeerState> peers)
{
    uint64_t generation = net_bump_session_generation();
    net_spawn([generation, voice = std::move(voice), peers = std::move(peers)] {
        auto* s = new LiveSession(generation, voice, peers);
        s->setParent(net_thread_context());
        s->start();
    });
    nudge_sessions();
}

void net_stop_session()
{
    net_bump_session_generation();
    net_renew_session_token();
    {
        std::lock_guard lock(g_outbox_mutex);
        g_outbox.reset();
    }
    nudge_sessions();
}

void net_send_voice_frame(const QString& payload)
{
    QString text = live_voice_message(payload);
    std::lock_guard lock(g_outbox_mutex);
    if (!g_outbox)
        return;
    bool wake = false;
    {
        std::lock_guard qlock(g_outbox->mutex);
        wake = g_outbox->texts.empty();
        g_outbox->texts.push_back(std::move(text));
    }
    if (wake) {
        // The session object is only touched on its own thread.
        QMetaObject::invokeMethod(
            net_thread_context(),
            [] {
                std::shared_ptr<OutQueue> q;
                {
                    std::lock_guard lock(g_outbox_mutex);
                    q = g_outbox;
                }
                if (q && q->session)
                    q->session->flush();
            },
            Qt::QueuedConnection);
    }
}

void live_set_timings(int reconnect_ms, int turn_ms)
{
    g_reconnect_ms = reconnect_ms;
    g_turn_ms = turn_ms;
}

int live_session_count()
{
    return g_session_count.load();
}

int live_memory_releases()
{
    return g_memory_releases.load();
}

} // namespace net
