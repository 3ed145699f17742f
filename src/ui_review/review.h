// The screenshot self-review harness: environment switches, read once at the
// end of the UI set-up, make the running program load sample values into its
// own windows, press its own handlers, save PNG snapshots and small fixed
// check files into a review folder, and end the run in order when a check
// fails. Every step is a single-shot UI timer bound to the state; the
// modules are reached through the state and its composition root.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QQuickWindow;
struct AppState;

namespace ui_review {

// The exit status of a run ended by a failed check (2 and 3 are the
// start-up failures).
inline constexpr int kReviewFailureExit = 4;

// Reads every switch in its order and schedules the steps of each mode that
// is set and whose prerequisites hold, their delays multiplied by
// `time_scale` (the tests of the harness run the fixed schedules compressed).
void review_setup(AppState& s, double time_scale = 1.0);

// ---- the frame, shared by the modes ------------------------------------

// Present, as the switches take them: an empty value counts.
bool env_present(const char* name);
// Offscreen mode and a configuration folder, which every review but the
// update egg needs.
bool review_prerequisites();

// A review step `ms` after now: skipped once the state is gone or a check
// has failed.
void review_later(AppState& s, int ms, std::function<void(AppState&)> step);
// A review step once ready() holds, looked at every 100 ms (scaled like the
// delays), or after `tries` looks without it: a shot waits for what it shows
// (a window's new size, an animation's end), which a busy machine delays.
void review_when(
    AppState& s, std::function<bool(AppState&)> ready, int tries, std::function<void(AppState&)> step);
// The looks a step gives what the service brings (the map picture, the
// answer to a save) before it goes on without it: 30 s, for a machine busy
// enough to take seconds over a decode.
inline constexpr int kReviewServiceTries = 300;

// `count` delays from `first_ms` on, `step_ms` apart.
std::vector<int> evenly_spaced(int first_ms, int step_ms, int count);
// A frame number in a file name: two digits, a leading zero.
QString two_digits(int n);

// One review step per delay, each told its index.
void review_steps(
    AppState& s, const std::vector<int>& delays, const std::function<void(AppState&, int)>& step);

// The window's picture in physical pixels as 8-bit RGBA; none when the
// renderer gives none.
std::optional<QImage> window_snapshot_rgba(QQuickWindow* window);
// Saves `picture` (format from the name's extension) at `path`; false on any
// failure, which the caller may pass over.
bool save_picture(const QImage& picture, const QString& path);
// Save-shot: the window's picture into folder/name; false, with no file,
// when the snapshot or the write fails.
bool review_save_window_shot(QQuickWindow* window, const QString& folder, const QString& name);
// Writes a check file's fixed text in full; a failed write ends the run.
bool review_write_check(
    AppState& s, const QString& mode, const QString& folder, const QString& name, const QByteArray& text);
// The main window marked on screen or not, as its showing and hiding mark
// it; the set-up's timers follow.
void review_mark_shown(AppState& s, bool shown);
// The main window's logical size.
void review_resize(AppState& s, QSize size);
// The main window's picture once it is drawn at the logical `size`, looked
// at every 100 ms for at most 5 s: the window manager answers a resize in
// its own time and a busy machine draws the new size later still. After
// that, whatever picture the window gives (none without a window).
void review_when_drawn(
    AppState& s, QSize size, std::function<void(AppState&, const std::optional<QImage>&)> use);
// A shot of the main window drawn at `size` into folder/name; a failure
// only leaves the file out.
void review_shot_at(AppState& s, QSize size, const QString& folder, const QString& name);
// The same shot whose failure ends the run, naming the shot; `then` runs
// once it is saved. No main window: nothing at all.
void review_shot_at_or_fail(AppState& s, const QString& mode, QSize size, const QString& folder,
    const QString& name, std::function<void(AppState&)> then = {});
// Logs "review failure: <mode>: <check>" once and ends the event loop with
// kReviewFailureExit; every later step sees the failed flag.
void review_failure(AppState& s, const QString& mode, const QString& check);

// ---- rules of the modes, for their tests --------------------------------

// The top-right strip of the update egg in a picture of `size`.
QRect egg_crop(QSize size);
inline constexpr float kEggProgress[] = { -1.0f, 0.0f, 0.3f, 0.6f, 0.9f, 1.0f };

// One line of the timing file for `samples` (ms, any order) at `size`.
QString perf_line(const QString& label, std::vector<double> samples, QSize size);
inline constexpr const char* kPerfPages[]
    = { "dino", "map", "mapzoom", "voice", "shop", "bag", "notify", "help", "settings" };

// The tier cards' strip of a picture of `size` (may be empty).
QRect card_strip(QSize size);
// Separable Lanczos-3 resampling to exactly `out`; a picture of that size is
// copied as it is and an empty one gives a transparent picture.
QImage lanczos3_resize(const QImage& picture, QSize out);
inline constexpr QSize kCardFrameSize { 720, 150 };

// The test scenarios a scenario text selects, in their fixed order.
QStringList scenarios_selected(const QString& text);

// The check files' texts.
inline constexpr char kCircleCheck[] = R"({"outsideTransparent":true,"centerOpaque":true})";
inline constexpr char kToggleCheck[]
    = R"({"showThenHide":true,"restoreThenHide":true,"nativeStateAuthoritative":true})";
inline constexpr char kAdminLoadCheck[]
    = R"({"staleConnectionErrorCleared":true,"playersLoaded":true,"unrelatedErrorPreserved":true})";
inline constexpr char kPassStoreCheck[] = R"({"screensCaptured":7,"realUpgradeConfirmation":true,)"
                                          R"("ownedTierRepurchaseBlocked":true,"purchaseCancelled":true,)"
                                          R"("noPurchaseSubmitted":true})";
inline constexpr char kCardsCheck[] = R"({"tiersRendered":3,"staticViews":5,"nativeCardFrames":216,)"
                                      R"("characterPoses":8,"noPurchaseOrCharacterAction":true})";
inline constexpr char kShellCheck[]
    = R"({"premiumPlusOnly":true,"freePassPremiumExcluded":true,"adminWithoutPassExcluded":true,)"
      R"("loadingLogoutInvalidRankExcluded":true,"hiddenAnimationPaused":true,)"
      R"("visibleAnimationResumed":true,"screensCaptured":9})";
inline constexpr char kDashCheck[] = R"({"helpIsPage":true,"noHelpModal":true,"fixtureOnly":true})";

// ---- the modes ------------------------------------------------------------

// The map view zoomed to an eighth of the map (the tour's "mapzoom" and the
// scenario of that name).
void map_zoom(AppState& s);
void egg_review_schedule(AppState& s, const QString& folder);
// Logs "frame: <window title>" for each frame a Qt Quick window swaps (its
// object name when it has no title), for as long as the state lives.
void frame_log_start(AppState& s);
void perf_tour_schedule(AppState& s, const QString& output);
void perf_measure_page(AppState& s, const QString& output, const QString& label);
void snapshot_schedule(AppState& s, const QString& path);
void overlay_snapshots_schedule(AppState& s, const QString& folder);
void test_scenarios_schedule(AppState& s, const QString& text);
void circle_review_schedule(AppState& s, const QString& folder);
void f3_review_schedule(AppState& s, const QString& folder);
void pins_review_schedule(AppState& s, const QString& folder);
void feed_review_schedule(AppState& s, const QString& folder);
void adminmap_review_schedule(AppState& s, const QString& folder);
void adminload_review_schedule(AppState& s, const QString& folder);
void pass_page_review_schedule(AppState& s, const QString& folder);
void pass_store_review_schedule(AppState& s, const QString& folder);
void cards_review_schedule(AppState& s, const QString& folder);
void shell_review_schedule(AppState& s, const QString& folder);
void dash_review_schedule(AppState& s, const QString& folder);
void tour_review_schedule(AppState& s, const QString& folder);
void effects_review_schedule(AppState& s, const QString& folder);
void shop_review_schedule(AppState& s, const QString& folder);

} // namespace ui_review
