// Verification of minisign signatures (Ed25519 through libsodium): the public
// key and signature files in their text form, the pre-hashed ("ED", BLAKE2b-512)
// and legacy ("Ed") algorithms, and the trusted comment's global signature.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace net {

struct MinisignKey
{
    std::array<unsigned char, 8> key_id {};
    std::array<unsigned char, 32> public_key {};
};

struct MinisignSignature
{
    bool prehashed = true;
    std::array<unsigned char, 8> key_id {};
    std::array<unsigned char, 64> signature {};
    QByteArray trusted_comment;
    std::array<unsigned char, 64> global_signature {};
};

inline const QString kMinisignInvalidEncoding = QStringLiteral("Invalid encoding in minisign data");
inline const QString kMinisignVerificationFailed = QStringLiteral("The signature verification failed");
inline const QString kMinisignWrongKey
    = QStringLiteral("The signature was created with a different key than the one provided");
inline const QString kMinisignUnexpectedAlgorithm = QStringLiteral("Unexpected signature algorithm");
inline const QString kMinisignUnsupportedAlgorithm
    = QStringLiteral("This signature algorithm is not supported by this implementation");

// A public key file ("untrusted comment: …" then the key line) or the key line alone.
std::variant<MinisignKey, QString> minisign_parse_public_key(const QString& text);
// A signature file: untrusted comment, signature line, trusted comment, global signature.
std::variant<MinisignSignature, QString> minisign_parse_signature(const QString& text);
// None when the signature holds for data; the verifier's error text otherwise.
std::optional<QString> minisign_verify(
    const MinisignKey& key, const MinisignSignature& sig, const QByteArray& data);

} // namespace net
