// Readers that turn one JSON array of a service answer into UI rows: one row per
// element, in order, the first kRowsMax of them; a missing or mistyped key
// gives the field's default, so a reader never fails and never skips an
// element. Names are cut to kNameMaxChars (net/json.h).
#pragma once

#include "bridge/rows.h"
#include "net/json.h"

#include <QList>
#include <QStringList>

namespace net {

inline constexpr int kRowsMax = 500;

struct SpeciesCountRow
{
    QString species;
    uint64_t count = 0;
    bool operator==(const SpeciesCountRow&) const = default;
};

struct NearbyPlayerRow
{
    QString steam_id;
    int64_t dist = -1;
    bool operator==(const NearbyPlayerRow&) const = default;
};

struct CorpseItem
{
    QString species;
    QString size;
    bool operator==(const CorpseItem&) const = default;
};

struct ZonePoint
{
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const ZonePoint&) const = default;
};

struct MapFrame
{
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0, width = 0, height = 0;
};

// Thai names of the eight wild animals; any other id with its first letter in
// upper case.
QString animal_display_name(const QString& id);
// Local "%d/%m %H:%M" (or "%H:%M" without the date) of milliseconds since
// 1970, the one clock text of the program; empty outside years 1 to 9999.
QString format_time_short(int64_t ms, bool with_date);
// "Steam …" and the last four characters of a SteamID.
QString steam_short_name(const QString& steam_id);

QList<FriendRow> friend_rows_from_json(const Json& array);
QList<FriendRequestRow> friend_incoming_rows_from_json(const Json& array);
QList<FriendRequestRow> friend_outgoing_rows_from_json(const Json& array);
QList<PartyMemberRow> party_member_rows_from_json(const Json& array);
QList<NearbyPlayerRow> nearby_rows_from_json(const Json& array);
QList<SpeciesCountRow> species_count_rows_from_json(const Json& array);
QList<ShopCorpseRow> corpse_shop_rows_from_json(const Json& array);
QList<LootBoxRow> lootbox_rows_from_json(const Json& array);
QList<TopUpPackageRow> topup_package_rows_from_json(const Json& array);
QList<MyTopUpRow> topup_history_rows_from_json(const Json& array);
QList<CoinLedgerRow> wallet_ledger_rows_from_json(const Json& array);
QList<BagCorpseRow> bag_count_rows_from_json(const Json& array);
QList<CorpseItem> corpse_rows_from_json(const Json& array);
QStringList bag_item_lines_from_json(const Json& array);
QList<PassTierRow> pass_tier_rows_from_json(const Json& array);
QList<AdminTeamRow> admin_team_rows_from_json(const Json& array, const QString& owner);
QList<AdminPlayerRow> admin_player_rows_from_json(
    const Json& array, const QString& own_steam_id, const QString& selected_steam_id);
QStringList topup_signature_keys(const Json& array);
QList<ZonePoint> zone_points_from_json(const Json& array, const MapFrame& frame);
// The loot-box odds line "เล็ก 33% · กลาง 33% · ใหญ่ 33% · ได้ 1-3 ชิ้น".
QString lootbox_odds_text(const Json& box);
// The sample level object of level n used by the review mode.
void sample_pass_level_push(int n, Json& levels);

} // namespace net
