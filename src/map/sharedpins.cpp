/*
 * Keeps the signed-in player's shared pins in step with the service and turns them into rows for
 * the map page. Fetches and changes are both answered with a whole snapshot, which is checked,
 * stored and then converted from world to picture coordinates. A new pin goes from a picked point
 * through a save request to its answer, and the form is cleared once that answer is accepted.
 * Requests remember the request number they started with, and a reset raises it, so answers from
 * before the reset are dropped.
 */
#include "map/sharedpins.h"

#include "features/format.h"
#include "features/request.h"
#include "map/mapinfo.h"
#include "net/readers.h"

#include <cmath>

namespace map {

namespace {

// The position in this table is the kind number used in the rows and in the form, and the text is
// what the service is sent, so the order must match what the view expects.
const char* const kKinds[] = { "general", "food", "water", "danger", "meet" };

const QString kLoadFailed = QStringLiteral("โหลดจุดแชร์ไม่ได้: ");
const QString kPinsNotOffered = QStringLiteral("เว็บยังไม่เปิดระบบจุดมาร์ครุ่นนี้");
const QString kDisconnected = QStringLiteral("ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่");

// The lines that tell of the pins' load rather than of the player's change.
bool is_load_hint(const QString& hint)
{
    return hint.startsWith(kLoadFailed) || hint == kPinsNotOffered || hint == kDisconnected;
}

int kind_index(const net::Json& v)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Starts at 1 because "general" and any unknown text or type alike end as 0.
        for (int i = 1; i < 5; ++i)
            if (s == kKinds[i])
                return i;
    }
    return 0;
}

// The bounds of the stored greeting, when they make a usable map.
std::optional<net::MapInfo> greeting_bounds(const MapContext& ctx)
{
    if (!ctx.live.last_hello)
        return std::nullopt;
    const net::Json& m = net::json_member(*ctx.live.last_hello, "map");
    const auto a = net::json_number(net::json_member(m, "worldMinX"));
    const auto b = net::json_number(net::json_member(m, "worldMaxX"));
    const auto c = net::json_number(net::json_member(m, "worldMinY"));
    const auto d = net::json_number(net::json_member(m, "worldMaxY"));
    if (!a || !b || !c || !d)
        return std::nullopt;
    // The size of 1 by 1 only fills the fields: the callers here use the world bounds and take the
    // picture size from the view.
    net::MapInfo info { *a, *b, *c, *d, 1, 1 };
    if (!map_info_usable(info))
        return std::nullopt;
    return info;
}

std::optional<uint64_t> non_negative_integer(const net::Json& v)
{
    // A number with a fraction part in its notation, such as 3.0, is stored as floating point and
    // gives nothing, as does a negative one.
    if (v.is_number_unsigned())
        return v.get<uint64_t>();
    if (v.is_number_integer() && v.get<int64_t>() >= 0)
        return uint64_t(v.get<int64_t>());
    return std::nullopt;
}

void start_request(MapContext& ctx, net::ApiRequest request, bool is_save)
{
    // Only sharedpins_reset raises this number; starting a request does not. Comparing it later
    // tells whether a reset came in between.
    const quint64 no = ctx.map.pins.request_no;
    MapContext* self = &ctx;
    request.max_entries = kPinRowsMax; // its answer is a snapshot like the fetch's
    ctx.host.request_json(std::move(request),
        features::in_session<net::ApiResult>(
            ctx.host.session_now(),
            [self, no, is_save](
                const net::ApiResult& r) { sharedpins_apply_save_result(*self, r, no, is_save); },
            // Signed out meanwhile: the form is free again unless a reset has
            // already handed it on.
            [self, no] {
                if (no != self->map.pins.request_no)
                    return;
                self->map.pins.busy = false;
                self->view.set_pin_saving(false);
            }));
}

} // namespace

