// One table per record reader: every element gives one row, mistyped keys give
// the field's default.
#include "net/livemessages.h"
#include "net/readers.h"

#include <gtest/gtest.h>

using net::Json;

namespace {

// Feeds small JSON texts to the record readers and compares the rows, display texts and numbers
// they return. Most tests parse a literal through j, call one reader and check fields by index, so
// a row has to keep the position of its source element. The parameterised suites do the same from
// tables, where a new case is one more line. The last two tests build their JSON in code instead,
// to check length caps and the cleaning of names, and also send some of it through the live
// message decoder.
Json j(const char* text)
{
    return Json::parse(text);
}

TEST(Readers, EveryElementGivesOneRow)
{
    // The elements are numbers, not objects, and still each one yields a row of defaults. Dropping
    // them would shift later rows away from their elements.
    Json five = j("[1,2,3,4,5]");
    EXPECT_EQ(net::friend_rows_from_json(five).size(), 5);
    EXPECT_EQ(net::corpse_shop_rows_from_json(five).size(), 5);
    // The price default is -1, so a price that could not be read stays distinct from a price of 0.
    EXPECT_EQ(net::corpse_shop_rows_from_json(five)[0], (ShopCorpseRow { "", "", "", -1 }));
    EXPECT_EQ(net::lootbox_rows_from_json(Json::array()).size(), 0);
    EXPECT_EQ(net::pass_tier_rows_from_json(j(R"({"a":1})")).size(), 0); // not an array
}

// One friend record with the status text and online flag expected from it.
struct FriendCase
{
    const char* json;
    const char* status;
    bool online;
};
class FriendReaderTest : public testing::TestWithParam<FriendCase>
{
};

TEST_P(FriendReaderTest, Status)
{
    auto rows = net::friend_rows_from_json(j(GetParam().json));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].status, QString::fromUtf8(GetParam().status));
    EXPECT_EQ(rows[0].online, GetParam().online);
}

// An online friend shows the species, or the general online text when the species is empty or
// absent. An offline friend shows the offline text even with a species. The number 1 is not a JSON
// true, so "online":1 reads as offline.
INSTANTIATE_TEST_SUITE_P(Friends, FriendReaderTest,
    testing::Values(FriendCase { R"([{"online":true,"species":"Rex"}])", "Rex", true },
        FriendCase { R"([{"online":true,"species":""}])", "ออนไลน์", true },
        FriendCase { R"([{"online":true}])", "ออนไลน์", true },
        FriendCase { R"([{"online":1,"species":"Rex"}])", "ออฟไลน์", false },
        FriendCase { R"([{"species":"Rex"}])", "ออฟไลน์", false }));

TEST(Readers, FriendFieldsAndRequests)
{
    // The id arrives as a JSON number above 2^53. Read through a double, 76561198000000001 would
    // become 76561198000000000, so the reader has to keep it as an integer up to the string.
    auto f = net::friend_rows_from_json(
        j(R"([{"steamId":76561198000000001,"name":"Ann","iShare":true,"sharesWithMe":false}])"));
    EXPECT_EQ(f[0].steam_id, "76561198000000001");
    EXPECT_EQ(f[0].name, "Ann");
    EXPECT_TRUE(f[0].i_share);
    EXPECT_FALSE(f[0].shares_with_me);
    // The record is empty, so the incoming flag can only come from which of the two readers was
    // called.
    EXPECT_TRUE(net::friend_incoming_rows_from_json(j(R"([{}])"))[0].incoming);
    EXPECT_FALSE(net::friend_outgoing_rows_from_json(j(R"([{}])"))[0].incoming);
}

// One party member with the distance text and the detail line expected from it.
struct PartyCase
{
    const char* json;
    const char* dist;
    const char* detail;
};
class PartyReaderTest : public testing::TestWithParam<PartyCase>
{
};

TEST_P(PartyReaderTest, DistanceAndDetail)
{
    auto rows = net::party_member_rows_from_json(j(GetParam().json));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].dist, QString::fromUtf8(GetParam().dist));
    EXPECT_EQ(rows[0].detail, QString::fromUtf8(GetParam().detail));
}

