// The value rules of service records: how one key becomes a text, a number or
// a flag, with malformed and mistyped input.
#include "net/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using net::Json;

namespace {

Json obj(const char* text)
{
    return Json::parse(text);
}

struct TextCase
{
    const char* json;
    const char* text;
};
class JsonTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(JsonTextTest, KeyBecomesText)
{
    EXPECT_EQ(net::json_text(obj(GetParam().json), "k"), QString::fromUtf8(GetParam().text))
        << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Rules, JsonTextTest,
    testing::Values(TextCase { R"({"k":"abc"})", "abc" }, TextCase { R"({"k":""})", "" },
        TextCase { R"({"k":76561198000000099})", "76561198000000099" },
        TextCase { R"({"k":18446744073709551615})", "18446744073709551615" },
        TextCase { R"({"k":-42})", "-42" }, TextCase { R"({"k":2.0})", "2.0" },
        TextCase { R"({"k":0.25})", "0.25" }, TextCase { R"({"k":0.00001})", "0.00001" },
        TextCase { R"({"k":1e16})", "1e+16" }, TextCase { R"({"k":1.5e-7})", "1.5e-7" },
        TextCase { R"({"k":-2.5e20})", "-2.5e+20" }, TextCase { R"({"k":0.0})", "0.0" },
        TextCase { R"({"k":12.5})", "12.5" }, TextCase { R"({"k":123456.789})", "123456.789" },
        TextCase { R"({"k":true})", "" }, TextCase { R"({"k":null})", "" }, TextCase { R"({"k":[1]})", "" },
        TextCase { R"({"k":{}})", "" }, TextCase { R"({})", "" }, TextCase { R"([1,2])", "" },
        TextCase { R"("k")", "" }));

struct IntCase
{
    const char* json;
    int value;
};
class JsonIntTest : public testing::TestWithParam<IntCase>
{
};

TEST_P(JsonIntTest, KeyBecomesInt)
{
    EXPECT_EQ(net::json_int(obj(GetParam().json), "k"), GetParam().value) << GetParam().json;
}

// Integers keep every digit up to the 32-bit bounds, then clamp; floats truncate.
INSTANTIATE_TEST_SUITE_P(Rules, JsonIntTest,
    testing::Values(IntCase { R"({"k":150})", 150 }, IntCase { R"({"k":99.9})", 99 },
        IntCase { R"({"k":-5.5})", -5 }, IntCase { R"({"k":"150"})", -1 },
        IntCase { R"({"k":16777217})", 16777217 }, IntCase { R"({"k":123456789})", 123456789 },
        IntCase { R"({"k":-16777219})", -16777219 }, IntCase { R"({"k":2147483647})", 2147483647 },
        IntCase { R"({"k":2147483648})", 2147483647 }, IntCase { R"({"k":-2147483649})", -2147483647 - 1 },
        IntCase { R"({"k":18446744073709551615})", 2147483647 }, IntCase { R"({"k":16777217.0})", 16777217 },
        IntCase { R"({"k":2147483646.9})", 2147483646 }, IntCase { R"({"k":1e20})", 2147483647 },
        IntCase { R"({"k":-1e20})", -2147483647 - 1 }, IntCase { R"({"k":null})", -1 },
        IntCase { R"({})", -1 }, IntCase { R"(5)", -1 }));

struct Int64Case
{
    const char* json;
    int64_t value;
};
class JsonInt64Test : public testing::TestWithParam<Int64Case>
{
};

TEST_P(JsonInt64Test, KeyBecomesInt64)
{
    EXPECT_EQ(net::json_int64(obj(GetParam().json), "k"), GetParam().value) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Rules, JsonInt64Test,
    testing::Values(Int64Case { R"({"k":9007199254740993})", 9007199254740993LL },
        Int64Case { R"({"k":-3000000000})", -3000000000LL },
        Int64Case { R"({"k":18446744073709551615})", INT64_MAX }, Int64Case { R"({"k":2.5})", 2 },
        Int64Case { R"({"k":1e300})", INT64_MAX }, Int64Case { R"({"k":true})", -1 },
        Int64Case { R"({})", -1 }));

TEST(JsonRules, NonFiniteNumbersAreMissing)
{
    // Not from the wire (the parser refuses them), but from values built in code.
    Json v = { { "inf", std::numeric_limits<double>::infinity() }, { "nan", std::nan("") }, { "big", 1e39 } };
    EXPECT_EQ(net::json_int(v, "inf"), -1);
    EXPECT_EQ(net::json_int(v, "nan"), -1);
    EXPECT_EQ(net::json_int64(v, "inf", 7), 7);
    EXPECT_FLOAT_EQ(net::json_real(v, "inf"), -1.0f);
    EXPECT_FLOAT_EQ(net::json_real(v, "big"), -1.0f); // beyond a 32-bit float
    EXPECT_EQ(net::json_int(v, "big"), 2147483647);
}

TEST(JsonRules, WholeCountFlagReal)
{
    Json v = obj(
        R"({"i":9007199254740993,"f":5.0,"n":-3,"u":18446744073709551615,"t":true,"s":"true","r":0.1})");
    EXPECT_EQ(net::json_whole(v, "i"), 9007199254740993LL); // every digit kept
    EXPECT_EQ(net::json_whole(v, "f"), 0);
    EXPECT_EQ(net::json_whole(v, "n"), -3);
    EXPECT_EQ(net::json_whole(v, "u"), 0); // beyond int64
    EXPECT_EQ(net::json_count(v, "u"), 18446744073709551615ULL);
    EXPECT_EQ(net::json_count(v, "n"), 0u);
    EXPECT_EQ(net::json_count(v, "f"), 0u);
    EXPECT_TRUE(net::json_flag(v, "t"));
    EXPECT_FALSE(net::json_flag(v, "s"));
    EXPECT_FALSE(net::json_flag(v, "missing"));
    EXPECT_FLOAT_EQ(net::json_real(v, "r"), 0.1f);
    EXPECT_FLOAT_EQ(net::json_real(v, "s"), -1.0f);
}

struct PercentCase
{
    const char* json;
    const char* text;
};
class JsonPercentTest : public testing::TestWithParam<PercentCase>
{
};

TEST_P(JsonPercentTest, FractionBecomesPercent)
{
    EXPECT_EQ(net::json_percent(obj(GetParam().json), "k"), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rules, JsonPercentTest,
    testing::Values(PercentCase { R"({"k":0.456})", "46%" }, PercentCase { R"({"k":0.125})", "13%" },
        PercentCase { R"({"k":-0.1})", "–" }, PercentCase { R"({"k":0})", "0%" },
        PercentCase { R"({"k":1})", "100%" }, PercentCase { R"({"k":"0.5"})", "–" },
        PercentCase { R"({})", "–" },
        // Far past any float: saturates instead of overflowing the integer.
        PercentCase { R"({"k":1e300})", "9223372036854775807%" },
        PercentCase { R"({"k":1e17})", "9223372036854775807%" }));

TEST(JsonRules, CollectIntegersAndIntegerKeys)
{
    EXPECT_EQ(net::json_collect_integers(obj(R"([10, 5.0, "1", -2, null, 18446744073709551615, 3])")),
        (std::vector<int64_t> { 10, -2, 3 }));
    EXPECT_TRUE(net::json_collect_integers(obj(R"({"a":1})")).empty());
    EXPECT_EQ(
        net::json_integer_keys(obj(R"({"+2":1,"-":1,"":1,"x":1,"3":1,"-4":1,"99999999999999999999":1})")),
        (std::vector<int64_t> { 2, -4, 3 })); // byte order of the keys: "+2" "-4" "3"
}

struct ParseCase
{
    std::string_view bytes;
    bool ok;
};
class ParseTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseTest, WholeSliceIsOneValue)
{
    EXPECT_EQ(net::parse_json_value(GetParam().bytes).has_value(), GetParam().ok) << GetParam().bytes;
}

INSTANTIATE_TEST_SUITE_P(Values, ParseTest,
    testing::Values(ParseCase { "{}", true }, ParseCase { "42", true }, ParseCase { "\"x\"", true },
        ParseCase { "null", true }, ParseCase { "[1,2]  \n", true }, ParseCase { "{} x", false },
        ParseCase { "", false }, ParseCase { "<html>", false }, ParseCase { "{\"a\":", false },
        ParseCase { "1 2", false },
        // The parser itself would stop at a NUL byte and take what came before.
        ParseCase { std::string_view("{}\0{\"a\":1}", 10), false },
        ParseCase { std::string_view("[1]\0", 4), false }, ParseCase { std::string_view("\0", 1), false }));

TEST(JsonRules, SizeLabel)
{
    EXPECT_EQ(net::size_label("large"), QStringLiteral("ใหญ่"));
    EXPECT_EQ(net::size_label("medium"), QStringLiteral("กลาง"));
    EXPECT_EQ(net::size_label(""), QStringLiteral("เล็ก"));
    EXPECT_EQ(net::size_label("Large"), QStringLiteral("เล็ก"));
}

std::string nested(int depth, char open, const char* inner, char close)
{
    std::string out;
    for (int i = 0; i < depth; ++i)
        out += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    out += inner;
    out += std::string(size_t(depth), close);
    return out;
}

// A hostile live message of 200,000 nested arrays (400 KB) is refused while it
// is parsed; the service's own depth is far below the limit.
TEST(JsonDepth, DeepNestingIsRefusedWhileParsing)
{
    const struct
    {
        int depth;
        char open, close;
        bool kept;
    } cases[] = {
        { net::kJsonMaxDepth, '[', ']', true },
        { net::kJsonMaxDepth + 1, '[', ']', false },
        { net::kJsonMaxDepth, '{', '}', true },
        { net::kJsonMaxDepth + 1, '{', '}', false },
        { 200000, '[', ']', false },
        { 200000, '{', '}', false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << " × " << c.depth);
        const auto v = net::parse_json_value(nested(c.depth, c.open, "1", c.close));
        EXPECT_EQ(v.has_value(), c.kept);
    }
    // Brackets inside strings, escaped quotes included, are text.
    const std::string brackets(200, '[');
    EXPECT_TRUE(net::parse_json_value(R"({"s":")" + brackets + R"("})"));
    EXPECT_TRUE(net::parse_json_value(R"({"s":"\")" + brackets + R"(","t":"\\"})"));
    EXPECT_FALSE(net::parse_json_value(R"({"s":"\\","t":)" + brackets + "1" + std::string(200, ']') + "}"));
    // An unclosed flood is refused the same way, and a refusal is not sticky.
    EXPECT_FALSE(net::parse_json_value(std::string(200000, '[')));
    EXPECT_TRUE(net::parse_json_value(std::string(R"({"type":"hello","list":[[1],[2]]})")));
}

// A text the service cut inside an emoji, or bytes that are no UTF-8, cost
// that character alone: the value parses with U+FFFD in its place, and a
// well-formed pair or escape is left as it is.
TEST(JsonMend, BrokenTextsLoseOneCharacterNotTheValue)
{
    const struct
    {
        const char* name;
        std::string_view json;
        const char* text; // the "s" member as UTF-8
    } cases[] = {
        { "lone_high", R"({"s":"a\ud800"})", "a\xEF\xBF\xBD" },
        { "lone_high_before_text", R"({"s":"\uD800b"})",
            "\xEF\xBF\xBD"
            "b" },
        { "lone_low", R"({"s":"\udc00x"})",
            "\xEF\xBF\xBD"
            "x" },
        { "two_highs", R"({"s":"\ud800\ud83d\ude00"})", "\xEF\xBF\xBD\xF0\x9F\x98\x80" },
        { "pair_kept", R"({"s":"\ud83d\ude00"})", "\xF0\x9F\x98\x80" },
        { "escaped_backslash", R"({"s":"\\ud800"})", "\\ud800" },
        { "raw_bad_byte",
            "{\"s\":\"a\xff"
            "b\"}",
            "a\xEF\xBF\xBD"
            "b" },
        { "raw_cut_sequence", "{\"s\":\"\xE0\xB8\"}", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "raw_encoded_surrogate", "{\"s\":\"\xED\xA0\x80\"}", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "thai_kept", "{\"s\":\"\xE0\xB8\x81\"}", "\xE0\xB8\x81" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = net::parse_json_value(c.json);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(net::json_member(*v, "s").get<std::string>(), c.text);
    }
    EXPECT_FALSE(net::json_mend_strings(R"({"s":"\ud83d\ude00 ok"})"));
    int mended = 0;
    EXPECT_TRUE(net::json_mend_strings(R"(["\ud800","\udfff"])", &mended));
    EXPECT_EQ(mended, 2);
}

// A live message of 1.4 million empty entries (4 MiB) keeps the first few
// hundred, dropped while it is read; a 1 MB name is cut at a character
// boundary, a 1 MB key drops its member; what is within the bounds stays.
TEST(JsonBounds, ListsAndTextsAreBoundedWhileParsing)
{
    const net::JsonBounds bounds { 500, 4096 };
    std::string flood = R"({"type":"state","nearby":[)";
    // A hundred thousand entries show the cut as well as the million of a
    // real flood, in a fraction of the sanitizer build's time.
    for (int i = 0; i < 100000; ++i)
        flood += i ? ",{}" : "{}";
    flood += R"(],"party":{"members":[[1],[2],{"a":[3]}]}})";
    int cut = 0;
    auto v = net::parse_json_value(flood, bounds, &cut);
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["nearby"].size(), 500u);
    EXPECT_EQ(cut, 100000 - 500);
    EXPECT_EQ((*v)["party"]["members"].size(), 3u);
    EXPECT_EQ((*v)["party"]["members"][2]["a"][0], 3);

    std::string thai; // three bytes a character: 4096 is no boundary
    while (thai.size() < 1000000)
        thai += "\xE0\xB8\x81";
    const std::string long_key(1000000, 'k');
    v = net::parse_json_value(R"({"name":")" + thai + R"(","ok":"x",")" + long_key + R"(":1})", bounds, &cut);
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["name"].get<std::string>().size(), 4095u);
    EXPECT_EQ((*v)["ok"], "x");
    EXPECT_FALSE(v->contains(long_key));
    EXPECT_EQ(cut, 2);

