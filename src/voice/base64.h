// Standard base64 ("A-Z a-z 0-9 + /", "=" padding) without allocation, for
// the voice frames. Decoding is strict: the canonical padded form only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t base64_encoded_size(size_t bytes)
{
    return (bytes + 2) / 3 * 4;
}

// Writes base64_encoded_size(size) characters to out.
void base64_encode(const uint8_t* data, size_t size, char* out);

struct Base64Decoded
{
    size_t size = 0; // decoded length, also when it exceeded the buffer
    std::string error; // empty on success: the description of the first fault
};

// Validates all of text and writes at most capacity decoded bytes to out.
Base64Decoded base64_decode(std::string_view text, uint8_t* out, size_t capacity);
