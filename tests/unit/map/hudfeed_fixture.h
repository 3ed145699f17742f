// The HUD feed over a map context whose 4096 px picture spans a world
// 800,000 units across, with a sink that records every value the feed writes.
// What the fixture makes and feeds is compiled once, in hudfeed_fixture.cpp.
#pragma once

#include "map_fixture.h"

#include "map/hudfeed.h"

namespace hudtest {

using namespace maptest;

class RecordingSink : public map::HudFeedSink
{
public:
    RecordingSink();
    ~RecordingSink() override;
    void hud_apply(const map::HudFeed& feed) override;
    void hud_hex_apply(const map::HudHexMinimap& hex) override;
    void key_hints_apply(const map::KeyHintsFeed& hints) override;
    void party_apply(const QList<HudPartyRow>& members) override;
    void bigmap_players_apply(const QList<PositionRow>& players) override;

    std::vector<map::HudFeed> huds;
    std::vector<map::HudHexMinimap> hexes;
    std::vector<map::KeyHintsFeed> key_hints;
    std::vector<QList<HudPartyRow>> parties;
    std::vector<QList<PositionRow>> bigmaps;
};

class HudFeeder : public MapFixture
{
protected:
    RecordingSink sink;
    map::HudFeedState feed;
    map::HudFeedInput in;

    HudFeeder();
    ~HudFeeder() override;
    void SetUp() override;
    // World coordinates of a picture point of the island.
    static double world(double picture) { return picture / 4096.0 * 800000.0 - 400000.0; }
    static Json at(double px, double py, Json self = Json::object())
    {
        self["x"] = world(px);
        self["y"] = world(py);
        return self;
    }
    void tick(qint64 now_ms = 0);
    const map::HudFeed& last() const { return sink.huds.back(); }
};

} // namespace hudtest