    std::string members = "{";
    for (int i = 0; i < 1000; ++i)
        members += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    members += "}";
    v = net::parse_json_value(members, bounds);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->size(), 500u);
    EXPECT_EQ((*v)["k499"], 499);
    EXPECT_FALSE(net::parse_json_value("[1,", bounds));
    EXPECT_FALSE(net::parse_json_value(std::string(200, '['), bounds));
}

// Within bounds it has no reason to touch, the bounded reading gives what the
// whole one gives: every kind of value, nesting, duplicate keys, escapes.
TEST(JsonBounds, WithinTheBoundsTheTreeIsTheWholeOne)
{
    const net::JsonBounds roomy { 1000, 1000 };
    const char* cases[] = {
        R"({"a":1,"b":-2,"c":18446744073709551615,"d":1.5e300,"e":true,"f":false,"g":null})",
        R"({"s":"\u0e01\ud83d\ude00\n","nested":{"list":[[],{},[1,[2,[3]]],{"x":{"y":"z"}}]}})",
        R"({"dup":1,"dup":[2],"other":{}})",
        R"([1,"two",[3],{"four":4}])",
        R"("just a text")",
        "42",
        R"({"bad":"\ud800 mended"})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const auto whole = net::parse_json_value(std::string_view(c));
        const auto bounded = net::parse_json_value(c, roomy);
        ASSERT_TRUE(whole && bounded);
        EXPECT_EQ(*bounded, *whole);
    }
    for (const char* broken : { "{", "[1,]", R"({"a" 1})", "[1] 2", "nul", "" })
        EXPECT_FALSE(net::parse_json_value(std::string_view(broken), roomy)) << broken;
}

