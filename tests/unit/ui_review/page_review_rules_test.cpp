// The page reviews' own rules: the season-pass samples, the tier cards'
// strip and its Lanczos-3 resampling, and the check files' texts.
#include "ui_review/passsamples.h"
#include "ui_review/review.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using ui_review::sample_pass_offers;

TEST(SamplePass, OffersCostTheDifferenceAndAreOwnedBelowTheTier)
{
    // owned is the number of tiers already bought, 0 to 3. An offer costs its price less the price
    // of the highest owned tier, never below 0: with one tier owned the three offers cost 0, 400 -
    // 200 = 200 and 700 - 200 = 500. Offer k counts as owned when k is below owned.
    const struct
    {
        int owned;
        int cost[3];
        bool owns[3];
    } cases[] = {
        { 0, { 200, 400, 700 }, { false, false, false } },
        { 1, { 0, 200, 500 }, { true, false, false } },
        { 2, { 0, 0, 300 }, { true, true, false } },
        { 3, { 0, 0, 0 }, { true, true, true } },
    };
    const char* ids[] = { "pass", "premium", "premiumplus" };
    const char* names[] = { "Pass", "Premium", "Premium+" };
    const int prices[] = { 200, 400, 700 };
    for (const auto& c : cases) {
        const net::Json offers = sample_pass_offers(c.owned);
        // Asserted rather than expected, since the loop below indexes three elements.
        ASSERT_EQ(offers.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const net::Json& o = offers[size_t(k)];
            EXPECT_EQ(o.at("id"), ids[k]);
            EXPECT_EQ(o.at("name"), names[k]);
            EXPECT_EQ(o.at("price"), prices[k]);
            // Slots follow the offer's place and not what is owned, so the offers carry 1, 2 and 3
            // in each case.
            EXPECT_EQ(o.at("slots"), k + 1);
            EXPECT_EQ(o.at("cost"), c.cost[k]) << "tier " << c.owned << " offer " << k;
            EXPECT_EQ(o.at("owned"), c.owns[k]) << "tier " << c.owned << " offer " << k;
        }
    }
}

