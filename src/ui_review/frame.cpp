/*
 * Runs the scripted checks and screenshots of the user interface, which are switched on by
 * environment variables. review_setup reads the variables and schedules the chosen modes; their
 * steps run later on the event loop through review_later, which scales each delay and drops the
 * step once a failure is recorded. Waiting for a drawn window, taking pictures and writing check
 * files build on that one timer helper. The first review_failure sets the shared flag in AppState,
 * logs its reason and asks the program to exit with its own code.
 */
#include "ui_review/review.h"

#include "app/app.h"
#include "app/overlaymodule.h"
#include "config/log.h"
#include "overlay/overlaylogic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPointer>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>

#include <cmath>

namespace ui_review {

// A variable that is set but empty counts as present.
bool env_present(const char* name)
{
    return qEnvironmentVariableIsSet(name);
}

bool review_prerequisites()
{
    return env_present("MORKALIN_OFFSCREEN") && env_present("MORKALIN_CONFIG_DIR");
}

void review_later(AppState& s, int ms, std::function<void(AppState&)> step)
{
    const double scaled = std::max(0.0, std::round(ms * s.review_time_scale));
    // Precise: a coarse timer of a late step may fire up to 5 % early, before
    // the short follow-up of the step ahead of it.
    QTimer::singleShot(int(scaled), Qt::PreciseTimer, &s.context, [&s, step = std::move(step)] {
        // Tested when the timer fires, not when it is set, so a failure also stops the steps that
        // were already scheduled.
        if (!s.review_failed)
            step(s);
    });
}

// Polls `ready` every 100 ms before scaling and then runs `step`. The step also runs when the
// tries are used up, so it must cope with a condition that never came true: 50 tries mean 50
// checks and a step after about 5 seconds at scale 1. If the condition holds at once, the step
// runs inside this call.
void review_when(
    AppState& s, std::function<bool(AppState&)> ready, int tries, std::function<void(AppState&)> step)
{
    if (tries <= 0 || ready(s)) {
        step(s);
        return;
    }
    review_later(s, 100, [ready = std::move(ready), tries, step = std::move(step)](AppState& st) mutable {
        review_when(st, std::move(ready), tries - 1, std::move(step));
    });
}

// For example 1000, 500, 3 gives 1000, 1500 and 2000; a count of zero or less gives an empty list.
std::vector<int> evenly_spaced(int first_ms, int step_ms, int count)
{
    std::vector<int> delays;
    for (int i = 0; i < count; ++i)
        delays.push_back(first_ms + step_ms * i);
    return delays;
}

// Pads with a zero, so 7 becomes "07"; longer numbers are not cut.
QString two_digits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// All timers start now, so the delays are measured from this call and do not add up. Each timer
// holds its own copy of `step`, and the caller's function need not outlive the call.
void review_steps(
    AppState& s, const std::vector<int>& delays, const std::function<void(AppState&, int)>& step)
{
    for (int i = 0; i < int(delays.size()); ++i)
        review_later(s, delays[i], [step, i](AppState& st) { step(st, i); });
}

// Empty without a window or when the renderer gives no picture. The size is in device pixels, not
// in the window's logical ones.
std::optional<QImage> window_snapshot_rgba(QQuickWindow* window)
{
    if (!window)
        return std::nullopt;
    QImage picture = window->grabWindow();
    if (picture.isNull())
        return std::nullopt;
    return picture.convertToFormat(QImage::Format_RGBA8888);
}

bool save_picture(const QImage& picture, const QString& path)
{
    // Written aside and renamed, so a reader never sees half a picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The file name's suffix picks the image format.
    QImageWriter writer(&file, QFileInfo(path).suffix().toLatin1());
    // Returning before commit discards the temporary file and leaves an earlier picture at this
    // path untouched.
    if (!writer.write(picture))
        return false;
    return file.commit();
}

bool review_save_window_shot(QQuickWindow* window, const QString& folder, const QString& name)
{
    const auto picture = window_snapshot_rgba(window);
    return picture && save_picture(*picture, QDir(folder).filePath(name));
}

bool review_write_check(
    AppState& s, const QString& mode, const QString& folder, const QString& name, const QByteArray& text)
{
    // Never creates the folder: a missing one fails the run here.
    QFile file(QDir(folder).filePath(name));
    // The flush is part of the test because write only fills a buffer; a full disk may show up
    // only here.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(text) == text.size() && file.flush();
    if (!written)
        review_failure(s, mode, QStringLiteral("write ") + name);
    return written;
}

// The flag is stored first, so that ui_timers_follow already finds the new value in the state.
void review_mark_shown(AppState& s, bool shown)
{
    s.window_shown = shown;
    ui_timers_follow(s);
}

void review_resize(AppState& s, QSize size)
{
    if (s.window)
        s.window->resize(size);
}

// Hands `use` a picture of the window at `size`, waiting up to 50 tries for it. The picture may
// still be empty or of another size after that, so `use` has to check it.
void review_when_drawn(
    AppState& s, QSize size, std::function<void(AppState&, const std::optional<QImage>&)> use)
{
    // Shared by the two functions below: the check leaves its picture here and the final step uses
    // it without drawing again.
    auto shot = std::make_shared<std::optional<QImage>>();
    review_when(
        s,
        [size, shot](AppState& st) {
            // Without a window there is nothing to wait for; `use` then gets an empty picture at
            // once.
            if (!st.window)
                return true;
            if (st.window->size() != size)
                return false;
            *shot = window_snapshot_rgba(st.window);
            // The window can report its new size before a picture of that size is drawn, so both
            // are compared. At a pixel ratio of 1.5, a window of 800 x 600 must give 1200 x 900.
            return *shot && (*shot)->size() == size * st.window->devicePixelRatio();
        },
        50,
        [shot, use = std::move(use)](AppState& st) {
            // Reached with no fitting picture when the tries ran out; one last picture is taken at
            // whatever size the window has now.
            if (!*shot || !st.window || (*shot)->size() != st.window->size() * st.window->devicePixelRatio())
                *shot = window_snapshot_rgba(st.window);
            use(st, *shot);
        });
}

void review_shot_at(AppState& s, QSize size, const QString& folder, const QString& name)
{
    review_when_drawn(
        s, size, [path = QDir(folder).filePath(name)](AppState&, const std::optional<QImage>& shot) {
            if (shot)
                save_picture(*shot, path);
        });
}

// Unlike review_shot_at, a picture that is missing or cannot be saved fails the run, and `then`
// runs only after a successful save. With no window the chain ends without a failure and without
// `then`.
void review_shot_at_or_fail(AppState& s, const QString& mode, QSize size, const QString& folder,
    const QString& name, std::function<void(AppState&)> then)
{
    review_when_drawn(s, size,
        [mode, path = QDir(folder).filePath(name), name, then = std::move(then)](
            AppState& st, const std::optional<QImage>& shot) {
            if (!st.window)
                return;
            if (!shot || !save_picture(*shot, path)) {
                review_failure(st, mode, QStringLiteral("shot ") + name);
                return;
            }
            if (then)
                then(st);
        });
}

// Only the first failure is logged. The exit request returns to the caller, which must itself
// return to skip the rest of its step.
void review_failure(AppState& s, const QString& mode, const QString& check)
{
    if (s.review_failed)
        return;
    s.review_failed = true;
    log_line(QStringLiteral("review failure: ") + mode + QStringLiteral(": ") + check);
    // Through the event loop, so the program shuts down in order.
    QCoreApplication::exit(kReviewFailureExit);
}

// The top right strip below the first 34 rows, at most 560 x 76 and clipped to the picture. 1280 x
// 800 gives x 720, y 34 and the full strip; 500 x 80 gives x 0, width 500 and height 46.
QRect egg_crop(QSize size)
{
    const int w = size.width(), h = size.height();
    const int x = w >= 560 ? w - 560 : 0;
    const int y = h >= 34 ? 34 : h;
    return { x, y, std::min(560, w - x), std::min(76, h - y) };
}

// ---- the small modes of the frame --------------------------------------

void egg_review_schedule(AppState& s, const QString& folder)
{
    for (int i = 0; i < int(std::size(kEggProgress)); ++i) {
        // Each picture is taken 400 ms after its values are set and before the next values arrive:
        // the second sets at 6900, is taken at 7300, and the third sets at 7800. Both delays scale
        // alike, so the order holds.
        review_later(s, 6000 + 900 * i, [folder, i](AppState& st) {
            AppBridgeReviewView v(st.bridge);
            v.set_update_latest_version(QStringLiteral("0.7.99"));
            v.set_update_available(true);
            v.set_update_progress(kEggProgress[i]);
            review_later(st, 400, [folder, i](AppState& st2) {
                const auto picture = window_snapshot_rgba(st2.window);
                if (!picture)
                    return;
                save_picture(picture->copy(egg_crop(picture->size())),
                    QDir(folder).filePath(QStringLiteral("egg-%1.png").arg(i)));
            });
        });
    }
}

void snapshot_schedule(AppState& s, const QString& path)
{
    review_later(s, 12000, [path](AppState& st) {
        const auto picture = window_snapshot_rgba(st.window);
        if (!picture) {
            log_line(QStringLiteral("snapshot: ")
                + (st.window ? QStringLiteral("the renderer gave no picture")
                             : QStringLiteral("no main window")));
            return;
        }
        save_picture(*picture, path);
        log_line(QStringLiteral("snapshot saved"));
    });
}

void overlay_snapshots_schedule(AppState& s, const QString& folder)
{
    review_later(s, 10000, [folder](AppState& st) {
        QStringList written;
        if (map::OverlayDriver* windows = st.features.overlay ? &st.features.overlay->windows() : nullptr) {
            const std::pair<map::OverlayWindow*, const char*> shots[] = {
                { windows->hud(), "hud.png" },
                { windows->bigmap(), "bigmap.png" },
                { windows->status_banner(), "stash.png" },
                { windows->key_hints(), "keys.png" },
            };
            // An overlay that was never made, or has no Qt Quick window yet, is skipped.
            for (const auto& [window, name] : shots)
                if (window && window->window()
                    && review_save_window_shot(window->window(), folder, QString::fromLatin1(name)))
                    written.append(QString::fromLatin1(name));
        }
        // The line names what is in the folder, so an empty one is no surprise.
        log_line(written.isEmpty()
                ? QStringLiteral("overlay snapshots: none saved, no overlay window is open")
                : QStringLiteral("overlay snapshots saved: ") + written.join(QStringLiteral(", ")));
    });
}

namespace {

// Follows every Qt Quick window the program creates, from the moment its
// native window exists, and logs each frame it swaps.
class FrameLog final : public QObject
{
public:
    FrameLog()
    {
        // Windows made before the filter is installed are picked up here.
        for (QWindow* w : QGuiApplication::allWindows())
            follow(w);
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Sent when the native window is created and also before it is destroyed; the mark set in
        // follow keeps the second from connecting again.
        if (event->type() == QEvent::PlatformSurface)
            follow(object);
        return false;
    }

private:
    void follow(QObject* object)
    {
        auto* window = qobject_cast<QQuickWindow*>(object);
        if (!window || window->property(kFollowed).toBool())
            return;
        // A dynamic property on the window itself, so each window is connected once and each frame
        // gives one line.
        window->setProperty(kFollowed, true);
        // Emitted on the render thread; the line is written on this one.
        connect(window, &QQuickWindow::frameSwapped, this, [window = QPointer<QQuickWindow>(window)] {
            // The call is queued from the render thread, and the window may be gone by the time it
            // runs.
            if (window)
                log_line(QStringLiteral("frame: ")
                    + (window->title().isEmpty() ? window->objectName() : window->title()));
        });
    }
    static constexpr const char* kFollowed = "morkalinFrameLog";
};

} // namespace

void frame_log_start(AppState& s)
{
    auto* log = new FrameLog;
    log->setParent(&s.context);
    QCoreApplication::instance()->installEventFilter(log);
}

// ---- the switches ----------------------------------------------------------

void review_setup(AppState& s, double time_scale)
{
    // Must come before any scheduling, since review_later reads the scale when a step is
    // scheduled.
    s.review_time_scale = time_scale;
    const bool prerequisites = review_prerequisites();
    const auto value = [](const char* name) { return qEnvironmentVariable(name); };
    if (env_present("MORKALIN_FRAME_LOG"))
        frame_log_start(s);
    if (env_present("MORKALIN_EGG_REVIEW"))
        egg_review_schedule(s, value("MORKALIN_EGG_REVIEW"));
    if (env_present("MORKALIN_PERF"))
        perf_tour_schedule(s, value("MORKALIN_PERF"));
    // The reviews that need offscreen mode and a configuration folder, in
    // the order they are read.
    const std::pair<const char*, void (*)(AppState&, const QString&)> reviews[] = {
        { "MORKALIN_CIRCLE_REVIEW", circle_review_schedule },
        { "MORKALIN_F3_REVIEW", f3_review_schedule },
        { "MORKALIN_GENTLE_REVIEW", cards_review_schedule },
        { "MORKALIN_PREMIUM_SHELL_REVIEW", shell_review_schedule },
        { "MORKALIN_KEMRA_STORE_REVIEW", pass_store_review_schedule },
        { "MORKALIN_DASH_REVIEW", dash_review_schedule },
        { "MORKALIN_ADMINLOAD_REVIEW", adminload_review_schedule },
        { "MORKALIN_UI_REVIEW", tour_review_schedule },
        { "MORKALIN_KEMRA_REVIEW", pass_page_review_schedule },
        { "MORKALIN_PINS_REVIEW", pins_review_schedule },
        { "MORKALIN_FEED_REVIEW", feed_review_schedule },
        { "MORKALIN_ADMINMAP_REVIEW", adminmap_review_schedule },
        { "MORKALIN_EFFECTS_REVIEW", effects_review_schedule },
        { "MORKALIN_SHOP_REVIEW", shop_review_schedule },
    };
    // Several reviews may be switched on together; their timers then run side by side.
    if (prerequisites)
        for (const auto& [name, schedule] : reviews)
            if (env_present(name))
                schedule(s, value(name));
    if (const auto page = env_unicode("MORKALIN_PAGE"))
        open_page_id(s, *page);
    if (env_present("MORKALIN_SNAPSHOT"))
        snapshot_schedule(s, value("MORKALIN_SNAPSHOT"));
    if (env_present("MORKALIN_SNAP_OVERLAYS"))
        overlay_snapshots_schedule(s, value("MORKALIN_SNAP_OVERLAYS"));
    // The scenarios press handlers that act on the account: only in a
    // review set-up, like the reviews.
    if (const auto text = env_unicode("MORKALIN_TEST"); text && prerequisites)
        test_scenarios_schedule(s, *text);
}

} // namespace ui_review
