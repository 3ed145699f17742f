#include "platform/renderer.h"

#include "config/laststeps.h"
#include "config/log.h"
#include "window/scenegraph.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <condition_variable>
#include <mutex>

#include <sys/stat.h>

namespace {
std::atomic<bool> g_gpu_in_use { false };
std::atomic<bool> g_graphics_device { true };
bool g_gpu_start_confirmed = false;
bool g_gpu_start_armed = false; // this copy wrote the marker it may remove
std::mutex g_screen_mutex;
QString g_screen;

QString marker(const char* name)
{
    return config_path(QString::fromLatin1(name));
}

// Written whole beside and moved into place, as every file of the folder:
// whatever stood at the name (a FIFO, a link) is replaced, never waited on
// or written through.
void write_marker(const char* name, const QByteArray& content)
{
    const QString error = config_file_write(QString::fromLatin1(name), content);
    if (!error.isEmpty())
        log_line(QStringLiteral("renderer: could not write %1: %2").arg(QLatin1String(name), error));
}

// Only a value that is text decides; bytes that are not UTF-8 count as unset.
std::optional<QString> renderer_forced_value()
{
    return env_unicode("MORKALIN_RENDERER");
}

bool renderer_forced()
{
    return renderer_forced_value().has_value();
}

// Whether an unfinished start left its marker: only a regular file counts.
// Anything else at the name (a folder, a FIFO, a device, a link) is moved
// aside once, so it can neither pin the renderer nor block the next marker.
bool gpu_start_marker_found()
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(marker("gpu-starting")).constData(), &st) != 0)
        return false;
    if (S_ISREG(st.st_mode))
        return true;
    config_file_keep_damaged(QStringLiteral("gpu-starting"), QStringLiteral("renderer"));
    return false;
}
} // namespace

bool gpu_in_use()
{
    return g_gpu_in_use.load();
}

void set_gpu_in_use_for_test(bool on)
{
    g_gpu_in_use = on;
}