TEST(SamplePass, PageSampleEndsInThreeWeeksWithNoLevels)
{
    // A 64-bit millisecond count: the value does not fit in 32 bits, and neither does the end time
    // added to it below.
    const int64_t now = 1'700'000'000'000;
    for (int t = 0; t <= 3; ++t) {
        const net::Json p = ui_review::sample_pass_page(t, now);
        EXPECT_EQ(p.at("season"), 1);
        // t indexes the id table directly, so the table needs an entry for owning nothing besides
        // the three tiers.
        EXPECT_EQ(p.at("tier"), ui_review::kSampleTierIds[t]);
        EXPECT_EQ(p.at("level"), 18);
        EXPECT_EQ(p.at("maxLevel"), 30);
        EXPECT_EQ(p.at("xpInLevel"), 35);
        EXPECT_EQ(p.at("xpPerLevel"), 60);
        EXPECT_EQ(p.at("slots"), t);
        // 21 days of 86'400'000 ms each are 1'814'400'000 ms, counted from the time passed in and
        // not from the clock.
        EXPECT_EQ(p.at("endsAt"), now + 1'814'400'000);
        // The page must carry the same offers as the direct call, with the tier number used as the
        // count of owned tiers.
        EXPECT_EQ(p.at("tiers"), sample_pass_offers(t));
        EXPECT_EQ(p.at("levels"), net::Json::array());
        // A page sample has an end time and no coin balance; the store sample below is the other
        // way round.
        EXPECT_FALSE(p.contains("coins"));
    }
}

TEST(SamplePass, StoreSampleHasEightLevelsFiveReachedNothingClaimed)
{
    const net::Json p = ui_review::sample_pass_store(1);
    EXPECT_EQ(p.at("tier"), "pass");
    EXPECT_EQ(p.at("level"), 5);
    EXPECT_EQ(p.at("coins"), 1000);
    EXPECT_FALSE(p.contains("endsAt"));
    const net::Json& levels = p.at("levels");
    // Levels are numbered from 1 while the array starts at 0, hence the n - 1 in the loop.
    ASSERT_EQ(levels.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        const net::Json& l = levels[size_t(n - 1)];
        EXPECT_EQ(l.at("level"), n);
        // The sample stands at level 5, and the level it stands at counts as reached: 1 to 5 are,
        // 6 to 8 are not.
        EXPECT_EQ(l.at("reached"), n < 6) << n;
        // Nothing claimed is an empty object, which does not compare equal to null or to an empty
        // array.
        EXPECT_EQ(l.at("claimed"), net::Json::object());
        const net::Json& tracks = l.at("tracks");
        ASSERT_EQ(tracks.size(), 4u);
        // Parsed before comparing, so the spacing of the literal does not matter but the value
        // types and the one-element array do.
        EXPECT_EQ(tracks.at("free"), net::Json::parse(R"([{"label":"ซากขนาดเล็ก","species":"goat"}])"));
        EXPECT_EQ(tracks.at("pass"), net::Json::parse(R"([{"label":"กล่องสุ่ม","box":"small"}])"));
        EXPECT_EQ(
            tracks.at("premium"), net::Json::parse(R"([{"label":"ซากขนาดกลาง","species":"tenontosaurus"}])"));
        EXPECT_EQ(tracks.at("premiumplus"), net::Json::parse(R"([{"label":"กล่องรางวัลใหญ่","box":"big"}])"));
    }
    // The arguments 3 and 2 yield an empty array rather than null, so a caller can still iterate
    // over the result.
    EXPECT_EQ(ui_review::sample_pass_levels(3, 2), net::Json::array());
}

TEST(CardStrip, FixedRectangleCutToThePicture)
{
    // The strip is 1180x246 at (240, 180) and does not scale with the picture: doubling the size
    // leaves it alone. A smaller picture cuts it: width 1100 leaves 1100 - 240 = 860 and height
    // 300 leaves 300 - 180 = 120. When the picture ends before the origin, the corner moves to the
    // picture's edge and the size is zero.
    const struct
    {
        QSize picture;
        QRect strip;
    } cases[] = {
        { { 1440, 900 }, { 240, 180, 1180, 246 } },
        { { 2880, 1800 }, { 240, 180, 1180, 246 } },
        { { 1100, 700 }, { 240, 180, 860, 246 } },
        { { 1440, 300 }, { 240, 180, 1180, 120 } },
        { { 200, 100 }, { 200, 100, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui_review::card_strip(c.picture), c.strip)
            << c.picture.width() << "x" << c.picture.height();
}

QImage filled(QSize size, QColor colour)
{
    // A new QImage has uninitialised pixels, so the fill is needed. The format keeps alpha
    // unpremultiplied, so a partly transparent colour is stored exactly.
    QImage p(size, QImage::Format_RGBA8888);
    p.fill(colour);
    return p;
}

TEST(Lanczos, SizeAndFlatColourKeptEmptyIsTransparentSameSizeIsCopied)
{
    // Partly transparent, so that a fault in the alpha channel shows as well as one in the
    // colours.
    const QColor colour(0x9B, 0x4D, 0xFF, 0xC0);
    for (const QSize in : { QSize(1180, 246), QSize(860, 246), QSize(300, 60), QSize(720, 150) }) {
        const QImage out = ui_review::lanczos3_resize(filled(in, colour), ui_review::kCardFrameSize);
        ASSERT_EQ(out.size(), QSize(720, 150)) << in.width();
        // Two opposite corners and the middle. At a corner the filter reaches past the picture,
        // and the colour holds there only if the weights in use still add up to one.
        for (const QPoint p : { QPoint(0, 0), QPoint(719, 149), QPoint(360, 75) })
            EXPECT_EQ(out.pixelColor(p), colour) << in.width() << " at " << p.x() << "," << p.y();
    }
    const QImage empty = ui_review::lanczos3_resize(QImage(), ui_review::kCardFrameSize);
    ASSERT_EQ(empty.size(), QSize(720, 150));
    // A null source still gives a picture of the asked size, but one with zero alpha.
    EXPECT_EQ(qAlpha(empty.pixel(10, 10)), 0);
    EXPECT_EQ(qAlpha(empty.pixel(719, 149)), 0);

    QImage stripes(720, 150, QImage::Format_RGBA8888);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 720; ++x)
            stripes.setPixelColor(x, y, (x / 3 + y) % 2 ? Qt::white : Qt::black);
    // The pattern has hard edges in both directions, so a shift or blur of even one pixel would
    // break the equality.
    EXPECT_EQ(ui_review::lanczos3_resize(stripes, { 720, 150 }), stripes);
}

TEST(Lanczos, ShrinkingAveragesAndEnlargingPassesThroughTheSamples)
{
    // Alternate black and white columns shrunk to half average to grey:
    // the widened filter takes in both.
    QImage columns(1440, 300, QImage::Format_RGBA8888);
    for (int x = 0; x < 1440; ++x)
        for (int y = 0; y < 300; ++y)
            columns.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    const QImage half = ui_review::lanczos3_resize(columns, { 720, 150 });
    // The mean of 0 and 255 is 127.5, hence 128 with a little room for rounding. The columns lie
    // away from the picture's sides.
    for (const int x : { 10, 360, 700 })
        EXPECT_NEAR(qRed(half.pixel(x, 75)), 128, 2) << x;
    // A horizontal ramp keeps its values where output and source pixel
    // centres meet, and stays a ramp in between.
    QImage ramp(240, 50, QImage::Format_RGBA8888);
    // Red equals the column number, which ends at 239 and so never overflows a channel.
    for (int x = 0; x < 240; ++x)
        for (int y = 0; y < 50; ++y)
            ramp.setPixelColor(x, y, QColor(x, 255 - x, 0));
    const QImage wide = ui_review::lanczos3_resize(ramp, { 720, 150 });
    // Enlarging by 3 puts output centre x at source position (x + 0.5) / 3 - 0.5 = (x - 1) / 3.
    // Columns 31, 301 and 601 therefore fall exactly on source columns 10, 100 and 200.
    for (const int x : { 31, 301, 601 })
        EXPECT_NEAR(qRed(wide.pixel(x, 75)), (x - 1) / 3, 1) << x;
    // Neighbours may drop by one step of rounding. The range stays 30 columns, ten source pixels,
    // clear of the left edge, more than the three the filter reaches.
    for (int x = 30; x < 690; ++x)
        EXPECT_LE(qRed(wide.pixel(x, 75)), qRed(wide.pixel(x + 1, 75)) + 1) << x;
}

TEST(CheckTexts, FixedBytes)
{
    // bytes is the length without the terminating null, so a trailing newline would count. starts
    // is the expected opening of the text, cut after a comma and thus not valid JSON by itself.
    const struct
    {
        const char* text;
        size_t bytes;
        const char* starts;
    } cases[] = {
        { ui_review::kPassStoreCheck, 138, R"({"screensCaptured":7,"realUpgradeConfirmation":true,)" },
        { ui_review::kCardsCheck, 112, R"({"tiersRendered":3,"staticViews":5,"nativeCardFrames":216,)" },
        { ui_review::kShellCheck, 207, R"({"premiumPlusOnly":true,"freePassPremiumExcluded":true,)" },
        { ui_review::kDashCheck, 57, R"({"helpIsPage":true,)" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::strlen(c.text), c.bytes) << c.text;
        EXPECT_EQ(std::strncmp(c.text, c.starts, std::strlen(c.starts)), 0) << c.text;
        EXPECT_TRUE(net::Json::accept(c.text)) << c.text;
    }
}

} // namespace
