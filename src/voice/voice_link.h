// Where the voice engine meets the live session, and nothing else: the
// frame sink that takes each outbound VoiceFrame text (called on the
// packetiser thread; it must not block), and the receive call that hands an
// inbound frame to the mixer (voice_receive_frame in native_voice.h, called
// on the network worker).
#pragma once

#include <functional>
#include <string_view>

// One 428-character frame text per call; the packetiser does not learn
// whether it was sent.
using VoiceFrameSink = std::function<void(std::string_view payload)>;