// Scales a world position into a picture of the given size. With bounds -1000 to 1000 and a width
// of 2000, x = 500 becomes 1500 / 2000 * 2000 = 1500. Pins outside the bounds are kept, with
// positions outside the picture.
std::optional<SharedPinRow> shared_pin_row_from_json(
    const net::Json& pin, const net::MapInfo& b, float map_w, float map_h)
{
    if (!pin.is_object())
        return std::nullopt;
    const auto x = net::json_number(net::json_member(pin, "x"));
    const auto y = net::json_number(net::json_member(pin, "y"));
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
        return std::nullopt;
    SharedPinRow row;
    row.x = float((*x - b.min_x) / (b.max_x - b.min_x) * map_w);
    row.y = float((*y - b.min_y) / (b.max_y - b.min_y) * map_h);
    // Checked a second time because a finite but huge coordinate can leave the range of float when
    // scaled.
    if (!std::isfinite(row.x) || !std::isfinite(row.y))
        return std::nullopt;
    row.kind = kind_index(net::json_member(pin, "kind"));
    const net::Json& id = net::json_member(pin, "id");
    row.id = id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString();
    const net::Json& label = net::json_member(pin, "label");
    row.label = label.is_string()
        ? features::first_scalars(QString::fromStdString(label.get<std::string>()), 48)
        : QString();
    const net::Json& owner = net::json_member(pin, "ownerName");
    row.owner = owner.is_string() ? QString::fromStdString(owner.get<std::string>()) : QStringLiteral("เพื่อน");
    row.mine = net::json_flag(pin, "mine");
    // A pin without an end shows no time rather than the clock of 1970.
    const std::optional<int64_t> expires = net::json_as_int64(net::json_member(pin, "expiresAt"));
    row.expires = expires ? net::format_time_short(*expires, false) : QString();
    return row;
}

// Forgets everything tied to the present session or connection. With no instance and revision 0,
// the next snapshot may come from any service instance and start at any revision.
void sharedpins_reset(MapContext& ctx)
{
    SharedPinsState& p = ctx.map.pins;
    p.chosen.reset();
    p.instance.reset();
    p.snapshot.reset();
    p.pins_sent = 0;
    p.revision = 0;
    // Makes the answers still on their way stale, so none of them can bring old pins back or touch
    // the form after the reset.
    ++p.request_no;
    p.busy = false;
    p.hold.reset();
    ctx.view.set_shared_pin_rows({});
    ctx.view.set_shared_pin_sent(0);
    ctx.view.set_pin_saving(false);
    ctx.view.set_pin_picked(false);
    ctx.view.set_pin_armed(false);
    ctx.view.set_map_mark_mode(0);
    ctx.view.set_map_hint_text(kPinHintDefault);
}

void sharedpins_on_disconnect(MapContext& ctx)
{
    sharedpins_reset(ctx);
    // Has to follow the reset, which puts the default hint in place.
    ctx.view.set_map_hint_text(kDisconnected);
}

// All checks come before the first assignment, so a refused snapshot leaves the stored pins, the
// rows and the hint as they were.
bool sharedpins_apply_snapshot(MapContext& ctx, const net::Json& snap, const net::JsonListLengths* listed)
{
    SharedPinsState& p = ctx.map.pins;
    if (!ctx.live.my_steam_id || !snap.is_object())
        return false;
    const net::Json& viewer = net::json_member(snap, "viewer");
    if (!viewer.is_string() || QString::fromStdString(viewer.get<std::string>()) != *ctx.live.my_steam_id)
        return false;
    const net::Json& instance = net::json_member(snap, "instance");
    if (!instance.is_string() || instance.get_ref<const std::string&>().empty())
        return false;
    const auto revision = non_negative_integer(net::json_member(snap, "revision"));
    if (!revision)
        return false;
    const QString inst = QString::fromStdString(instance.get<std::string>());
    // The first accepted snapshot fixes the instance until a reset. Revisions are only compared
    // within one instance.
    if (p.instance && *p.instance != inst)
        return false;
    // An equal revision is accepted, so reading unchanged pins again succeeds: with 7 stored, 6 is
    // refused while 7 and 8 pass.
    if (*revision < p.revision)
        return false;
    p.instance = inst;
    p.revision = *revision;
    p.snapshot = snap;
    const net::Json& pins = net::json_member(snap, "pins");
    p.pins_sent = listed ? net::listed_length(*listed, "pins", pins) : net::json_elements(pins).size();
    sharedpins_rebuild_rows(ctx);
    // A line of a failed or lost load goes with the pins read again.
    if (is_load_hint(ctx.view.map_hint_text()))
        ctx.view.set_map_hint_text(kPinHintDefault);
    return true;
}

