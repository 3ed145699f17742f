// An inbound voice frame's payload: the strict base64 reader into a buffer of
// every size up to past the frame, and the frame decoder with its size check.
#include "voice/base64.h"
#include "voice/voice_frame.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    VoiceFrameBytes frame {};
    const std::string error = voice_frame_decode(text, frame);
    if (error.empty() && text.size() != kVoiceFrameTextSize)
        __builtin_trap(); // only a whole frame's text decodes
    uint8_t out[kVoiceFrameSamples + 8];
    for (size_t capacity : { size_t(0), size_t(1), size_t(2), size_t(3), kVoiceFrameSamples, sizeof out }) {
        const Base64Decoded d = base64_decode(text, out, capacity);
        if (d.error.empty()
            && d.size
                != text.size() / 4 * 3 - (text.size() >= 1 && text.back() == '=')
                    - (text.size() >= 2 && text[text.size() - 2] == '='))
            __builtin_trap();
    }
    return 0;
}