// A whole distance prints as "12" and a float keeps its decimal, "12.0". A distance of the wrong
// type gives a dash, and the player's own row gives an empty text. Growth is rounded to a
// percentage, 0.125 to 12.5 and then 13%, while a negative or absent growth gives a dash. The bone
// part appears for 0.25 but not for 0. A missing species leaves the separator at the start of the
// line.
INSTANTIATE_TEST_SUITE_P(Party, PartyReaderTest,
    testing::Values(PartyCase { R"([{"dist":12,"species":"Rex","growth":0.456}])", "12 ม.", "Rex · 46%" },
        PartyCase { R"([{"dist":12.0,"growth":0.125}])", "12.0 ม.", " · 13%" },
        PartyCase { R"([{"dist":12.5,"growth":-0.1}])", "12.5 ม.", " · –" },
        PartyCase { R"([{"dist":"12","boneBreak":0.25,"growth":1}])", "–", " · 100% · 🦴 25%" },
        PartyCase { R"([{"dist":3,"me":true,"boneBreak":0}])", "", " · –" }));

TEST(Readers, NearbyAndSpecies)
{
    // Distances are cut, not rounded, so 30.9 gives 30, and an unreadable or absent one gives -1.
    // The numeric id 7 becomes the text "7".
    auto n = net::nearby_rows_from_json(j(R"([{"steamId":"a","dist":30.9},{"steamId":7,"dist":"x"},{}])"));
    EXPECT_EQ(n[0], (net::NearbyPlayerRow { "a", 30 }));
    EXPECT_EQ(n[1], (net::NearbyPlayerRow { "7", -1 }));
    EXPECT_EQ(n[2], (net::NearbyPlayerRow { "", -1 }));
    // Species names are lowercased beyond ASCII, as "Ä" shows. Counts differ from the distances
    // above: a negative count gives 0, and so does 1.0, because a float is not taken as a count.
    auto s = net::species_count_rows_from_json(
        j(R"([{"species":"REX","count":12},{"species":"Ä","count":-1},{"count":1.0}])"));
    EXPECT_EQ(s[0], (net::SpeciesCountRow { "rex", 12 }));
    EXPECT_EQ(s[1], (net::SpeciesCountRow { "ä", 0 }));
    EXPECT_EQ(s[2], (net::SpeciesCountRow { "", 0 }));
}

TEST(Readers, ShopAndBag)
{
    // A known id gets its Thai name, and an unknown one is shown with a capital first letter,
    // "stego" as "Stego". The price 99.9 is cut to 99.
    auto c = net::corpse_shop_rows_from_json(
        j(R"([{"id":"deer","size":"large","price":150},{"id":"stego","price":99.9}])"));
    EXPECT_EQ(c[0], (ShopCorpseRow { "deer", "กวาง", "large", 150 }));
    EXPECT_EQ(c[1], (ShopCorpseRow { "stego", "Stego", "", 99 }));
    auto b = net::bag_count_rows_from_json(j(R"([{"id":"seaturtle","size":"small","count":3}])"));
    EXPECT_EQ(b[0], (BagCorpseRow { "seaturtle", "เต่าทะเล", "small", 3 }));
    auto items = net::corpse_rows_from_json(j(R"([{"species":"goat","size":"medium"}])"));
    EXPECT_EQ(items[0], (net::CorpseItem { "แพะ", "medium" }));
    // The element 5 is not an object and still gives a line: the name and source are empty and the
    // size falls back to the small one. The two spaces after the icon are what the empty name
    // leaves.
    auto lines = net::bag_item_lines_from_json(j(R"([{"species":"boar","size":"large","from":"pass"},5])"));
    EXPECT_EQ(lines[0], QStringLiteral("🍖 หมูป่า (ซากใหญ่) · pass"));
    EXPECT_EQ(lines[1], QStringLiteral("🍖  (ซากเล็ก) · "));
    EXPECT_EQ(net::animal_display_name(""), "");
    // The lookup is case-sensitive: "deer" has a translation above, but "Deer" comes back
    // unchanged.
    EXPECT_EQ(net::animal_display_name("Deer"), "Deer");
    // Uppercasing the first letter can lengthen the name, since "ß" becomes "SS".
    EXPECT_EQ(net::animal_display_name("ßaur"), "SSaur");
}

