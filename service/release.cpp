/*
 * Makes, reads and uses Ed25519 keys in minisign's text formats, with libsodium doing the
 * cryptography. A signer starts without a key; load either draws a fresh one or takes it from a
 * file, and only then do the public key text and the signatures mean anything. Writing a key file
 * goes through the same load, with an empty path, to get its key. The error pointers are written
 * without a null check, so callers must pass a real string.
 */
#include "release.h"

#include <QFile>
#include <sodium.h>

namespace standin {

namespace {

// minisign's secret key file: "Ed", kdf ("Sc" = scrypt-encrypted, 0 0 = plain), "B2",
// salt[32], opslimit[8], memlimit[8], key id[8], secret key[64], BLAKE2b-256 checksum[32].
constexpr int kSecretKeyBytes = 158;
// 2 + 2 + 2 + 32 + 8 + 8 = 54. The secret key follows at 62 and the checksum at 126, which ends
// the record at 158.
constexpr int kKeyIdAt = 54;

// Reads the id as a little-endian number, so the last byte is printed first: 10 32 54 76 98 BA DC
// FE becomes FEDCBA9876543210. Padding keeps leading zeros.
QByteArray key_id_hex(const unsigned char* id)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | id[i];
    return QByteArray::number(v, 16).toUpper().rightJustified(16, '0');
}

void key_checksum(const unsigned char* keyId, const unsigned char* sk, unsigned char* out)
{
    crypto_generichash_state st;
    crypto_generichash_init(&st, nullptr, 0, 32);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>("Ed"), 2);
    crypto_generichash_update(&st, keyId, 8);
    crypto_generichash_update(&st, sk, 64);
    crypto_generichash_final(&st, out, 32);
}

} // namespace

bool ReleaseSigner::generate_key_file(const QString& path, QString* error)
{
    ReleaseSigner s;
    if (!s.load(QString(), error))
        return false;
    QByteArray raw(kSecretKeyBytes, '\0');
    auto* b = reinterpret_cast<unsigned char*>(raw.data());
    // The two zero bytes mark a key without a password. Salt and limits stay zero from the fill
    // above, since no key derivation takes place.
    memcpy(b, "Ed\0\0B2", 6);
    memcpy(b + kKeyIdAt, s.m_keyId, 8);
    memcpy(b + kKeyIdAt + 8, s.m_sk, 64);
    key_checksum(s.m_keyId, s.m_sk, b + kKeyIdAt + 72);
    QFile sec(path);
    if (!sec.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = sec.errorString();
        return false;
    }
    // Narrowed before the write, so the key is never in the file under wider permissions.
    sec.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sec.write("untrusted comment: minisign secret key of the morkalin-standin test releases\n"
        + raw.toBase64() + '\n');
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
    // sodium_init returns 1 when the library is already running, so only a negative value is a
    // failure and load may be called repeatedly.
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
    // value(1) gives an empty array when there is no second line, so a short file fails the size
    // test below instead of reading out of range.
    const QByteArray raw = QByteArray::fromBase64(lines.value(1).trimmed());
    const auto* b = reinterpret_cast<const unsigned char*>(raw.constData());
    // The size is tested first; the comparisons and fixed offsets that follow rely on all 158
    // bytes being there.
    if (raw.size() != kSecretKeyBytes || memcmp(b, "Ed", 2) != 0 || memcmp(b + 4, "B2", 2) != 0) {
        *error = QStringLiteral("release key %1 is not a minisign secret key file").arg(path);
        return false;
    }
    if (b[2] != 0 || b[3] != 0) {
        *error = QStringLiteral(
            "release key %1 is password-protected; make one without a password (minisign -G -W)")
                     .arg(path);
        return false;
    }
    // minisign leaves the checksum zero in keys without a password; the key itself must still
    // be whole: its seed has to give back the same secret key.
    unsigned char chk[32], zero[32] = {}, pk[32], sk[64];
    key_checksum(b + kKeyIdAt, b + kKeyIdAt + 8, chk);
    // libsodium keeps the seed in the first 32 bytes of the secret key and the public key in the
    // last 32. Rebuilding the pair from the seed therefore exposes damage in either half.
    crypto_sign_seed_keypair(pk, sk, b + kKeyIdAt + 8);
    const bool chkOk
        = sodium_memcmp(chk, b + kKeyIdAt + 72, 32) == 0 || sodium_memcmp(zero, b + kKeyIdAt + 72, 32) == 0;
    const bool keyOk = sodium_memcmp(sk, b + kKeyIdAt + 8, 64) == 0;
    sodium_memzero(sk, sizeof sk);
    if (!chkOk || !keyOk) {
        *error = QStringLiteral("release key %1 is damaged").arg(path);
        return false;
    }
    // The members change only after every check has passed, so a file that is refused leaves an
    // earlier key in place.
    memcpy(m_keyId, b + kKeyIdAt, 8);
    memcpy(m_sk, b + kKeyIdAt + 8, 64);
    crypto_sign_ed25519_sk_to_pk(m_pk, m_sk);
    m_ready = true;
    return true;
}

QByteArray ReleaseSigner::public_key_file() const
{
    // 2 + 8 + 32 = 42 bytes. The key is marked "Ed" even though sign marks its signatures "ED",
    // the minisign sign for a hashed message.
    QByteArray raw("Ed");
    raw.append(reinterpret_cast<const char*>(m_keyId), 8);
    raw.append(reinterpret_cast<const char*>(m_pk), 32);
    return "untrusted comment: minisign public key " + key_id_hex(m_keyId) + '\n' + raw.toBase64() + '\n';
}

// Returns an empty array until load has succeeded. The trusted comment must be a single line,
// because the result is a text of four lines told apart by position.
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
    // The second signature covers the first one plus the comment, so neither the comment can be
    // changed nor a comment from another signature be put in its place.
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