// An entry past the bound goes with everything inside it, a member past the
// bound or with a long key goes with its value, and the kept ones stay whole;
// each drop or cut counts once.
TEST(JsonBounds, WhatIsPastTheBoundGoesWithItsInside)
{
    const net::JsonBounds bounds { 3, 8 };
    int cut = 0;
    auto v
        = net::parse_json_value(R"([[1,2],{"a":[3]},[4],[5,[6]],{"b":7},"long text here",8])", bounds, &cut);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, Json::parse(R"([[1,2],{"a":[3]},[4]])"));
    EXPECT_EQ(cut, 4);
    v = net::parse_json_value(
        R"({"a":{"in":[1,2,3,4]},"a long key":{"x":1},"b":"0123456789","c":[9],"d":{"y":2},"e":3})", bounds,
        &cut);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, Json::parse(R"({"a":{"in":[1,2,3]},"b":"01234567"})"));
    EXPECT_EQ(cut, 6); // the fourth list entry, the long key, the text, and "c", "d", "e" past the bound
    v = net::parse_json_value(R"("a text longer than eight")", bounds, &cut);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, "a text l");
    EXPECT_EQ(cut, 1);
}

// The lists of the top-level object are counted as sent, also the entries
// past the bound; nested lists, lists that are dropped and lists of a
// top-level array are not.
TEST(JsonBounds, TopLevelListsAreCountedWhole)
{
    net::JsonListLengths lengths;
    auto v = net::parse_json_value(
        R"({"players":[{"n":[1,2,3,4]},2,3,4,5],"few":[1],"none":[],"k":{"inner":[1,2,3,4]},"e":[1,2,3,4]})",
        { 3, 8 }, nullptr, &lengths);
    ASSERT_TRUE(v);
    EXPECT_EQ(net::json_member(*v, "players"), Json::parse(R"([{"n":[1,2,3]},2,3])"));
    EXPECT_EQ(lengths, (net::JsonListLengths { { "players", 5 }, { "few", 1 }, { "none", 0 } }));
    v = net::parse_json_value(R"([[1,2,3,4]])", { 3, 8 }, nullptr, &lengths);
    ASSERT_TRUE(v);
    EXPECT_TRUE(lengths.empty());
}

} // namespace
