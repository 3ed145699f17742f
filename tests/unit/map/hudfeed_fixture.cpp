// The HUD feed fixture's making, recording and feeding, compiled once for the
// HUD feed tests.
#include "hudfeed_fixture.h"

namespace hudtest {

RecordingSink::RecordingSink() = default;
RecordingSink::~RecordingSink() = default;

// Each write is kept in order, so a test can count the writes as well as read their values.
void RecordingSink::hud_apply(const map::HudFeed& feed)
{
    huds.push_back(feed);
}
void RecordingSink::hud_hex_apply(const map::HudHexMinimap& hex)
{
    hexes.push_back(hex);
}
void RecordingSink::key_hints_apply(const map::KeyHintsFeed& hints)
{
    key_hints.push_back(hints);
}
void RecordingSink::party_apply(const QList<HudPartyRow>& members)
{
    parties.push_back(members);
}
void RecordingSink::bigmap_players_apply(const QList<PositionRow>& players)
{
    bigmaps.push_back(players);
}

HudFeeder::HudFeeder() = default;
HudFeeder::~HudFeeder() = default;

void HudFeeder::SetUp()
{
    // 800,000 units over 4096 px gives 195.3125 units per pixel; world() in the header uses the
    // same numbers and must change with these.
    live.map_info = net::MapInfo { -400000, 400000, -400000, 400000, 4096, 4096 };
    in.hud_open = true;
}

// The clock is an input, so tests can step or turn back time without waiting.
void HudFeeder::tick(qint64 now_ms)
{
    in.now_ms = now_ms;
    map::hud_feed(ctx, feed, in, sink);
}

} // namespace hudtest
