// The season-pass records the pass reviews apply instead of a service
// answer: the page sample (one owned tier at a time) and the pass store's
// sample with its level rows. Both offer the same three paid tiers.
#pragma once

#include "net/json.h"

#include <cstdint>

namespace ui_review {

// Owned tier t: 0 free, 1 pass, 2 premium, 3 premiumplus.
inline constexpr int kSampleTierPrices[] = { 0, 200, 400, 700 };
inline constexpr const char* kSampleTierIds[] = { "free", "pass", "premium", "premiumplus" };

// The three paid offers for owned tier t: each costs its price less the
// owned tier's (never below 0) and is owned below t.
net::Json sample_pass_offers(int owned);
// Levels first … last, both included: levels below 6 reached, nothing
// claimed, the same four rewards on every level.
net::Json sample_pass_levels(int first, int last);
// The page sample: level 18 of 30, 35 of 60 XP, the season ending 21 days
// after `now_ms`, no level rows.
net::Json sample_pass_page(int owned, int64_t now_ms);
// The store sample: level 5 of 30, 1000 coins, levels 1 to 8, no end time.
net::Json sample_pass_store(int owned);

} // namespace ui_review
