// What refusing hostile input costs the network thread: a live message of
// 200,000 nested arrays, a state message of 1.3 million empty nearby entries
// (4 MB) read within the live bounds, a 12 KB PNG of 10000 × 10000 pixels
// (about 400 MB and a second to decode) and a JPEG whose header claims
// 60000 × 60000.
#include "../../tests/unit/net/picture_fixtures.h"

#include "net/image.h"
#include "net/json.h"
#include "net/live.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_RefuseDeepJson(benchmark::State& state)
{
    const std::string message = std::string(200000, '[') + std::string(200000, ']');
    for (auto _ : state)
        benchmark::DoNotOptimize(net::parse_json_value(message));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_RefuseDeepJson)->Unit(benchmark::kMillisecond);

void BM_BoundStateOfManyEntries(benchmark::State& state)
{
    std::string message = R"({"type":"state","serverOnline":true,"count":"1","nearby":[)";
    for (int i = 0; i < 1300000; ++i)
        message += i ? ",{}" : "{}";
    message += "]}";
    for (auto _ : state)
        benchmark::DoNotOptimize(net::parse_json_value(message, net::kLiveBounds));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_BoundStateOfManyEntries)->Unit(benchmark::kMillisecond);

void BM_RefusePictureHeader(benchmark::State& state)
{
    const QByteArray picture = state.range(0) == 0 ? huge_mono_png(10000) : jpeg_claiming(60000);
    for (auto _ : state)
        benchmark::DoNotOptimize(net::image_decode_scaled(picture, 2048));
}
BENCHMARK(BM_RefusePictureHeader)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
