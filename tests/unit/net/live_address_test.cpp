// The live session's address and its outbound voice message.
#include "net/live.h"
#include "version.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char* base;
    const char* token;
    const char* address;
};
class LiveAddressTest : public testing::TestWithParam<AddressCase>
{
};

TEST_P(LiveAddressTest, BuiltFromBaseAndToken)
{
    EXPECT_EQ(net::live_session_address(GetParam().base, QString::fromUtf8(GetParam().token)),
        QString::fromUtf8(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(Addresses, LiveAddressTest,
    testing::Values(AddressCase { "https://svc.example", "abc",
                        "wss://svc.example/ws?token=abc&speech=1&appVersion=" MORKALIN_VERSION },
        AddressCase { "http://127.0.0.1:8189", "a b+c",
            "ws://127.0.0.1:8189/ws?token=a+b%2Bc&speech=1&appVersion=" MORKALIN_VERSION },
        AddressCase { "https://svc.example", "*-._~/=&ก",
            "wss://svc.example/ws?token=*-._%7E%2F%3D%26%E0%B8%81&speech=1&appVersion=" MORKALIN_VERSION },
        // Only the first "http" changes, wherever it stands.
        AddressCase { "https://http.example", "",
            "wss://http.example/ws?token=&speech=1&appVersion=" MORKALIN_VERSION },
        AddressCase { "svc.example", "t", "svc.example/ws?token=t&speech=1&appVersion=" MORKALIN_VERSION }));

TEST(LiveVoiceMessage, CompactWithPayloadFirst)
{
    EXPECT_EQ(net::live_voice_message("QUJD"), R"({"payload":"QUJD","type":"voice-audio"})");
    EXPECT_EQ(net::live_voice_message("a\"b"), R"({"payload":"a\"b","type":"voice-audio"})");
}

} // namespace
