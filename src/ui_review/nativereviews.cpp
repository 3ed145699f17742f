// The reviews of native window behaviour: the round big map really round
// (transparent corner, opaque centre) in a big-map window of its own, and
// the app key driving the main window through hide, show, minimize and
// restore, with the native window's answer checked after every press.
#include "ui_review/review.h"

#include "app/app.h"
#include "app/overlaymodule.h"
#include "map/minimap.h"
#include "overlay/overlaywindows.h"
#include "platform/nativewindow.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace ui_review {

namespace {

// Names the review in its failure reports and in its check file, so a wrong name would file a
// result under another review.
const QString kCircle = QStringLiteral("circle");
const QString kToggle = QStringLiteral("f3");
// Both the side of the rendered picture and the open size of the disc that shows it, so the two
// change together.
constexpr int kRound = 620;

// The map picture of the round render: a setting of the review set-up.
QString review_map_path()
{
    // A map named outright wins over the config folder's picture. With neither variable set, the
    // path is relative to the working directory, and a picture missing there surfaces as the "map
    // picture" failure.
    if (env_present("MORKALIN_REVIEW_MAP"))
        return qEnvironmentVariable("MORKALIN_REVIEW_MAP");
    return QDir(qEnvironmentVariable("MORKALIN_CONFIG_DIR")).filePath(QStringLiteral("review-map.png"));
}

// The alpha byte of pixel (x, y) of an RGBA picture; none past its end.
std::optional<int> alpha_at(const QImage& rgba, int x, int y)
{
    // Four bytes a pixel leave no padding between rows, so the offset needs just the width: in a
    // 620-wide picture, pixel (310, 310) has its alpha at (310 * 620 + 310) * 4 + 3 = 770043.
    const qsizetype offset = (qsizetype(y) * rgba.width() + x) * 4 + 3;
    // An x past the width needs its own test, because its offset would fall inside the next row; a
    // y past the height is caught by the byte count.
    if (x < 0 || y < 0 || x >= rgba.width() || offset >= rgba.sizeInBytes())
        return std::nullopt;
    return rgba.constBits()[offset];
}

// The waiting lambdas share ownership of the overlay, which keeps it alive until this runs.
void circle_save_shot(AppState& s, const QString& folder, const std::shared_ptr<map::BigMapOverlay>& window)
{
    const auto picture = window_snapshot_rgba(window->window());
    if (!picture || !save_picture(*picture, QDir(folder).filePath(QStringLiteral("hold-M-circle.png")))) {
        review_failure(s, kCircle, QStringLiteral("hold-M shot"));
        return;
    }
    window->hide();
}

void circle_check(AppState& s, const QString& folder)
{
    QImage picture(review_map_path());
    if (picture.isNull()) {
        review_failure(s, kCircle, QStringLiteral("map picture"));
        return;
    }
    map::MinimapScene scene;
    scene.picture = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (scene.picture.isNull()) {
        review_failure(s, kCircle, QStringLiteral("map picture"));
        return;
    }
    scene.picture_scale = 1.0f;
    scene.centre = QPointF(520, 510);
    scene.span = 600;
    const auto round = map::minimap_render(scene, kRound, kRound, map::MinimapShape::Round);
    if (!round || round->isNull()) {
        review_failure(s, kCircle, QStringLiteral("round render"));
        return;
    }
    const QImage rgba = round->convertToFormat(QImage::Format_RGBA8888);
    // The corner lies about 438 pixels from the centre, well outside the radius of 310. An empty
    // answer from alpha_at differs from 0 as well, so it fails here too.
    if (alpha_at(rgba, 0, 0) != 0) {
        review_failure(s, kCircle, QStringLiteral("outside transparent"));
        return;
    }
    if (alpha_at(rgba, kRound / 2, kRound / 2) != 255) {
        review_failure(s, kCircle, QStringLiteral("centre opaque"));
        return;
    }
    // Written before the overlay is opened, so it vouches for the render alone; trouble with the
    // window is reported separately.
    if (!review_write_check(s, kCircle, folder, QStringLiteral("circle-check.json"), kCircleCheck))
        return;

    QQmlEngine* engine = s.features.overlay ? s.features.overlay->window_engine() : nullptr;
    QString error;
    std::shared_ptr<map::BigMapOverlay> window
        = engine ? map::BigMapOverlay::create(*engine, &error) : nullptr;
    if (!window) {
        review_failure(s, kCircle, QStringLiteral("hold-M shot"));
        return;
    }
    window->update([](BigMapView& v) {
        v.window_w = 1000;
        v.window_h = 840;
        v.open_x = 190;
        v.open_y = 110;
        v.open_size = kRound;
        v.closed_size = 180;
        // Keeps the closed disc concentric with the open one: 190 + (620 - 180) / 2 = 410 and 110
        // + 220 = 330, so both centre on (500, 420), the middle of the 1000 x 840 window.
        v.closed_x = 190 + (kRound - 180) / 2;
        v.closed_y = 110 + (kRound - 180) / 2;
        v.heading_visible = true;
        v.heading = 35;
        v.zone_name = QStringLiteral("Central Plains");
    });
    window->set_map_crop(*round);
    // Dividing by the device scale keeps the offset at 6000 device pixels: at a scale of 1.5 it
    // becomes -4000.
    window->set_position(QPointF(-6000, 0) / window->device_scale());
    window->show();
    // A second update after show(), so that the window first appears with the disc closed and
    // there is an opening to wait for.
    window->update([](BigMapView& v) { v.is_open = true; });
    // Shot once the disc has grown and faded in (0.45 s on a quiet machine).
    review_later(s, 450, [folder, window](AppState& st) {
        review_when(
            st, [window](AppState&) { return window->disc_open(); }, 50,
            [folder, window](AppState& later) { circle_save_shot(later, folder, window); });
    });
}

// ---- the app key ---------------------------------------------------------

bool shown(const AppState& s)
{
    return s.window_shown;
}

// Asks the window itself, where shown() reads the app's own flag; the steps test both so that the
// two cannot drift apart unnoticed. No window counts as not visible.
bool visible(const AppState& s)
{
    return s.window && s.window->isVisible();
}

// The native answer; a missing one fails like a wrong one.
std::optional<bool> minimized(const AppState& s)
{
    return window_is_minimized(s.window);
}

// Reports the failure itself and hands the result back, so a caller just decides whether to go on.
bool expect(AppState& s, bool holds, const char* check)
{
    if (!holds)
        review_failure(s, kToggle, QString::fromLatin1(check));
    return holds;
}

void press(AppState& s)
{
    hotkey_action(s, HotkeyAction::App, true);
}

void show_then_minimize(AppState& s)
{
    main_window_show(s);
    if (s.window)
        s.window->showMinimized();
}

// Each step starts from the state the one before it left, so the order matters: hide, press to
// show, press to hide, minimize, press to restore, press to hide, minimize, restore natively,
// press to hide.
void f3_toggle_check(AppState& s, const QString& folder, int index)
{
    switch (index) {
    case 0:
        main_window_hide(s);
        break;
    case 1:
        press(s);
        expect(s, shown(s) && visible(s), "shown after press");
        break;
    case 2:
        press(s);
        expect(s, !shown(s) && !visible(s), "hidden after press");
        break;
    case 3:
    case 6:
        show_then_minimize(s);
        break;
    case 4:
        // Pressing a window that is not minimized would test a different transition, so the press
        // depends on the check. Its effect is examined in the next step, which gives the window
        // system time to restore.
        if (expect(s, minimized(s) == true, "minimized"))
            press(s);
        break;
    case 5:
        // The second check is skipped when the first fails, so one fault gives one report. An
        // empty native answer equals neither true nor false, and so fails here as it does in step
        // 4.
        if (!expect(s, shown(s), "shown after restore") || !expect(s, minimized(s) == false, "restored"))
            return;
        press(s);
        expect(s, !shown(s), "hidden after restore");
        break;
    case 7:
        // Restores the window without the app key, so the next press shows whether the app treats
        // it as open and hides it.
        window_restore_native(s.window);
        break;
    case 8:
        if (!expect(s, minimized(s) == false, "natively restored"))
            return;
        press(s);
        if (!expect(s, !shown(s) && !visible(s), "hidden after native restore"))
            return;
        if (!review_write_check(s, kToggle, folder, QStringLiteral("native-toggle-check.json"), kToggleCheck))
            return;
        // The press above has hidden the window, so it must be shown again for the shot.
        main_window_show(s);
        review_save_window_shot(s.window, folder, QStringLiteral("native-review.png"));
        break;
    default:
        break;
    }
}

} // namespace

void circle_review_schedule(AppState& s, const QString& folder)
{
    review_later(s, 1500, [folder](AppState& st) { circle_check(st, folder); });
}

void f3_review_schedule(AppState& s, const QString& folder)
{
    std::vector<int> delays;
    // Nine delays for cases 0 to 8, from 1800 to 5800 ms; a new case needs a higher count here.
    for (int i = 0; i < 9; ++i)
        delays.push_back(1800 + 500 * i);
    review_steps(s, delays, [folder](AppState& st, int index) { f3_toggle_check(st, folder, index); });
}

} // namespace ui_review
