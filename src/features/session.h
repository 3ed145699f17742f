// The one session record as the features read it: who is signed in and the
// live session's last hello and state. The live session writes it; the
// features only read.
#pragma once

#include "net/dispatch.h"

namespace features {

using Session = net::LiveSessionState;

inline const net::Json* session_last_state(const Session& s)
{
    return s.last_state ? &*s.last_state : nullptr;
}
inline const net::Json* session_last_hello(const Session& s)
{
    return s.last_hello ? &*s.last_hello : nullptr;
}

} // namespace features