// Draws the stored snapshot again, with no request. Without a snapshot or usable bounds the rows
// stay as they are; the snapshot is kept, so a call after the greeting has come can still draw it.
void sharedpins_rebuild_rows(MapContext& ctx)
{
    const SharedPinsState& p = ctx.map.pins;
    if (!p.snapshot)
        return;
    const auto bounds = greeting_bounds(ctx);
    if (!bounds)
        return;
    const float w = ctx.view.map_w(), h = ctx.view.map_h();
    QList<SharedPinRow> rows;
    const auto& pins = net::json_elements(net::json_member(*p.snapshot, "pins"));
    // Limits the entries looked at, not the rows made: a malformed pin among the first ones is
    // dropped and no later pin takes its place.
    const size_t n = std::min<size_t>(pins.size(), kPinRowsMax);
    for (size_t i = 0; i < n; ++i)
        if (auto row = shared_pin_row_from_json(pins[i], *bounds, w, h))
            rows.append(*row);
    ctx.view.set_shared_pin_rows(rows);
    ctx.view.set_shared_pin_sent(int(std::min<size_t>(p.pins_sent, INT32_MAX)));
    const auto shared = non_negative_integer(net::json_member(*p.snapshot, "sharedWith"));
    // The mark mode carries the number of friends the pins are shared with, at most 1000; a
    // missing or unusable count gives 0. The hint after a save reads it back from the view.
    ctx.view.set_map_mark_mode(int(std::min<uint64_t>(shared.value_or(0), 1000)));
}

void sharedpins_fetch(MapContext& ctx, features::ChangeHold::ReadEnded ended)
{
    if (!ctx.live.my_steam_id) {
        // The caller may be holding back changes until `ended` runs, so the way out without a
        // request reports as well.
        features::read_ended(ended, features::ChangeHold::Read::Gone);
        return;
    }
    const quint64 no = ctx.map.pins.request_no;
    MapContext* self = &ctx;
    // The pins past those the rows look at cost only their reading, on the
    // network thread.
    ctx.host.request_json({ QStringLiteral("/api/map/pins"), std::nullopt, size_t(kPinRowsMax) },
        features::in_session<net::ApiResult>(
            ctx.host.session_now(),
            [self, no, ended](const net::ApiResult& r) {
                // The pins are applied before the end is reported, so whoever waits for it finds
                // the new rows in place.
                sharedpins_apply_fetch_result(*self, r, no);
                features::read_ended(ended, features::hold_read(r));
            },
            [ended] { features::read_ended(ended, features::ChangeHold::Read::Gone); }));
}

void sharedpins_apply_fetch_result(MapContext& ctx, const net::ApiResult& result, quint64 request_no)
{
    if (request_no != ctx.map.pins.request_no)
        return;
    if (result.ok()) {
        sharedpins_apply_snapshot(ctx, *result.value, &result.listed);
        return;
    }
    ctx.view.set_map_hint_text(result.bare_status == 404 ? kPinsNotOffered : kLoadFailed + result.error);
}

void sharedpins_pick_point(MapContext& ctx, float xf, float yf)
{
    // No new point is taken while a change is under way, so the chosen point remains the one that
    // was sent.
    if (!ctx.view.pin_armed() || ctx.map.pins.busy)
        return;
    const auto bounds = greeting_bounds(ctx);
    if (!bounds)
        return;
    const double x = xf, y = yf, w = ctx.view.map_w(), h = ctx.view.map_h();
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return;
    if (x < 0 || x > w || y < 0 || y > h)
        return;
    // The inverse of the scaling in shared_pin_row_from_json: with bounds -2000 to 2000 and a
    // width of 1200, a click at 300 gives -2000 + 4000 * 0.25 = -1000.
    const double wx = bounds->min_x + (bounds->max_x - bounds->min_x) * (x / w);
    const double wy = bounds->min_y + (bounds->max_y - bounds->min_y) * (y / h);
    // The world position is kept for the request, while the view gets the picture position for its
    // marker.
    ctx.map.pins.chosen = QPointF(wx, wy);
    ctx.view.set_pin_x(xf);
    ctx.view.set_pin_y(yf);
    ctx.view.set_pin_picked(true);
    ctx.view.set_map_hint_text(QStringLiteral("เลือกจุดแล้ว · ตั้งชื่อและกดบันทึกและแชร์"));
}

