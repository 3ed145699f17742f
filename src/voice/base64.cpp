/*
 * Converts between bytes and base64 text in buffers the caller provides. Encoding turns three
 * bytes into four symbols through kAlphabet; decoding looks symbols up in kReverse, built from the
 * same alphabet, and gathers six bits at a time. The first fault ends decoding with an error text
 * and size 0, though some bytes may already be in the buffer.
 */
#include "voice/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> make_reverse()
{
    std::array<int8_t, 256> table {};
    // -1 marks bytes outside the alphabet, '=' among them, so misplaced padding is reported as an
    // invalid symbol.
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = make_reverse();

std::string invalid_symbol(size_t offset, char c)
{
    return "Invalid symbol " + std::to_string(static_cast<uint8_t>(c)) + ", offset " + std::to_string(offset)
        + ".";
}

} // namespace

void base64_encode(const uint8_t* data, size_t size, char* out)
{
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = kAlphabet[v & 63];
    }
    const size_t rest = size - i;
    if (rest == 0)
        return;
    // Missing bytes count as zero bits: a lone 'M' (77) gives "TQ==".
    const uint32_t v = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
    *out++ = kAlphabet[(v >> 18) & 63];
    *out++ = kAlphabet[(v >> 12) & 63];
    *out++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    *out++ = '=';
}

Base64Decoded base64_decode(std::string_view text, uint8_t* out, size_t capacity)
{
    Base64Decoded result;
    if (text.size() % 4 != 0) {
        result.error = "Invalid input length " + std::to_string(text.size()) + ".";
        return result;
    }
    size_t padding = 0;
    // A non-empty text has at least four characters here, so text.size() - 2 cannot wrap.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t symbols = text.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    size_t written = 0;
    for (size_t i = 0; i < symbols; ++i) {
        const int8_t v = kReverse[static_cast<uint8_t>(text[i])];
        if (v < 0) {
            result.error = invalid_symbol(i, text[i]);
            return result;
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Counting goes on past capacity, so the caller must compare size with its buffer.
            if (written < capacity)
                out[written] = static_cast<uint8_t>((acc >> bits) & 0xFF);
            ++written;
        }
    }
    // Leftover bits must be zero, otherwise two texts would decode the same.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) {
        // "TR==" ends here: R is 17, whose low four bits 0001 are left over, while "TQ==" passes.
        result.error = "Invalid last symbol " + std::to_string(static_cast<uint8_t>(text[symbols - 1]))
            + ", offset " + std::to_string(symbols - 1) + ".";
        return result;
    }
    result.size = written;
    return result;
}
