/*
 * Checks the steps that turn microphone samples into a text frame and back: floats become 16-bit
 * values, those become µ-law bytes, and 320 bytes become 428 base64 characters. Decoding a frame
 * undoes only the base64 step, so the frame tests compare µ-law bytes, not samples. The tables pin
 * exact values at the limits, and two loops cover ranges by round trip. Decoders report a fault as
 * text, where an empty string means success.
 */
#include "voice/base64.h"
#include "voice/g711.h"
#include "voice/voice_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

struct EncodeCase
{
    int16_t value;
    uint8_t byte;
};
class UlawEncode : public ::testing::TestWithParam<EncodeCase>
{
};
TEST_P(UlawEncode, MatchesTheFrameCodec)
{
    EXPECT_EQ(g711_ulaw_encode(GetParam().value), GetParam().byte);
}
// µ-law stores its bits inverted with a set top bit for positive values, so 0 becomes 0xFF. For
// 1000, adding the bias 132 gives 1132, which lies in segment 3 with step 1; 0x31 inverted is
// 0xCE. -32768 has no positive 16-bit counterpart and shares the code of -32767.
INSTANTIATE_TEST_SUITE_P(Cases, UlawEncode,
    ::testing::Values(EncodeCase { 0, 0xFF }, EncodeCase { 32767, 0x80 }, EncodeCase { -32767, 0x00 },
        EncodeCase { -32768, 0x00 },
        // Values beyond the clip level share the top code.
        EncodeCase { 32700, 0x80 }, EncodeCase { 1, 0xFF }, EncodeCase { -1, 0x7F },
        EncodeCase { 1000, 0xCE }));

struct DecodeCase
{
    uint8_t byte;
    int16_t value;
};
class UlawDecode : public ::testing::TestWithParam<DecodeCase>
{
};
TEST_P(UlawDecode, MatchesTheFrameCodec)
{
    EXPECT_EQ(g711_ulaw_decode(GetParam().byte), GetParam().value);
}
// 0x80 inverts to 0x7F, segment 7 and step 15: ((15 * 8 + 132) << 7) - 132 = 32124, the largest
// output. µ-law has two zeros, 0xFF and 0x7F, and both decode to plain 0.
INSTANTIATE_TEST_SUITE_P(Cases, UlawDecode,
    ::testing::Values(DecodeCase { 0xFF, 0 }, DecodeCase { 0x80, 32124 }, DecodeCase { 0x00, -32124 },
        DecodeCase { 0x7F, 0 }));

TEST(Ulaw, DecodingAnEncodedValueStaysWithinItsSegmentStep)
{
    // 32635 is 32767 less the bias of 132, so the loop stays out of the clipped range, where the
    // error could grow.
    for (int v = -32635; v <= 32635; v += 7) {
        const int back = g711_ulaw_decode(g711_ulaw_encode(static_cast<int16_t>(v)));
        // The step of the top segment is 1024; errors are at most half of
        // the step plus the bias rounding.
        EXPECT_LE(std::abs(back - v), 1024) << v;
        // Near zero the loop visits -8, -1 and 6. -1 encodes to the negative zero 0x7F and comes
        // back as 0, while -8 keeps its sign.
        EXPECT_EQ(back < 0, v < -4) << v; // sign survives apart from the smallest values
    }
}

struct FloatCase
{
    float x;
    int16_t value;
};
class FloatToI16 : public ::testing::TestWithParam<FloatCase>
{
};
TEST_P(FloatToI16, LimitsScalesAndTruncates)
{
    EXPECT_EQ(voice_float_to_i16(GetParam().x), GetParam().value);
}
// The scale is 32767 on both sides, so -32768 never comes out. 0.5 gives 16383.5 and is cut
// towards zero, as is -0.5, where rounding down would give -16384. NaN needs a rule of its own,
// because converting it to an integer is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Cases, FloatToI16,
    ::testing::Values(FloatCase { 0.0f, 0 }, FloatCase { 1.0f, 32767 }, FloatCase { 2.5f, 32767 },
        FloatCase { -1.0f, -32767 }, FloatCase { -7.0f, -32767 }, FloatCase { 0.5f, 16383 },
        FloatCase { -0.5f, -16383 }, FloatCase { std::numeric_limits<float>::quiet_NaN(), 0 },
        FloatCase { std::numeric_limits<float>::infinity(), 32767 }));