void choose_renderer(bool allow_gpu)
{
    bool gpu = false;
    if (const auto v = renderer_forced_value()) {
        gpu = *v == QLatin1String("gpu") || *v == QLatin1String("skia");
    } else if (allow_gpu) {
        if (gpu_start_marker_found()) {
            write_marker("render-safe", "start");
            QFile::remove(marker("gpu-starting"));
            log_line(QStringLiteral(
                "renderer: the last start on the graphics card did not finish, using compatibility mode"));
        }
        gpu = !QFile::exists(marker("render-safe"));
    }
    g_gpu_in_use = gpu;
    if (!gpu) {
        // The windows draw with the software scene graph; what else asks
        // OpenGL (the skin editor's browser engine) keeps off the device too.
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
    log_line(QStringLiteral("renderer: main window on ")
        + (gpu ? QStringLiteral("graphics card") : QStringLiteral("CPU (compatibility mode)")));
}

void renderer_follow_scene_graph(const SceneGraphChoice& choice)
{
    const bool software = choice.graph == SceneGraph::Software;
    log_line(QStringLiteral("renderer: windows drawn ")
        + (software ? QStringLiteral("by the software scene graph (") : QStringLiteral("through OpenGL ("))
        + choice.why + ')');
    if (software && g_gpu_in_use.exchange(false))
        log_line(QStringLiteral("renderer: main window on CPU (") + choice.why + ')');
    g_graphics_device = choice.device;
}

bool graphics_device_found()
{
    return g_graphics_device.load();
}

void arm_gpu_start_guard(int confirm_ms)
{
    if (!g_gpu_in_use || g_gpu_start_confirmed || renderer_forced())
        return;
    write_marker("gpu-starting", "1");
    g_gpu_start_armed = true;
    // An end at once (the X server gone) is no unfinished start of the card's.
    last_step_remove(LastStep::GpuStartMarker, marker("gpu-starting"));
    QTimer::singleShot(confirm_ms, [] { confirm_gpu_start(); });
}

void confirm_gpu_start()
{
    g_gpu_start_confirmed = true;
    last_step_drop(LastStep::GpuStartMarker);
    if (std::exchange(g_gpu_start_armed, false))
        QFile::remove(marker("gpu-starting"));
}

void clear_gpu_start_marker()
{
    last_step_drop(LastStep::GpuStartMarker);
    if (std::exchange(g_gpu_start_armed, false))
        QFile::remove(marker("gpu-starting"));
}

void gpu_start_guard_hand_over()
{
    // Our own start is over; what is written from now on is the new copy's.
    confirm_gpu_start();
}

QString render_safe_text()
{
    const ConfigFileText file = config_file_read(QStringLiteral("render-safe"));
    return file.bytes ? QString::fromUtf8(*file.bytes).trimmed() : QString();
}

RendererStatus renderer_status(bool gpu, const QString& render_mode, const QString& render_safe, bool device)
{
    const bool software = render_mode == QLatin1String("software");
    RendererStatus st;
    if (gpu)
        st.text = QStringLiteral("ตอนนี้: ใช้การ์ดจอ (ลื่น กิน CPU น้อย)");
    else if (software)
        st.text = QStringLiteral("ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ)");
    else if (!render_safe.trimmed().isEmpty())
        st.text = QStringLiteral("ตอนนี้: โหมดเข้ากันได้ · แอปสลับให้เอง เพราะครั้งก่อนเปิดด้วยการ์ดจอแล้วค้าง");
    else if (!device)
        st.text = QStringLiteral("ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ) · ไม่พบการ์ดจอในเครื่องนี้");
    else
        st.text = QStringLiteral("ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ)");
    st.restart = software ? gpu : (render_safe.trimmed().isEmpty() && !gpu && device);
    return st;
}

void watchdog_screen_set(const QString& page)
{
    std::lock_guard lock(g_screen_mutex);
    g_screen = page;
}

QString watchdog_screen()
{
    std::lock_guard lock(g_screen_mutex);
    return g_screen;
}

std::optional<WatchdogCore::Outcome> WatchdogCore::poll(
    quint64 heartbeat, bool gpu, const QString& screen, bool forced)
{
    const QString renderer = gpu ? QStringLiteral("graphics card") : QStringLiteral("CPU");
    const QString where = QStringLiteral(" (screen '") + screen + QStringLiteral("', ") + renderer + ')';
    if (heartbeat == m_last) {
        ++m_count;
        if (m_count == kFrozenPolls && !m_reported) {
            m_reported = true;
            return Outcome { QStringLiteral("frozen: the window has not responded for 15 s") + where,
                gpu && !forced };
        }
        return std::nullopt;
    }
    std::optional<Outcome> out;
    if (m_count > 2)
        out = Outcome {
            QStringLiteral("slow: the window did not respond for about %1 s").arg(m_count) + where, false
        };
    m_last = heartbeat;
    m_count = 0;
    m_reported = false;
    return out;
}

Watchdog::Watchdog(std::chrono::milliseconds poll)
    : m_poll(poll)
{
}

Watchdog::~Watchdog()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void Watchdog::ask_for_beat()
{
    // One request at a time: a frozen UI thread does not pile them up.
    if (m_asked.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_heartbeat = 1 + quint64(m_started.elapsed());
            m_asked = false;
        },
        Qt::QueuedConnection);
}

bool Watchdog::start()
{
    m_started.start();
    m_heartbeat = 1;
    try {
        m_thread = std::jthread([this](std::stop_token stop) {
            WatchdogCore core;
            std::mutex sleep_mutex;
            std::condition_variable_any wake;
            while (!stop.stop_requested()) {
                ask_for_beat();
                std::unique_lock lock(sleep_mutex);
                // Wakes early only when asked to stop.
                if (wake.wait_for(lock, stop, m_poll, [] { return false; }) || stop.stop_requested())
                    break;
                const auto out
                    = core.poll(m_heartbeat.load(), gpu_in_use(), watchdog_screen(), renderer_forced());
                if (!out)
                    continue;
                log_line(out->log);
                if (out->write_render_safe)
                    write_marker("render-safe", "frozen");
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}
