// The sample formats of audio streams and the conversions of one sample
// between them and float, as the capture, mixer and announcement paths use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

enum class SampleFormat { F32, I16, U16, I8, I32, I64, U8, U32, U64, F64 };

constexpr const char* sample_format_name(SampleFormat f)
{
    switch (f) {
    case SampleFormat::F32:
        return "F32";
    case SampleFormat::I16:
        return "I16";
    case SampleFormat::U16:
        return "U16";
    case SampleFormat::I8:
        return "I8";
    case SampleFormat::I32:
        return "I32";
    case SampleFormat::I64:
        return "I64";
    case SampleFormat::U8:
        return "U8";
    case SampleFormat::U32:
        return "U32";
    case SampleFormat::U64:
        return "U64";
    case SampleFormat::F64:
        return "F64";
    }
    return "?";
}

constexpr bool sample_format_supported(SampleFormat f)
{
    return f == SampleFormat::F32 || f == SampleFormat::I16 || f == SampleFormat::U16;
}

// One captured sample as float.
inline float sample_to_float(float x)
{
    return x;
}
inline float sample_to_float(int16_t x)
{
    return static_cast<float>(x) * (1.0f / 32768.0f);
}
inline float sample_to_float(uint16_t x)
{
    return (static_cast<float>(x) - 32768.0f) * (1.0f / 32768.0f);
}

// The mixer's output rule: y is already limited to -1..1.
template <typename T> T mixer_sample_from_float(float y)
{
    if constexpr (std::is_same_v<T, float>) {
        return y;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return static_cast<int16_t>(std::clamp(y * 32767.0f, -32768.0f, 32767.0f));
    } else {
        static_assert(std::is_same_v<T, uint16_t>);
        return static_cast<uint16_t>(std::clamp((y * 0.5f + 0.5f) * 65535.0f, 0.0f, 65535.0f));
    }
}

template <typename T> constexpr T mixer_silence()
{
    if constexpr (std::is_same_v<T, uint16_t>)
        return 32767;
    else
        return T {};
}

// The announcement output rule; y is the interpolated, scaled sample.
template <typename T> T speech_sample_from_float(float y)
{
    if constexpr (std::is_same_v<T, float>) {
        return y;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return static_cast<int16_t>(std::clamp(std::clamp(y, -1.0f, 1.0f) * 32767.0f, -32768.0f, 32767.0f));
    } else {
        static_assert(std::is_same_v<T, uint16_t>);
        const float v = (std::clamp(y, -1.0f, 1.0f) + 1.0f) * 32767.5f;
        return static_cast<uint16_t>(std::clamp(v, 0.0f, 65535.0f));
    }
}