TEST(VoiceFrame, SilenceIsSlashesAndEightEquals)
{
    const std::vector<float> silence(kVoiceFrameSamples, 0.0f);
    VoiceFrameText text;
    voice_frame_encode(silence.data(), text);
    // 320 bytes of 0xFF are 106 groups of three, giving 424 slashes, and two bytes over. Those two
    // give two more slashes, then 1111 padded to 111100, which is "8", and one "=".
    EXPECT_EQ(std::string(text.data(), text.size()), std::string(426, '/') + "8=");
}

TEST(VoiceFrame, FullScaleAndNotANumberEncodeToTheirBytes)
{
    std::vector<float> samples(kVoiceFrameSamples, 0.0f);
    samples[0] = 1.0f;
    samples[1] = 3.0f;
    samples[2] = -1.0f;
    samples[3] = -3.0f;
    samples[4] = std::numeric_limits<float>::quiet_NaN();
    VoiceFrameText text;
    voice_frame_encode(samples.data(), text);
    VoiceFrameBytes bytes {};
    // Asserted, because the bytes below mean nothing after a failed decode.
    ASSERT_EQ(voice_frame_decode(std::string_view(text.data(), text.size()), bytes), "");
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(bytes[4], 0xFF);
}

struct DecodeTextCase
{
    const char* name;
    std::string text;
    bool ok;
    // Only the start of the message is compared; unused where ok is true.
    std::string error_start;
};
class FrameTextDecode : public ::testing::TestWithParam<DecodeTextCase>
{
};
TEST_P(FrameTextDecode, AcceptsOnlyCanonical428Characters)
{
    VoiceFrameBytes bytes {};
    const std::string error = voice_frame_decode(GetParam().text, bytes);
    if (GetParam().ok) {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error, "");
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // for a prefix.
        EXPECT_EQ(error.rfind(GetParam().error_start, 0), 0u) << error;
    }
}
// The symbol errors name the ASCII code: 33 for "!" and 61 for "=". "8A==" ends in a single byte,
// so 106 * 3 + 1 = 319 bytes decode properly and the frame's own size check refuses them. The
// empty text takes the same path with 0 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, FrameTextDecode,
    ::testing::Values(DecodeTextCase { "silence", std::string(426, '/') + "8=", true, "" },
        DecodeTextCase { "427 characters", std::string(425, '/') + "8=", false, "Invalid input length" },
        DecodeTextCase { "429 characters", std::string(427, '/') + "8=", false, "Invalid input length" },
        // 428 characters that hold 319 bytes.
        DecodeTextCase { "319 bytes", std::string(424, '/') + "8A==", false, "แพ็กเก็ตเสียง" },
        DecodeTextCase { "bad symbol", "!" + std::string(425, '/') + "8=", false, "Invalid symbol 33" },
        DecodeTextCase { "padding inside", std::string(200, '/') + "=" + std::string(225, '/') + "8=", false,
            "Invalid symbol 61" },
        // "9=" leaves a set bit after the last byte: not the canonical text.
        DecodeTextCase { "non-canonical tail", std::string(426, '/') + "9=", false, "Invalid last" },
        DecodeTextCase { "empty", "", false, "แพ็กเก็ตเสียง" }),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // spaces and dashes are replaced.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(Base64, RoundTripsEveryTailLength)
{
    // Lengths 0 to 7 meet each remainder modulo three more than once, and the empty input too.
    for (size_t n = 0; n < 8; ++n) {
        std::vector<uint8_t> data(n);
        for (size_t i = 0; i < n; ++i)
            data[i] = static_cast<uint8_t>(0xF0 + i * 37);
        // "?" is not a base64 symbol, so a character left unwritten would make the decode fail.
        std::string text(base64_encoded_size(n), '?');
        base64_encode(data.data(), n, text.data());
        // One byte more than needed, so the size must come from the decoder and not from the
        // buffer.
        std::vector<uint8_t> back(n + 1);
        const Base64Decoded d = base64_decode(text, back.data(), back.size());
        EXPECT_EQ(d.error, "") << text;
        ASSERT_EQ(d.size, n);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin())) << text;
    }
}