// One loot box record with the whole odds line expected from it.
struct OddsCase
{
    const char* json;
    const char* odds;
};
class LootOddsTest : public testing::TestWithParam<OddsCase>
{
};

TEST_P(LootOddsTest, OddsLine)
{
    EXPECT_EQ(net::lootbox_rows_from_json(j(GetParam().json))[0].odds, QString::fromUtf8(GetParam().odds));
}

// Each weight is shown as its share of the sum, so 1 and 3 give 25% and 75%. Shares are rounded
// one by one, and three equal weights show 33% each, 99% in total. Without weights the shares are
// 0%, with no division by a zero sum. The keys of "counts" are the numbers of pieces: "1" and "3"
// give the range 1-3, a single "2" gives just 2, and "+2" also reads as 2. A key that is no number
// is passed over, which leaves the default of 1.
INSTANTIATE_TEST_SUITE_P(Loot, LootOddsTest,
    testing::Values(OddsCase { R"([{"weights":{"small":1,"medium":1,"large":1}}])",
                        "เล็ก 33% · กลาง 33% · ใหญ่ 33% · ได้ 1 ชิ้น" },
        OddsCase { R"([{}])", "เล็ก 0% · กลาง 0% · ใหญ่ 0% · ได้ 1 ชิ้น" },
        OddsCase { R"([{"weights":{"small":1,"large":3},"counts":{"1":5,"3":2}}])",
            "เล็ก 25% · กลาง 0% · ใหญ่ 75% · ได้ 1-3 ชิ้น" },
        OddsCase { R"([{"counts":{"2":9}}])", "เล็ก 0% · กลาง 0% · ใหญ่ 0% · ได้ 2 ชิ้น" },
        OddsCase { R"([{"counts":{"x":1}}])", "เล็ก 0% · กลาง 0% · ใหญ่ 0% · ได้ 1 ชิ้น" },
        OddsCase { R"([{"counts":{"+2":1,"4":1}}])", "เล็ก 0% · กลาง 0% · ใหญ่ 0% · ได้ 2-4 ชิ้น" }));

TEST(Readers, TopUpAndLedger)
{
    // The bonus is coins minus baht, 120 - 100 = 20. Equal amounts give an empty text instead of
    // "+0".
    auto p = net::topup_package_rows_from_json(j(R"([{"baht":100,"coins":120},{"baht":50,"coins":50},7])"));
    EXPECT_EQ(p[0], (TopUpPackageRow { "โบนัส +20", 100, 120 }));
    EXPECT_EQ(p[1].bonus, "");
    EXPECT_EQ(p[2], (TopUpPackageRow { "", -1, -1 }));
    // Without its price a package has no bonus ("โบนัส +121" from -1 baht).
    auto missing = net::topup_package_rows_from_json(
        j(R"([{"coins":120},{"baht":"100","coins":120},{"baht":100},{"baht":-5,"coins":10}])"));
    for (const TopUpPackageRow& r : missing)
        EXPECT_EQ(r.bonus, "") << r.baht << "/" << r.coins;
    // A known status is translated and an unknown one is shown as it came, so a new status from
    // the service still has a title.
    auto h = net::topup_history_rows_from_json(
        j(R"([{"status":"pending","baht":100,"coins":120},{"status":"odd"},{}])"));
    EXPECT_EQ(h[0].title, QStringLiteral("⏳ รอแอดมินตรวจ"));
    EXPECT_EQ(h[0].detail, QStringLiteral("100 ฿ → 🪙 120"));
    EXPECT_FALSE(h[0].positive);
    EXPECT_EQ(h[1].title, "odd");
    EXPECT_EQ(h[2].title, "");
    // Only a gain gets a plus sign and counts as positive; zero gets neither. The float 5.0 is not
    // taken as a whole number and reads as 0.
    auto l = net::wallet_ledger_rows_from_json(
        j(R"([{"delta":50,"why":"daily"},{"delta":-30},{"delta":0},{"delta":5.0}])"));
    EXPECT_EQ(l[0].title, "+50");
    EXPECT_TRUE(l[0].positive);
    EXPECT_EQ(l[0].detail, "daily");
    EXPECT_EQ(l[1].title, "-30");
    EXPECT_EQ(l[2].title, "0");
    EXPECT_FALSE(l[2].positive);
    EXPECT_EQ(l[3].title, "0");
}

