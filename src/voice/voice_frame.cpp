/*
 * Turns one frame of float samples into base64 text and back, though decoding stops at the µ-law
 * bytes.
 */
#include "voice/voice_frame.h"

#include "voice/base64.h"
#include "voice/g711.h"

// 320 bytes make 106 full groups of three and one padded group, so 107 * 4 = 428 characters.
static_assert(base64_encoded_size(kVoiceFrameSamples) == kVoiceFrameTextSize);

void voice_frame_encode(const float* samples, VoiceFrameText& text)
{
    VoiceFrameBytes bytes;
    for (size_t i = 0; i < kVoiceFrameSamples; ++i)
        bytes[i] = g711_ulaw_encode(voice_float_to_i16(samples[i]));
    base64_encode(bytes.data(), bytes.size(), text.data());
}

std::string voice_frame_decode(std::string_view text, VoiceFrameBytes& bytes)
{
    const Base64Decoded decoded = base64_decode(text, bytes.data(), bytes.size());
    if (!decoded.error.empty())
        return decoded.error;
    if (decoded.size != kVoiceFrameSamples)
        return "แพ็กเก็ตเสียงมีขนาดไม่ถูกต้อง";
    return {};
}
