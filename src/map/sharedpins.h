// Shared map pins: accepting snapshots of the signed-in player's pins (by
// viewer, service instance and revision), the rows of the map page, the fetch,
// the reset after a lost connection, and marking, saving and deleting own pins.
#pragma once

#include "map/mapstate.h"

namespace map {

void sharedpins_reset(MapContext& ctx);
void sharedpins_on_disconnect(MapContext& ctx);
// True when the snapshot was accepted. `listed`, when the reading counted
// them, says how many pins were sent, also those past what was read.
bool sharedpins_apply_snapshot(
    MapContext& ctx, const net::Json& snapshot, const net::JsonListLengths* listed = nullptr);
void sharedpins_rebuild_rows(MapContext& ctx);
// `ended` runs once the pins have answered, failed or gone with the session.
void sharedpins_fetch(MapContext& ctx, features::ChangeHold::ReadEnded ended = {});
void sharedpins_apply_fetch_result(MapContext& ctx, const net::ApiResult& result, quint64 request_no);

void sharedpins_pick_point(MapContext& ctx, float x, float y);
// No id: save the new pin; an id: delete that pin.
void sharedpins_save_marker(MapContext& ctx, const std::optional<QString>& id);
void sharedpins_apply_save_result(
    MapContext& ctx, const net::ApiResult& result, quint64 request_no, bool is_save);

// Readers shared with other map parts.
std::optional<SharedPinRow> shared_pin_row_from_json(
    const net::Json& pin, const net::MapInfo& bounds, float map_w, float map_h);

// The pins of a snapshot that become rows, the rest not looked at: the map
// page draws them as one layer and makes only the list rows in view.
inline constexpr int kPinRowsMax = 1000;
inline const QString kPinHintDefault = QStringLiteral("เปิดโหมดมาร์ค แล้วคลิกเลือกจุดบนแผนที่");

} // namespace map
