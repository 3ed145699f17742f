// Where the voice engine meets the live session, and nothing else: the
// frame sink that takes the outbound VoiceFrame texts (called on the
// packetiser thread; it must not block), and the receive call that hands an
// inbound frame to the mixer (voice_receive_frame in native_voice.h, called
// on the network worker).
#pragma once

#include "voice/voice_frame.h"

#include <functional>
#include <span>

// The frames cut from one block of capture, oldest first, in one call: they
// go out together, so a 40 ms block costs the link one send, not two. The
// packetiser does not learn whether they were sent.
using VoiceFrameSink = std::function<void(std::span<const VoiceFrameText> frames)>;
