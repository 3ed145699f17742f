// Renderer choice, the GPU start guard and the watchdog. "Compatibility mode"
// draws every window on the CPU with Qt Quick's software scene graph, and so
// does a machine whose only OpenGL device is a software one (see
// window/scenegraph.h); the effects are pictures, so both look alike. Marker
// files in the configuration folder carry trouble from one start to the next.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

bool gpu_in_use();
// Sets gpu_in_use once, before any window exists, and selects the software
// rasteriser for compatibility mode.
void choose_renderer(bool allow_gpu);
void set_gpu_in_use_for_test(bool on);
struct SceneGraphChoice;
// Logs the scene graph chosen for the windows and makes gpu_in_use say what
// draws: a graphics card chosen on a machine without one still draws on the
// CPU, so the status, the start guard and the watchdog treat it as that.
void renderer_follow_scene_graph(const SceneGraphChoice& choice);
// Whether the last scene graph choice found a graphics device to draw on
// (true until one is made): without one a restart on the card changes nothing.
bool graphics_device_found();

void arm_gpu_start_guard(int confirm_ms = 6000);
void confirm_gpu_start();
// Removes the marker only when this copy wrote it and has not confirmed its
// start: a copy on its way out after an update leaves the new copy's.
void clear_gpu_start_marker();
// An update hands the configuration folder to a new copy: this copy's start
// counts as confirmed, and it touches the new copy's marker no more.
void gpu_start_guard_hand_over();
// Trimmed content of render-safe; empty when missing or unreadable.
QString render_safe_text();

struct RendererStatus
{
    QString text;
    bool restart = false;
};
// `device`: graphics_device_found. Without a device the CPU draws whatever
// is chosen, and the status says why instead of offering a restart.
RendererStatus renderer_status(bool gpu, const QString& render_mode, const QString& render_safe, bool device);

void watchdog_screen_set(const QString& page);
QString watchdog_screen();

// The watchdog's decision per poll, apart from threads and clocks.
class WatchdogCore
{
public:
    struct Outcome
    {
        QString log;
        bool write_render_safe = false;
    };
    static constexpr int kFrozenPolls = 15;

    std::optional<Outcome> poll(quint64 heartbeat, bool gpu, const QString& screen, bool renderer_forced);

private:
    quint64 m_last = 0;
    int m_count = 0;
    bool m_reported = false;
};

// The watchdog thread and the heartbeat it reads: before each poll it asks
// the UI thread for a beat, which the next poll finds unless the UI thread
// was stuck. The UI thread is woken once a poll, by the watchdog alone.
class Watchdog : public QObject
{
public:
    explicit Watchdog(std::chrono::milliseconds poll = std::chrono::seconds(1));
    ~Watchdog() override;
    // False when the thread cannot be started.
    bool start();

private:
    void ask_for_beat();

    std::chrono::milliseconds m_poll;
    QElapsedTimer m_started; // the UI thread's
    std::atomic<quint64> m_heartbeat { 1 };
    std::atomic<bool> m_asked { false };
    std::jthread m_thread;
};
