// Signs release files in the minisign format (Ed25519 over the BLAKE2b-512 of
// the file, "ED"), as the client's updater verifies them. The secret key never
// lives in the repository: it is generated into the build folder (or per run)
// and only its public key file is handed out.
#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

class ReleaseSigner
{
public:
    // Writes a new key pair as minisign files without a password: path (secret, mode 0600) and path + ".pub".
    static bool generate_key_file(const QString& path, QString* error);

    // Loads a minisign secret key file without a password; empty path = a fresh key for this run.
    bool load(const QString& path, QString* error);

    // The minisign public key file text ("untrusted comment: …\n<base64>\n").
    QByteArray public_key_file() const;
    // The minisign signature file text of data, with the given trusted comment.
    QByteArray sign(const QByteArray& data, const QString& trustedComment) const;

private:
    unsigned char m_keyId[8] {};
    unsigned char m_pk[32] {};
    unsigned char m_sk[64] {};
    bool m_ready = false;
};

} // namespace standin