using WholeRead = int64_t (*)(const Json&);
// One number field read through one reader. The expected value is 64-bit, so a clamped result can
// be compared with no further narrowing.
struct WholeCase
{
    // Only labels the failure message; the function to call is in read.
    const char* reader;
    WholeRead read;
    const char* json;
    int64_t value;
};
class WholeNumberReaderTest : public testing::TestWithParam<WholeCase>
{
};

// Prices, counts and coins beyond a 32-bit float's 2^24 keep every digit;
// beyond the 32-bit fields they clamp.
TEST_P(WholeNumberReaderTest, KeepsEveryDigit)
{
    const WholeCase& c = GetParam();
    EXPECT_EQ(c.read(j(c.json)), c.value) << c.reader << " " << c.json;
}

// These lambdas capture nothing, so they convert to the plain function pointer the table holds.
// Each reads one field of the first row and widens it to 64 bits.
const WholeRead corpse_price
    = [](const Json& a) -> int64_t { return net::corpse_shop_rows_from_json(a)[0].price; };
const WholeRead bag_count
    = [](const Json& a) -> int64_t { return net::bag_count_rows_from_json(a)[0].count; };
const WholeRead box_price = [](const Json& a) -> int64_t { return net::lootbox_rows_from_json(a)[0].price; };
const WholeRead tier_price
    = [](const Json& a) -> int64_t { return net::pass_tier_rows_from_json(a)[0].price; };
const WholeRead tier_cost = [](const Json& a) -> int64_t { return net::pass_tier_rows_from_json(a)[0].cost; };
const WholeRead package_coins
    = [](const Json& a) -> int64_t { return net::topup_package_rows_from_json(a)[0].coins; };

// The values sit just past what a float can hold: 16777217 is 2^24 + 1 and would come back as
// 16777216. 2147483648 is one more than a 32-bit int holds, so it clamps to 2147483647 instead of
// wrapping to a negative price.
INSTANTIATE_TEST_SUITE_P(Readers, WholeNumberReaderTest,
    testing::Values(
        WholeCase { "corpse price", corpse_price, R"([{"id":"deer","price":16777217}])", 16777217 },
        WholeCase { "corpse price", corpse_price, R"([{"id":"deer","price":2147483648}])", 2147483647 },
        WholeCase { "bag count", bag_count, R"([{"id":"deer","count":16777219}])", 16777219 },
        WholeCase { "lootbox price", box_price, R"([{"id":"big","price":33554433}])", 33554433 },
        WholeCase { "tier price", tier_price, R"([{"id":"pass","price":16777217}])", 16777217 },
        WholeCase { "tier cost", tier_cost, R"([{"id":"pass","cost":100000001}])", 100000001 },
        WholeCase { "package coins", package_coins, R"([{"baht":100,"coins":16777217}])", 16777217 },
        WholeCase { "package coins", package_coins, R"([{"baht":100,"coins":3000000000}])", 2147483647 }));

TEST(Readers, CoinsAboveTheInt32RangeKeepTheirDigitsInTexts)
{
    // The texts are worked out from the 64-bit values, before the row's fields are clamped.
    // 3000000000 - 100 gives 2999999900, where the clamped coins would give 2147483547. In the
    // second package, floats would make the difference 2 instead of 1.
    auto p = net::topup_package_rows_from_json(
        j(R"([{"baht":100,"coins":3000000000},{"baht":16777217,"coins":16777218}])"));
    EXPECT_EQ(p[0].bonus, QStringLiteral("โบนัส +2999999900"));
    EXPECT_EQ(p[1].bonus, QStringLiteral("โบนัส +1"));
    auto h = net::topup_history_rows_from_json(
        j(R"([{"status":"approved","baht":2500000000,"coins":3000000001}])"));
    EXPECT_EQ(h[0].detail, QStringLiteral("2500000000 ฿ → 🪙 3000000001"));
    // The second delta is -(2^53 + 1), which a double would round to -9007199254740992.
    auto l = net::wallet_ledger_rows_from_json(j(R"([{"delta":3000000001},{"delta":-9007199254740993}])"));
    EXPECT_EQ(l[0].title, "+3000000001");
    EXPECT_EQ(l[1].title, "-9007199254740993");
}

