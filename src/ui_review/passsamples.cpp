#include "ui_review/passsamples.h"

#include <algorithm>
#include <iterator>

namespace ui_review {

namespace {

struct SampleTier
{
    const char* id;
    const char* name;
    int price;
    int slot_count; // "slots" is a Qt keyword
};

constexpr SampleTier kPaidTiers[] = {
    { "pass", "Pass", 200, 1 },
    { "premium", "Premium", 400, 2 },
    { "premiumplus", "Premium+", 700, 3 },
};

int owned_index(int owned)
{
    return std::clamp(owned, 0, int(std::size(kSampleTierPrices)) - 1);
}

net::Json sample_common(int owned, int level)
{
    const int t = owned_index(owned);
    return net::Json { { "season", 1 }, { "tier", kSampleTierIds[t] }, { "level", level }, { "maxLevel", 30 },
        { "xpInLevel", 35 }, { "xpPerLevel", 60 }, { "slots", t }, { "tiers", sample_pass_offers(t) } };
}

} // namespace

net::Json sample_pass_offers(int owned)
{
    const int t = owned_index(owned);
    net::Json offers = net::Json::array();
    for (int k = 0; k < int(std::size(kPaidTiers)); ++k) {
        const SampleTier& tier = kPaidTiers[k];
        offers.push_back({ { "id", tier.id }, { "name", tier.name }, { "price", tier.price },
            { "cost", std::max(0, tier.price - kSampleTierPrices[t]) }, { "slots", tier.slot_count },
            { "owned", k < t } });
    }
    return offers;
}

net::Json sample_pass_levels(int first, int last)
{
    net::Json levels = net::Json::array();
    for (int n = first; n <= last; ++n) {
        const net::Json tracks {
            { "free", net::Json::array({ { { "label", "ซากขนาดเล็ก" }, { "species", "goat" } } }) },
            { "pass", net::Json::array({ { { "label", "กล่องสุ่ม" }, { "box", "small" } } }) },
            { "premium",
                net::Json::array({ { { "label", "ซากขนาดกลาง" }, { "species", "tenontosaurus" } } }) },
            { "premiumplus", net::Json::array({ { { "label", "กล่องรางวัลใหญ่" }, { "box", "big" } } }) },
        };
        levels.push_back({ { "level", n }, { "reached", n < 6 }, { "tracks", tracks },
            { "claimed", net::Json::object() } });
    }
    return levels;
}

net::Json sample_pass_page(int owned, int64_t now_ms)
{
    net::Json pass = sample_common(owned, 18);
    pass["endsAt"] = now_ms + int64_t(1'814'400) * 1000;
    pass["levels"] = net::Json::array();
    return pass;
}

net::Json sample_pass_store(int owned)
{
    net::Json pass = sample_common(owned, 5);
    pass["coins"] = 1000;
    pass["levels"] = sample_pass_levels(1, 8);
    return pass;
}

} // namespace ui_review
