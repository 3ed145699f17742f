// The season pass of a signed-in player in the client as its root composes
// it, against the stand-in: the load, the purchase and the claims, and what
// a sign-out leaves of them.
#include "account_fixture.h"

using namespace wiringtest;

namespace {

class Pass : public AccountRoot
{
protected:
    bool wait(const std::function<bool()>& cond, int ms = 8000) { return wait_for(cond, ms); }
    // Loads the pass as the service gives it, with "endsAt" written as the
    // JSON text `ends_at` and the season `season`, which tells that this
    // load is in.
    void load_with_end(const QByteArray& ends_at, int season)
    {
        QJsonObject record = standin.get(QStringLiteral("/api/pass"), QString::fromLatin1(kDemoToken)).json();
        ASSERT_TRUE(record.contains("endsAt"));
        record.insert("season", season);
        QByteArray body = QJsonDocument(record).toJson(QJsonDocument::Compact);
        const QByteArray key("\"endsAt\":");
        body.replace(key + QByteArray::number(qint64(record.value("endsAt").toDouble())), key + ends_at);
        ASSERT_TRUE(body.contains(key + ends_at));
        script_body("/api/pass", body.constData());
        bridge.shop_refresh();
        ASSERT_TRUE(wait([&] { return bridge.pass_season() == season; }));
    }
    static QByteArray in_ms(qint64 from_now)
    {
        return QByteArray::number(QDateTime::currentMSecsSinceEpoch() + from_now);
    }
};

TEST_F(Pass, LoadFillsThePassProperties)
{
    bridge.shop_refresh();
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    EXPECT_EQ(bridge.pass_level(), 5);
    EXPECT_EQ(bridge.coin_balance_text(), "1,250");
    EXPECT_TRUE(bridge.pass_ends_text().startsWith("เหลือ "));
    ASSERT_GT(bridge.pass_level_rows()->rowCount(), 0);
    const PassLevelRow first = bridge.pass_level_rows()->at(0);
    ASSERT_EQ(first.rewards.size(), 4);
    EXPECT_TRUE(first.rewards[0].value<PassRewardCell>().claimed);
    EXPECT_GT(bridge.pass_tier_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.pass_status_bad());
}

// The season's end as the service gives it, as far from now as a number
// can be: an end in the past, however far, is over. Each past end follows a
// load of a future one, so that each shows by a change.
TEST_F(Pass, EndsAtShowsTheTimeLeftOrThatTheSeasonIsOver)
{
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    const QString over = QStringLiteral("ซีซันนี้จบแล้ว");
    const QString thirty_hours = QStringLiteral("เหลือ 1 วัน 6 ชม. · จบ ");
    struct Case
    {
        const char* name;
        QByteArray ends_at;
    };
    const Case past[] = {
        { "the earliest number", QByteArray::number(std::numeric_limits<qint64>::min()) },
        { "a day after the earliest", QByteArray::number(std::numeric_limits<qint64>::min() + 86'400'000) },
        { "a moment ago", in_ms(-5000) },
    };
    int season = 10;
    for (const Case& c : past) {
        SCOPED_TRACE(c.name);
        load_with_end(in_ms(30 * 3'600'000LL + 60'000), ++season);
        ASSERT_TRUE(bridge.pass_ends_text().startsWith(thirty_hours))
            << bridge.pass_ends_text().toStdString();
        load_with_end(c.ends_at, ++season);
        EXPECT_EQ(bridge.pass_ends_text(), over);
    }
}

// A season end that is no usable time, an integer past the calendar as much
// as a text, a fraction or nothing: the text of the last usable end stays.
TEST_F(Pass, AnEndThatIsNoTimeKeepsTheLastText)
{
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    const QByteArray odd[] = { QByteArray::number(std::numeric_limits<qint64>::max()), "253402300800000",
        "18446744073709551615", "\"1800000000000\"", "1800000000000.5", "1e300", "null" };
    int season = 20;
    for (const QByteArray& ends_at : odd) {
        SCOPED_TRACE(ends_at.constData());
        load_with_end(in_ms(30 * 3'600'000LL + 60'000), ++season);
        const QString shown = bridge.pass_ends_text();
        ASSERT_TRUE(shown.startsWith(QStringLiteral("เหลือ 1 วัน 6 ชม. · จบ "))) << shown.toStdString();
        load_with_end(ends_at, ++season);
        EXPECT_EQ(bridge.pass_ends_text(), shown);
    }
}

TEST_F(Pass, AnOlderLoadNeverOverwritesANewerOne)
{
    standin.reset();
    script("/api/pass", { { "delayMs", 900 }, { "status", 500 }, { "error", "เก่า" } });
    bridge.shop_refresh(); // slow and failing
    ASSERT_TRUE(wait([&] { return requests("/api/pass").size() == 1; }));
    bridge.shop_refresh(); // fast and fine
    ASSERT_TRUE(wait([&] { return requests("/api/pass").size() == 2 && bridge.pass_loaded(); }));
    ASSERT_TRUE(wait([&] { return answered("/api/pass"); })); // the slow one too
    EXPECT_TRUE(stays_true_for([&] { return bridge.pass_loaded() && !bridge.pass_status_bad(); }, 200));
    EXPECT_FALSE(bridge.pass_status_bad());
}

TEST_F(Pass, BuyAsksThenPaysAndRefetchesTheStash)
{
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    const auto rows = bridge.pass_tier_rows()->rows();
    const auto it = std::find_if(rows.begin(), rows.end(), [](const PassTierRow& r) { return !r.owned; });
    ASSERT_NE(it, rows.end());
    standin.reset();
    bridge.pass_buy(it->id);
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_TRUE(bridge.dlg_ok().contains(QString::number(it->cost)));
    bridge.dialog_accept(true);
    EXPECT_TRUE(bridge.pass_busy());
    ASSERT_TRUE(wait([&] { return !bridge.pass_busy(); }));
    EXPECT_FALSE(bridge.pass_status().isEmpty());
    if (!bridge.pass_status_bad()) {
        EXPECT_EQ(bridge.pass_status(), QStringLiteral("✅ ได้ %1 แล้ว").arg(bridge.pass_tier_name()));
        EXPECT_TRUE(wait([&] { return !requests("/api/stash").isEmpty(); }));
    }
}

// An offer without a known price or cost is never offered for payment.
TEST_F(Pass, AnOfferWithoutItsPriceIsNotBought)
{
    standin.reset();
    script("/api/pass",
        { { "body",
            R"({"tier":"free","tiers":[{"id":"pass","name":"Pass","cost":100},)"
            R"({"id":"premium","name":"Premium","price":600,"cost":"x"},)"
            R"({"id":"premiumplus","name":"Premium+","price":900,"cost":900}]})" } });
    bridge.shop_refresh();
    ASSERT_TRUE(wait([&] {
        // The scripted offers, not the stand-in's own (those have their prices).
        return answered("/api/pass") && bridge.pass_loaded() && bridge.pass_tier_rows()->rowCount() == 3
            && bridge.pass_tier_rows()->at(0).price < 0 && bridge.pass_tier_rows()->at(1).id == "premium";
    }));
    for (const char* id : { "pass", "premium" }) {
        bridge.pass_buy(QString::fromLatin1(id));
        EXPECT_FALSE(bridge.dlg_open()) << id;
    }
    bridge.pass_buy(QStringLiteral("premiumplus"));
    EXPECT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(false);
}

// A claim and a load on their way at the sign-out: the pass is cleared with
// its busy flag, and the old account's answers are dropped.
TEST_F(Pass, SignOutClearsThePassAndItsBusyFlag)
{
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    standin.reset();
    script("/api/pass", { { "delayMs", 600 } });
    script("/api/pass/claim", { { "delayMs", 600 } });
    bridge.shop_refresh();
    bridge.pass_claim_all();
    ASSERT_TRUE(bridge.pass_busy());
    sign_out();
    EXPECT_FALSE(bridge.pass_busy());
    EXPECT_FALSE(bridge.pass_loaded());
    // the answers for the old account were dropped
    ASSERT_TRUE(wait([&] { return answered("/api/pass") && answered("/api/pass/claim"); }));
    EXPECT_TRUE(stays_true_for([&] { return !bridge.pass_loaded() && !bridge.pass_busy(); }, 200));
}

TEST_F(Pass, AClaimAnsweredAfterASignOutIsDroppedAndClearsBusy)
{
    standin.reset();
    script("/api/pass/claim", { { "delayMs", 500 } });
    bridge.pass_claim_all();
    ASSERT_TRUE(bridge.pass_busy());
    sign_out();
    ASSERT_TRUE(wait([&] { return !bridge.pass_busy(); }));
    ASSERT_TRUE(wait([&] { return answered("/api/pass/claim"); }));
    EXPECT_TRUE(
        stays_true_for([&] { return !bridge.pass_loaded() && !bridge.pass_claim_result_open(); }, 200));
    // Nothing is left waiting: the next claim goes out.
    sign_in_as(kDemoToken, kDemoId);
    bridge.pass_claim_all();
    ASSERT_TRUE(wait([&] { return requests("/api/pass/claim").size() == 1; }));
}

TEST_F(Pass, ASecondClaimWhileOneIsOnItsWaySendsNothing)
{
    standin.reset();
    script("/api/pass/claim", { { "delayMs", 400 } });
    bridge.pass_claim_all();
    bridge.pass_claim_all();
    EXPECT_TRUE(bridge.pass_busy());
    ASSERT_TRUE(wait([&] { return !bridge.pass_busy(); }));
    EXPECT_TRUE(stays_true_for([&] { return requests("/api/pass/claim").size() == 1; }, 300));
    // Once answered, the next claim goes out.
    bridge.pass_claim_all();
    ASSERT_TRUE(wait([&] { return requests("/api/pass/claim").size() == 2; }));
}

// The tier's name is looked up by its id in the list of the service's
// answer, in whatever order the list comes.
struct TierOrderCase
{
    const char* tiers;
    const char* tier;
    const char* name;
    int index;
};
class PassTierOrder : public Pass, public ::testing::WithParamInterface<TierOrderCase>
{
protected:
    // The first load of the session is answered with the case's record.
    void before_signin() override
    {
        Pass::before_signin();
        const std::string state
            = std::string(R"({"tier": ")") + GetParam().tier + R"(", "tiers": )" + GetParam().tiers + "}";
        script("/api/pass", { { "body", QString::fromStdString(state) } });
    }
};
TEST_P(PassTierOrder, TheNameIsFoundByIdWhateverTheOrder)
{
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    EXPECT_EQ(bridge.pass_tier_name(), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(bridge.pass_tier(), GetParam().index);
}
INSTANTIATE_TEST_SUITE_P(Orders, PassTierOrder,
    ::testing::Values(
        TierOrderCase { R"([{"id": "premiumplus", "name": "พรีเมียมพลัส"}, {"id": "premium", "name": "พรีเมียม"},
                            {"id": "pass", "name": "พาส"}])",
            "pass", "พาส", 1 },
        TierOrderCase { R"([{"id": "pass", "name": "พาส"}, {"id": "premiumplus", "name": "พรีเมียมพลัส"},
                            {"id": "premium", "name": "พรีเมียม"}])",
            "premium", "พรีเมียม", 2 },
        TierOrderCase { R"([{"id": "pass", "name": "พาส"}])", "premiumplus", "", 3 },
        TierOrderCase { R"({"id": "pass"})", "pass", "", 1 }));

} // namespace
