// VoiceFrame: 20 ms of 16 kHz mono audio as 320 G.711 µ-law bytes, carried
// as 428 characters of padded standard base64.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kVoiceFrameSamples = 320;
constexpr size_t kVoiceFrameRate = 16000;
constexpr size_t kVoiceFrameTextSize = 428;

using VoiceFrameText = std::array<char, kVoiceFrameTextSize>;
using VoiceFrameBytes = std::array<uint8_t, kVoiceFrameSamples>;

// Encodes 320 float samples (nominally -1..1) into the frame text.
void voice_frame_encode(const float* samples, VoiceFrameText& text);

// Decodes a frame text into its 320 µ-law bytes; returns the error text
// (the codec's description, or the wrong-size text) or an empty string.
std::string voice_frame_decode(std::string_view text, VoiceFrameBytes& bytes);
