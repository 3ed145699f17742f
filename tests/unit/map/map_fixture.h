// A map context over a real AppBridge with a host that records what the map
// logic asks for and lets each test answer it.
#pragma once

#include "bridge/appbridge.h"
#include "map/mapstate.h"

#include <gtest/gtest.h>

#include <deque>

namespace maptest {

using net::Json;

// Nothing is answered by itself: requests wait here with their callbacks, and the test chooses
// when, in which order and with what to answer. That is how late replies are played out.
class RecordingHost : public map::MapHost
{
public:
    struct JsonCall
    {
        net::ApiRequest request;
        std::function<void(net::ApiResult)> done;
    };
    struct PictureCall
    {
        QString path;
        quint32 max_side;
        std::function<void(std::optional<QImage>)> done;
    };

    void log_line(const QString& text) override { logs << text; }
    void request_json(net::ApiRequest request, std::function<void(net::ApiResult)> done) override
    {
        json_calls.push_back({ std::move(request), std::move(done) });
    }
    void fetch_picture(
        const QString& path, quint32 max_side, std::function<void(std::optional<QImage>)> done) override
    {
        picture_calls.push_back({ path, max_side, std::move(done) });
    }
    bool is_service_origin(const QString& address) const override
    {
        // The slash at the end closes the port number, so a longer port starting with the same
        // digits does not match. The prefix must agree with base below.
        return address.startsWith(QLatin1String("http://127.0.0.1:8189/"));
    }
    void tile_refresh_start() override { ++refresh_starts; }
    void tile_refresh_stop() override { ++refresh_stops; }
    std::map<QString, bool> map_layers() const override { return layers; }
    QSizeF main_window_size() const override { return window; }
    QString base_url() const override { return base; }
    QString session_token() const override { return token; }
    net::SessionToken session_now() const override { return sessions.now(); }
    // Only queues the function with its delay; no time passes, and the test has to call it.
    void run_later(int ms, std::function<void()> fn) override { later.push_back({ ms, std::move(fn) }); }

    QStringList logs;
    std::deque<JsonCall> json_calls;
    std::deque<PictureCall> picture_calls;
    int refresh_starts = 0;
    int refresh_stops = 0;
    std::map<QString, bool> layers;
    QSizeF window { 1280, 800 };
    QString base = QStringLiteral("http://127.0.0.1:8189");
    QString token = QStringLiteral("token");
    // The signed-in sessions as the service client counts them; renewing it
    // is what a sign-out, sign-in or address change does.
    net::SessionClock sessions;
    std::deque<std::pair<int, std::function<void()>>> later;

    // Answers the oldest request for `path` and forgets it.
    bool answer(const QString& path, net::ApiResult result)
    {
        // Gives false when no request for the path is waiting, so a test can tell that nothing was
        // asked.
        for (auto it = json_calls.begin(); it != json_calls.end(); ++it) {
            if (it->request.path != path)
                continue;
            // The callback is taken out and its entry erased before the call, because it may
            // request more JSON, and adding to the deque would invalidate the iterator.
            auto done = std::move(it->done);
            json_calls.erase(it);
            done(std::move(result));
            return true;
        }
        return false;
    }
    // Counts waiting requests only; answered ones are gone.
    int count(const QString& path) const
    {
        return int(std::count_if(
            json_calls.begin(), json_calls.end(), [&](const JsonCall& c) { return c.request.path == path; }));
    }
};

class MapFixture : public ::testing::Test
{
protected:
    AppBridge bridge;
    net::LiveSessionState live;
    map::MapState state;
    RecordingHost host;
    // Built from the members above, which are initialised in order of declaration, so it has to
    // stay after them.
    map::MapContext ctx { live, state, AppBridgeMapView(bridge), host };

    // Replaces the whole hello but loads nothing; map_reload has to follow.
    void hello_with_map(const Json& map_member)
    {
        live.last_hello = Json { { "type", "hello" }, { "map", map_member } };
    }
    // The world spans 800000 units on each axis with the origin in the middle. At size 4096, world
    // x 0 falls on 2048, and 200000 on 600000 / 800000 * 4096 = 3072.
    static Json island(double size = 4096)
    {
        return Json { { "worldMinX", -400000 }, { "worldMaxX", 400000 }, { "worldMinY", -400000 },
            { "worldMaxY", 400000 }, { "imageWidth", size }, { "imageHeight", size },
            { "image", "maps/island.png" } };
    }
};

} // namespace maptest