void sharedpins_save_marker(MapContext& ctx, const std::optional<QString>& id)
{
    SharedPinsState& p = ctx.map.pins;
    // One change at a time: the hold also blocks new ones while the pins are read again after an
    // unknown outcome.
    if (p.busy || p.hold.held() || !ctx.live.my_steam_id)
        return;
    if (id) {
        // A row without an id names no pin: nothing to ask the service.
        if (id->isEmpty())
            return;
        p.busy = true;
        ctx.view.set_pin_saving(true);
        start_request(ctx,
            { QStringLiteral("/api/map/pins/delete"), net::Json { { "id", id->toStdString() } } }, false);
        return;
    }
    if (!p.chosen)
        return;
    const QString name = ctx.view.pin_name().trimmed();
    const int count = features::count_scalars(name);
    if (count == 0 || count > 48) {
        ctx.view.set_map_hint_text(QStringLiteral("กรอกชื่อจุด 1–48 ตัวอักษร"));
        return;
    }
    const int kind = ctx.view.pin_kind();
    // JSON has no notation for infinity or NaN, so such a value is sent as null.
    auto coord = [](double v) { return std::isfinite(v) ? net::Json(v) : net::Json(); };
    net::Json body { { "x", coord(p.chosen->x()) }, { "y", coord(p.chosen->y()) },
        { "label", name.toStdString() }, { "kind", kKinds[kind >= 0 && kind <= 4 ? kind : 0] } };
    // Set before the request starts, so that its answer, however soon, finds the flag to clear.
    p.busy = true;
    ctx.view.set_pin_saving(true);
    start_request(ctx, { QStringLiteral("/api/map/pins"), std::move(body) }, true);
}

void sharedpins_apply_save_result(
    MapContext& ctx, const net::ApiResult& result, quint64 request_no, bool is_save)
{
    if (request_no != ctx.map.pins.request_no)
        return;
    ctx.map.pins.busy = false;
    ctx.view.set_pin_saving(false);
    // The chosen point and the name are left alone on failure, so the player can try again without
    // marking anew.
    if (!result.ok()) {
        ctx.view.set_map_hint_text(
            features::failure_text(result, QStringLiteral("ยังไม่สำเร็จ: ") + result.error));
        // A pin that may have been saved or removed: the pins as the service holds them.
        if (result.outcome_unknown) {
            MapContext* self = &ctx;
            // Repeating the change now could save a pin twice. The hold is given the reloading
            // display, the hint to show and the fetch, whose `ended` tells it how the reading
            // went.
            ctx.map.pins.hold.begin(
                { [self](bool on) { self->view.set_pins_reloading(on); },
                    [self] { self->view.set_map_hint_text(features::unknown_outcome_text()); } },
                { [self](features::ChangeHold::ReadEnded ended) { sharedpins_fetch(*self, ended); } });
        }
        return;
    }
    // Success is shown only for an answer the pins accept: anything else is
    // not the player's state and the form stays for another try.
    if (!sharedpins_apply_snapshot(ctx, *result.value, &result.listed)) {
        ctx.view.set_map_hint_text(QStringLiteral("ยังไม่สำเร็จ: คำตอบของเว็บไม่ตรงกับบัญชีนี้"));
        return;
    }
    // A deletion leaves the form alone: a point picked for a new pin is still there afterwards.
    if (!is_save) {
        ctx.view.set_map_hint_text(QStringLiteral("ลบจุดของคุณแล้ว"));
        return;
    }
    ctx.map.pins.chosen.reset();
    ctx.view.set_pin_picked(false);
    ctx.view.set_pin_armed(false);
    ctx.view.set_pin_name(QString());
    const int shared = ctx.view.map_mark_mode();
    ctx.view.set_map_hint_text(shared != 0 ? QStringLiteral("บันทึกแล้ว · แชร์กับเพื่อน %1 คน").arg(shared)
                                           : QStringLiteral("บันทึกแล้ว · ตอนนี้เห็นเฉพาะคุณ"));
}

} // namespace map
