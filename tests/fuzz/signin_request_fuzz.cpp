// What the browser sends to the sign-in listener: the request line alone and
// the whole head with its Host, Origin, fetch metadata and one-time value checks; a token taken is never
// empty and holds no control character (it goes into a request header).
#include "fuzz_support.h"

#include "account/signin.h"

#include <algorithm>

namespace {

void check(const std::optional<QString>& token)
{
    if (token && (token->isEmpty() || std::any_of(token->begin(), token->end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        })))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(kSigninRequestMax))
        return 0; // the listener reads no more than this
    const QByteArray head = fuzz::bytes(data, size);
    check(signin_token_from_request_line(head.left(head.indexOf('\n'))));
    check(signin_token_from_request(head, 45123, QStringLiteral("fuzz-state")));
    return 0;
}
