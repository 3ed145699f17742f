/*
 * Runs a scripted check of the shared pins against the mock service, one numbered step per call.
 * The steps share the map context and build on each other: the view is framed, a pin is placed,
 * then saved, then verified, and at the end the connection loss must empty the rows. Verified
 * results are written as small JSON files, and the first mismatch ends its step with a report.
 */
#include "map/pinsreview.h"

#include "map/mapview.h"
#include "map/sharedpins.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace map {

namespace {

ReviewStepResult failed(const QString& report)
{
    return { ReviewOutcome::Failed, report };
}

// Written in full into the folder, which must exist (it is never created);
// a failed write fails the step.
std::optional<ReviewStepResult> write_check(const QString& folder, const char* name, const QByteArray& text)
{
    QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
    // The flush belongs to the test because write may only fill the buffer, and a disk error would
    // then show up only here.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size() && f.flush())
        return std::nullopt;
    return failed(QStringLiteral("write ") + QLatin1String(name));
}

// Offers the held snapshot changed by `edit` with no pins; the rows must not change.
std::optional<QString> refused(MapContext& ctx, const char* what, const std::function<void(net::Json&)>& edit)
{
    const int before = ctx.view.shared_pin_rows()->rowCount();
    net::Json copy = *ctx.map.pins.snapshot;
    // With the pins emptied, an accepted snapshot shows up as a changed row count. Starting from 0
    // rows the counts would match either way, but checks() later demands the own pin, so an empty
    // list still fails the step.
    copy["pins"] = net::Json::array();
    edit(copy);
    sharedpins_apply_snapshot(ctx, copy);
    const int after = ctx.view.shared_pin_rows()->rowCount();
    if (after == before)
        return std::nullopt;
    return QStringLiteral("%1 snapshot was accepted: rows %2 -> %3")
        .arg(QLatin1String(what))
        .arg(before)
        .arg(after);
}

ReviewStepResult checks(MapContext& ctx, const QString& folder)
{
    // refused() dereferences the held snapshot, so this must come before the offers.
    if (!ctx.map.pins.snapshot || !ctx.map.pins.snapshot->is_object())
        return failed(QStringLiteral("no held snapshot to copy"));
    const quint64 revision = ctx.map.pins.revision;
    // Each offer alters one identifying field besides the pins, so a report names the rule that
    // let it through. Revision 7 is offered as 6; 0 stays 0, because the unsigned subtraction
    // would wrap to a huge number.
    const std::pair<const char*, std::function<void(net::Json&)>> offers[] = {
        { "stale", [&](net::Json& j) { j["revision"] = revision > 0 ? revision - 1 : 0; } },
        { "wrong instance", [](net::Json& j) { j["instance"] = "obsolete-instance"; } },
        { "wrong account", [](net::Json& j) { j["viewer"] = "76561190000000003"; } },
    };
    for (const auto& [what, edit] : offers)
        if (auto report = refused(ctx, what, edit))
            return failed(*report);
    if (auto fault = write_check(folder, "ordering-check.json",
            R"({"staleSnapshotsRejected":true,"wrongInstanceRejected":true,"wrongAccountRejected":true})"))
        return *fault;

    const auto pin = pins_find_own_meeting_point(ctx.view.shared_pin_rows()->rows());
    if (!pin)
        return failed(QStringLiteral("mock native waypoint must be saved"));
    // The fractions must match the point picked in step 1. On a 1024 x 1024 map the pin is
    // expected at (532.48, 563.2); the tolerance of 0.01 absorbs float rounding, and the negated
    // test also fails a NaN coordinate.
    const double want_x = ctx.view.map_w() * 0.52, want_y = ctx.view.map_h() * 0.55;
    if (!(std::abs(pin->x - want_x) < 0.01 && std::abs(pin->y - want_y) < 0.01))
        return failed(QStringLiteral("coordinate round trip: (%1, %2) against (%3, %4)")
                          .arg(pin->x, 0, 'f', 4)
                          .arg(pin->y, 0, 'f', 4)
                          .arg(want_x, 0, 'f', 4)
                          .arg(want_y, 0, 'f', 4));
    if (ctx.view.pin_armed())
        return failed(QStringLiteral("mark mode still on after the save"));
    if (auto fault = write_check(folder, "native-pin-check.json",
            QStringLiteral(R"({"saved":true,"coordinateRoundTrip":true,"sharedWith":%1,"visiblePins":%2})")
                .arg(ctx.view.map_mark_mode())
                .arg(ctx.view.shared_pin_rows()->rowCount())
                .toLatin1()))
        return *fault;
    return { ReviewOutcome::Done, {} };
}

} // namespace

