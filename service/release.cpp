#include "release.h"

#include <QFile>
#include <sodium.h>

namespace standin {

namespace {

constexpr char kKeyHeader[] = "morkalin-standin release signing key (test only)";

QByteArray key_id_hex(const unsigned char* id)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | id[i];
    return QByteArray::number(v, 16).toUpper().rightJustified(16, '0');
}

} // namespace

bool ReleaseSigner::generate_key_file(const QString& path, QString* error)
{
    if (sodium_init() < 0) {
        *error = QStringLiteral("libsodium cannot start");
        return false;
    }
    ReleaseSigner s;
    if (!s.load(QString(), error))
        return false;
    QFile sec(path);
    if (!sec.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = sec.errorString();
        return false;
    }
    sec.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray raw(reinterpret_cast<const char*>(s.m_keyId), 8);
    raw.append(reinterpret_cast<const char*>(s.m_sk), 64);
    sec.write(QByteArray(kKeyHeader) + '\n' + raw.toBase64() + '\n');
    sodium_memzero(raw.data(), raw.size());
    QFile pub(path + QStringLiteral(".pub"));
    if (!pub.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = pub.errorString();
        return false;
    }
    pub.write(s.public_key_file());
    return true;
}

bool ReleaseSigner::load(const QString& path, QString* error)
{
    if (sodium_init() < 0) {
        *error = QStringLiteral("libsodium cannot start");
        return false;
    }
    if (path.isEmpty()) {
        randombytes_buf(m_keyId, sizeof m_keyId);
        crypto_sign_keypair(m_pk, m_sk);
        m_ready = true;
        return true;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read release key %1: %2").arg(path, f.errorString());
        return false;
    }
    const QList<QByteArray> lines = f.readAll().split('\n');
    const QByteArray raw = lines.size() >= 2 ? QByteArray::fromBase64(lines[1].trimmed()) : QByteArray();
    if (lines.value(0).trimmed() != kKeyHeader || raw.size() != 72) {
        *error = QStringLiteral("release key %1 is not a stand-in key file").arg(path);
        return false;
    }
    memcpy(m_keyId, raw.constData(), 8);
    memcpy(m_sk, raw.constData() + 8, 64);
    crypto_sign_ed25519_sk_to_pk(m_pk, m_sk);
    m_ready = true;
    return true;
}

QByteArray ReleaseSigner::public_key_file() const
{
    QByteArray raw("Ed");
    raw.append(reinterpret_cast<const char*>(m_keyId), 8);
    raw.append(reinterpret_cast<const char*>(m_pk), 32);
    return "untrusted comment: minisign public key " + key_id_hex(m_keyId) + '\n' + raw.toBase64() + '\n';
}

QByteArray ReleaseSigner::sign(const QByteArray& data, const QString& trustedComment) const
{
    if (!m_ready)
        return {};
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.constData()),
        data.size(), nullptr, 0);
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, digest, sizeof digest, m_sk);

    QByteArray line("ED");
    line.append(reinterpret_cast<const char*>(m_keyId), 8);
    line.append(reinterpret_cast<const char*>(sig), sizeof sig);

    const QByteArray comment = trustedComment.toUtf8();
    QByteArray global(reinterpret_cast<const char*>(sig), sizeof sig);
    global.append(comment);
    unsigned char gsig[crypto_sign_BYTES];
    crypto_sign_detached(
        gsig, nullptr, reinterpret_cast<const unsigned char*>(global.constData()), global.size(), m_sk);

    return "untrusted comment: signature from morkalin-standin test key\n" + line.toBase64() + '\n'
        + "trusted comment: " + comment + '\n'
        + QByteArray(reinterpret_cast<const char*>(gsig), sizeof gsig).toBase64() + '\n';
}

} // namespace standin