TEST(Readers, PassTiersAndAdmins)
{
    auto t = net::pass_tier_rows_from_json(
        j(R"([{"id":"pass","name":"Pass","price":300,"slots":2,"owned":true,"cost":100}])"));
    // The row lists cost before price, the reverse of the JSON. The two values differ so that a
    // swap shows up here.
    EXPECT_EQ(t[0], (PassTierRow { "pass", "Pass", 100, 300, 2, true }));
    // The second argument is the owner's id, which sets the owner flag and adds the owner text to
    // the line. An empty name is replaced by the last four digits of the id, or by the whole id
    // when it is shorter, as "12" below.
    auto a = net::admin_team_rows_from_json(
        j(R"([{"steamId":"76561198000001234","name":""},{"steamId":"9","name":"Boss","online":true}])"), "9");
    EXPECT_EQ(a[0].name, QStringLiteral("Steam …1234"));
    EXPECT_FALSE(a[0].owner);
    EXPECT_EQ(a[0].line, QStringLiteral("76561198000001234 · ออฟไลน์"));
    EXPECT_TRUE(a[1].owner);
    EXPECT_EQ(a[1].line, QStringLiteral("9 · ออนไลน์ · เจ้าของเซิร์ฟ"));
    EXPECT_EQ(
        net::admin_team_rows_from_json(j(R"([{"steamId":"12"}])"), "")[0].name, QStringLiteral("Steam …12"));
    // The two ids after the JSON are the user's own and the selected player's. The first marks its
    // row with "(คุณ)", the second sets selected. An empty name shows as "?", and the shield
    // stands before an admin's name.
    auto p = net::admin_player_rows_from_json(
        j(R"([{"steamId":"1","name":"","admin":true,"species":"Rex","growth":0.5,"health":1},{"steamId":"2","name":"Bo"}])"),
        "1", "2");
    EXPECT_EQ(p[0].title, QStringLiteral("🛡️ ? (คุณ)"));
    EXPECT_EQ(p[0].detail, QStringLiteral("Rex · โต 50% · ❤ 100%"));
    EXPECT_FALSE(p[0].selected);
    EXPECT_EQ(p[1].title, "Bo");
    EXPECT_TRUE(p[1].selected);
    // A key is the id followed directly by the status. A numeric id is turned into text, and a
    // missing status adds nothing.
    EXPECT_EQ(net::topup_signature_keys(j(R"([{"id":"a1","status":"pending"},{"id":7}])")),
        (QStringList { "a1pending", "7" }));
}

TEST(Readers, ZonePoints)
{
    // The frame maps x from 0..100 and y from 0..200 onto 1000 by 1000, so [10,20] lands on 10 /
    // 100 * 1000 = 100 and 20 / 200 * 1000 = 100. A missing or mistyped coordinate gives 0, and
    // the point itself stays, so four elements give four points.
    net::MapFrame f { 0, 100, 0, 200, 1000, 1000 };
    auto pts = net::zone_points_from_json(j(R"([[10,20],[10],"x",[50,"y"]])"), f);
    EXPECT_EQ(pts[0], (net::ZonePoint { 100, 100 }));
    EXPECT_EQ(pts[1], (net::ZonePoint { 100, 0 }));
    EXPECT_EQ(pts[2], (net::ZonePoint { 0, 0 }));
    EXPECT_EQ(pts[3], (net::ZonePoint { 500, 0 }));
}

TEST(Readers, SamplePassLevel)
{
    // Each call appends one level to the array it is given. Level 5 counts as reached and level 6
    // does not, which fixes the sample's progress between them.
    Json levels = Json::array();
    net::sample_pass_level_push(5, levels);
    net::sample_pass_level_push(6, levels);
    EXPECT_EQ(levels[0]["reached"], true);
    EXPECT_EQ(levels[1]["reached"], false);
    EXPECT_EQ(levels[0]["tracks"]["premium"][0]["species"], "tenontosaurus");
}

