// The shared map pins over a map context with a greeting whose world spans
// 800,000 units each way, for viewer 765, and the snapshots the web answers.
#pragma once

#include "map_fixture.h"

#include "map/sharedpins.h"

namespace pinstest {

using namespace maptest;

inline Json snap(const char* instance, Json revision, Json pins = Json::array(), Json shared = 0)
{
    return Json { { "viewer", "765" }, { "instance", instance }, { "revision", revision }, { "pins", pins },
        { "sharedWith", shared } };
}
inline Json pin(double x, double y, const char* id = "p")
{
    return Json { { "x", x }, { "y", y }, { "id", id } };
}

class Pins : public MapFixture
{
protected:
    void SetUp() override
    {
        live.my_steam_id = QStringLiteral("765");
        live.last_hello = Json { { "map",
            { { "worldMinX", -400000 }, { "worldMaxX", 400000 }, { "worldMinY", -400000 },
                { "worldMaxY", 400000 } } } };
    }
};

// Pins with the form armed for a click on the map.
class OwnPin : public Pins
{
protected:
    void SetUp() override
    {
        Pins::SetUp();
        bridge.set_pin_armed(true);
    }
};

} // namespace pinstest
