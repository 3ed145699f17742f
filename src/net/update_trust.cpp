// The keys an update may be signed with. A build for release compiles this
// file without MORKALIN_STANDIN_KEY_FILE and trusts the release key alone; the
// build of scripts/run and the tests (MORKALIN_TRUST_STANDIN_KEY) also trusts
// the key its stand-in signs the release feed with, read from the build
// folder, so that the stand-in's update installs there.
#include "net/update.h"

#include <QFile>

namespace net {

QStringList update_trusted_public_keys()
{
    QStringList keys { update_builtin_public_key() };
#ifdef MORKALIN_STANDIN_KEY_FILE
    QFile file(QStringLiteral(MORKALIN_STANDIN_KEY_FILE));
    if (file.open(QIODevice::ReadOnly))
        keys << QString::fromLatin1(file.read(4096).toBase64());
#endif
    return keys;
}

} // namespace net