// Both the address and the server's own hello must say mock, which keeps the scripted pin away
// from an ordinary service. Before a hello has arrived the answer is false.
bool pins_review_mock_ok(const MapContext& ctx)
{
    return ctx.host.base_url() == kReviewMockBase && ctx.live.last_hello
        && net::json_flag(*ctx.live.last_hello, "mock");
}

std::optional<SharedPinRow> pins_find_own_meeting_point(const QList<SharedPinRow>& rows)
{
    // Both conditions count: another player's pin may carry the same label, and the own player may
    // have pins with other names. The row is returned as a copy, so it stays valid when the model
    // changes.
    for (const SharedPinRow& r : rows)
        if (r.mine && r.label == kMeetingPointName)
            return r;
    return std::nullopt;
}

bool pins_review_ready(const MapContext& ctx, int step)
{
    // Only step 3 has to wait, until the pin saved in step 2 appears among the rows. Off the mock
    // the answer is true as well, since the step then does nothing and waiting for the pin would
    // serve no purpose.
    if (step != 3 || !pins_review_mock_ok(ctx))
        return true;
    return pins_find_own_meeting_point(ctx.view.shared_pin_rows()->rows()).has_value();
}

ReviewStepResult pins_review_step(
    MapContext& ctx, const QString& folder, int step, const PinsReviewWindow& window)
{
    // Checked again at each step, before anything in the context is touched.
    if (!pins_review_mock_ok(ctx))
        return {};
    const float w = ctx.view.map_w(), h = ctx.view.map_h();
    switch (step) {
    case 0:
        // Opening the page asks for the map picture and the shared pins.
        if (window.open_map)
            window.open_map();
        // Following is switched off before the fixed centre is set; the view then spans the map's
        // full width around its middle.
        ctx.view.set_map_follow_me(false);
        ctx.view.set_map_center_x(w * 0.5f);
        ctx.view.set_map_center_y(h * 0.5f);
        ctx.view.set_map_view_width(w);
        map_update_view(ctx);
        break;
    case 1:
        ctx.view.set_pin_armed(true);
        ctx.view.set_adminmap_warp_mode(false);
        // checks() recomputes this point from the same fractions, so change both together.
        sharedpins_pick_point(ctx, w * 0.52f, h * 0.55f);
        // pins_find_own_meeting_point searches for exactly this name; with another one step 3
        // would never become ready.
        ctx.view.set_pin_name(kMeetingPointName);
        ctx.view.set_pin_kind(4);
        break;
    case 2:
        sharedpins_save_marker(ctx, std::nullopt);
        break;
    case 3:
        return checks(ctx, folder);
    case 4:
        // The window callbacks are optional, and the step counts as done without them.
        if (window.resize)
            window.resize(1100, 700);
        break;
    case 5: {
        sharedpins_on_disconnect(ctx);
        // Counted right after the disconnect call, so the rows must be cleared within that call
        // and not by a later event.
        const int left = ctx.view.shared_pin_rows()->rowCount();
        if (left != 0)
            return failed(QStringLiteral("%1 rows left after the lost connection").arg(left));
        if (auto fault = write_check(folder, "disconnect-check.json", R"({"cachedPinsCleared":true})"))
            return *fault;
        break;
    }
    default:
        return {};
    }
    return { ReviewOutcome::Done, {} };
}

} // namespace map
