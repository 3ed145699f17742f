/*
 * Packs 16-bit samples into sign, segment and mantissa bits and unpacks them, with coarser steps
 * for louder samples.
 */
#include "voice/g711.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

uint8_t g711_ulaw_encode(int16_t value)
{
    constexpr int kBias = 132;
    constexpr int kClip = 32635;
    const bool negative = value < 0;
    const int magnitude = std::min(std::abs(static_cast<int>(value)), kClip) + kBias;
    // magnitude lies in 132..32767, so its highest set bit is bit 7..14.
    const int segment = (std::bit_width(static_cast<unsigned>(magnitude)) - 1) - 7;
    // For 1000 the magnitude is 1132, the segment 3 and the mantissa 1; inverted, the byte is
    // 0xCE.
    const int mantissa = (magnitude >> (segment + 3)) & 0x0F;
    const int code = (negative ? 0x80 : 0) | (segment << 4) | mantissa;
    return static_cast<uint8_t>(~code & 0xFF);
}

int16_t g711_ulaw_decode(uint8_t byte)
{
    const int u = ~byte & 0xFF;
    const int t = (((u & 0x0F) << 3) + 132) << ((u & 0x70) >> 4);
    // Encoding inverts the code, so a set top bit means positive: 0xCE gives 1120 - 132 = 988.
    return static_cast<int16_t>((byte & 0x80) ? t - 132 : 132 - t);
}

int16_t voice_float_to_i16(float x)
{
    if (std::isnan(x))
        return 0;
    return static_cast<int16_t>(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
}
