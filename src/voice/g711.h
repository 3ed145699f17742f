// G.711 µ-law as the voice frames carry it (16-bit linear side, bias 132,
// clip 32635), plus the float <-> 16-bit step that frames use on both ends.
#pragma once

#include <cstdint>

uint8_t g711_ulaw_encode(int16_t value);
int16_t g711_ulaw_decode(uint8_t byte);

// Limits x to -1..1, scales by 32767 and truncates toward zero; not-a-number
// becomes 0, so a broken sample costs silence rather than a full-scale click.
int16_t voice_float_to_i16(float x);