// The texts a service reply or a live message names on screen have their
// caps where they are read: a 1 MB name or label is cut (never inside an
// emoji) and ends in "…", a text at its cap stays whole, and a list longer
// than any of the service's is cut to kRowsMax rows.
TEST(ReaderBounds, LongNamesAndLabelsAndListsAreCut)
{
    const std::string huge(1000000, 'x');
    // The emoji is two UTF-16 units and starts at the last unit that would be kept before the "…".
    // Keeping that unit would leave half a surrogate pair, so the whole emoji goes and the result
    // is one unit shorter than the cap.
    const std::string emoji_at_cut
        = std::string(size_t(net::kNameMaxChars) - 2, 'a') + "\xF0\x9F\x98\x80" + "tail";
    const struct
    {
        const char* name;
        Json record;
        const char* key;
        // A function pointer, so that the name and label readers, which differ in their cap, share
        // one table.
        QString (*read)(const Json&, const char*);
        QString text;
    } cases[] = {
        { "name", Json { { "name", huge } }, "name", net::json_name,
            QString(net::kNameMaxChars - 1, QLatin1Char('x')) + QChar(0x2026) },
        { "label", Json { { "label", huge } }, "label", net::json_label,
            QString(net::kLabelMaxChars - 1, QLatin1Char('x')) + QChar(0x2026) },
        { "at_cap", Json { { "name", std::string(size_t(net::kNameMaxChars), 'y') } }, "name", net::json_name,
            QString(net::kNameMaxChars, QLatin1Char('y')) },
        { "emoji_kept_whole", Json { { "name", emoji_at_cut } }, "name", net::json_name,
            QString(net::kNameMaxChars - 2, QLatin1Char('a')) + QChar(0x2026) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(c.record, c.key), c.text) << c.name;

    Json friends = Json::array();
    for (int i = 0; i < 2000; ++i)
        friends.push_back({ { "steamId", std::to_string(i) }, { "name", huge } });
    const QList<FriendRow> rows = net::friend_rows_from_json(friends);
    // Has to stop the test on failure, because the next line reads the first row.
    ASSERT_EQ(rows.size(), net::kRowsMax);
    EXPECT_EQ(rows[0].name.size(), net::kNameMaxChars);
    EXPECT_EQ(net::friend_incoming_rows_from_json(friends)[0].name.size(), net::kNameMaxChars);

    // The quest label and the zone name have the message cap, while the name in a friend request
    // has the same cap as a name in the lists. std::get throws if the decoder chose another
    // message type, which fails the test.
    const auto quest = net::decode_live_message(Json { { "type", "quest" }, { "label", huge } });
    ASSERT_TRUE(quest);
    EXPECT_EQ(std::get<net::QuestMessage>(*quest).label.size(), net::kMessageMaxChars);
    const auto zone = net::decode_live_message(Json { { "type", "zone" }, { "zone", { { "name", huge } } } });
    EXPECT_EQ(std::get<net::ZoneMessage>(*zone).name.size(), net::kMessageMaxChars);
    const auto request = net::decode_live_message(
        Json { { "type", "friend" }, { "kind", "request" }, { "from", "1" }, { "name", huge } });
    EXPECT_EQ(std::get<net::FriendMessage>(*request).name.size(), net::kNameMaxChars);
}

// A name as the service sends it, as the program shows it: control
// characters dropped; at most three combining marks on a letter; right-to-
// left letters and characters that set the direction kept, between FSI and
// PDI, with what they open closed and a PDI that would close the isolate
// around the name dropped; a name without them unchanged.
TEST(ReaderBounds, NamesLoseControlCharactersAndKeepTheirDirectionInside)
{
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    // Pairs of a name as sent and as shown. In "open_isolate" the first PDI closes the isolate
    // opened inside the name and the second closes the FSI around it. In "long_override" the cap
    // counts the name with its "…" but not the surrounding pair, so the result is two units longer
    // than the cap. The mark count runs on past a dropped control and past a joiner, so neither
    // can be used to stack more marks, and a mark outside the 16-bit range counts once although it
    // takes two units.
    const struct
    {
        const char* name;
        QString sent, shown;
    } cases[] = {
        { "plain", QStringLiteral(u"ผู้เล่น Rex 😀"), QStringLiteral(u"ผู้เล่น Rex 😀") },
        { "override", QStringLiteral(u"Pat\u202e"), fsi + QStringLiteral(u"Pat\u202e") + pdi },
        { "mark", QStringLiteral(u"\u200fשלום"), fsi + QStringLiteral(u"\u200fשלום") + pdi },
        { "controls",
            QStringLiteral(u"A") + QChar(0) + QStringLiteral(u"B\u0007C\u001bD\u007fE\u0085F\u2028G\tH\n"),
            QStringLiteral("ABCDEFGH") },
        { "stray_pdi", QStringLiteral(u"x\u2069\u202ey"), fsi + QStringLiteral(u"x\u202ey") + pdi },
        { "open_isolate", QStringLiteral(u"\u2067abc"), fsi + QStringLiteral(u"\u2067abc") + pdi + pdi },
        { "closed_isolate", QStringLiteral(u"\u2066a\u2069b"),
            fsi + QStringLiteral(u"\u2066a\u2069b") + pdi },
        { "long_override", QStringLiteral(u"\u202e") + QString(200, QLatin1Char('z')),
            fsi + QStringLiteral(u"\u202e") + QString(net::kNameMaxChars - 2, QLatin1Char('z'))
                + QChar(0x2026) + pdi },
        { "only_controls", QStringLiteral(u"\u0007\u0007"), QString() },
        { "hebrew", QStringLiteral(u"שלום"), fsi + QStringLiteral(u"שלום") + pdi },
        { "arabic", QStringLiteral(u"مرحبا"), fsi + QStringLiteral(u"مرحبا") + pdi },
        { "arabic_digits", QStringLiteral(u"Rex \u0661\u0662"),
            fsi + QStringLiteral(u"Rex \u0661\u0662") + pdi },
        { "latin_and_hebrew", QStringLiteral(u"Rex שלום"), fsi + QStringLiteral(u"Rex שלום") + pdi },
        { "thai_vowel_and_tone", QStringLiteral(u"ปู่น้ำ"), QStringLiteral(u"ปู่น้ำ") },
        { "emoji_selectors", QStringLiteral(u"1\ufe0f\u20e3 \u2764\ufe0f"),
            QStringLiteral(u"1\ufe0f\u20e3 \u2764\ufe0f") },
        { "forty_marks", QStringLiteral(u"a") + QString(40, QChar(0x0301)) + QStringLiteral(u"b"),
            QStringLiteral(u"a\u0301\u0301\u0301b") },
        { "marks_per_letter", QStringLiteral(u"a\u0301\u0302\u0303\u0304b\u0301\u0302\u0303\u0304"),
            QStringLiteral(u"a\u0301\u0302\u0303b\u0301\u0302\u0303") },
        { "marks_past_a_dropped_control", QStringLiteral(u"a\u0301\u0301\u0301\u0007\u0301\u0301"),
            QStringLiteral(u"a\u0301\u0301\u0301") },
        { "marks_past_a_joiner", QStringLiteral(u"a\u0301\u0301\u0301\u200d\u0301"),
            QStringLiteral(u"a\u0301\u0301\u0301\u200d") },
        { "supplementary_marks", QStringLiteral(u"x\U0001D167\U0001D167\U0001D167\U0001D167\U0001D167"),
            QStringLiteral(u"x\U0001D167\U0001D167\U0001D167") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::name_bounded(c.sent), c.shown) << c.name;

    // Every reader of a name goes through it: the live friend request, the
    // lists, and the kill feed.
    const QString sent = QStringLiteral(u"Vic\u202etim\u001b");
    // The escape character is dropped and the direction override stays, enclosed by the isolate. A
    // reader that skipped either step would differ from this text.
    const QString shown = fsi + QStringLiteral(u"Vic\u202etim") + pdi;
    const Json name { { "name", sent.toStdString() } };
    const auto request = net::decode_live_message(Json {
        { "type", "friend" }, { "kind", "request" }, { "from", "1" }, { "name", sent.toStdString() } });
    EXPECT_EQ(std::get<net::FriendMessage>(*request).name, shown);
    EXPECT_EQ(net::json_name(name, "name"), shown);
    // The record has a name, so the id passed beside it does not appear in the result.
    EXPECT_EQ(net::hello_display_name(name, QStringLiteral("76561190000000001")), shown);
}

} // namespace
