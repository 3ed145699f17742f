/*
 * Parses minisign key and signature texts into fixed-size arrays and checks a signature over a
 * block of data. Both parsers split the text with content_lines, decode the base64 lines and test
 * exact sizes before cutting out fields, returning an error text instead of a value on failure.
 * minisign_verify then takes the parsed pair and needs two signatures to hold: one over the data,
 * one over the first signature plus the trusted comment.
 */
#include "net/minisign.h"

#include <QStringList>

#include <sodium.h>

#include <algorithm>
#include <array>

namespace net {

namespace {

bool sodium_ready()
{
    // sodium_init returns 0 the first time and 1 when already initialised, so only a negative
    // result is failure. The static keeps the outcome, failure included, for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The N bytes of `raw` from `at` on, as many as there are.
template <size_t N> std::array<unsigned char, N> bytes_at(const QByteArray& raw, qsizetype at)
{
    // Zero-filled first, so bytes past the end of a short input read as 0. The parsers here check
    // the size beforehand and get full fields.
    std::array<unsigned char, N> out {};
    const QByteArrayView part = QByteArrayView(raw).sliced(std::min(at, raw.size()));
    std::copy_n(part.cbegin(), std::min(part.size(), qsizetype(N)), out.begin());
    return out;
}

std::optional<QByteArray> decode_base64(const QString& line)
{
    auto r
        = QByteArray::fromBase64Encoding(line.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty line decodes without error to zero bytes, so it is refused separately.
    if (!r || line.trimmed().isEmpty())
        return std::nullopt;
    return *r;
}

// The non-blank lines without their line ends. Only the line end goes: the
// trusted comment is signed as written, a trailing space included, exactly as
// minisign reads it.
QStringList content_lines(const QString& text)
{
    QStringList lines;
    for (QString l : text.split(QLatin1Char('\n'))) {
        while (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (!l.trimmed().isEmpty())
            lines << l;
    }
    return lines;
}

const QLatin1String kUntrusted("untrusted comment:");
const QLatin1String kTrusted("trusted comment: ");

} // namespace

std::variant<MinisignKey, QString> minisign_parse_public_key(const QString& text)
{
    QStringList lines = content_lines(text);
    // Nothing in a key file is signed as text, so surrounding blanks can go here, unlike in a
    // signature file.
    for (QString& l : lines)
        l = l.trimmed();
    if (!lines.isEmpty() && lines[0].startsWith(kUntrusted))
        lines.removeFirst();
    if (lines.size() != 1)
        return kMinisignInvalidEncoding;
    auto raw = decode_base64(lines[0]);
    // 42 bytes: 2 of algorithm, 8 of key id from offset 2, 32 of key from offset 10.
    if (!raw || raw->size() != 42)
        return kMinisignInvalidEncoding;
    if (raw->left(2) != "Ed")
        return kMinisignUnsupportedAlgorithm;
    MinisignKey key;
    key.key_id = bytes_at<8>(*raw, 2);
    key.public_key = bytes_at<32>(*raw, 10);
    return key;
}

std::variant<MinisignSignature, QString> minisign_parse_signature(const QString& text)
{
    QStringList lines = content_lines(text);
    if (lines.size() != 4 || !lines[0].trimmed().startsWith(kUntrusted) || !lines[2].startsWith(kTrusted))
        return kMinisignInvalidEncoding;
    auto raw = decode_base64(lines[1]);
    auto global = decode_base64(lines[3]);
    // 74 bytes are 2 of algorithm, 8 of key id and 64 of signature; the global line is a bare
    // 64-byte signature.
    if (!raw || raw->size() != 74 || !global || global->size() != 64)
        return kMinisignInvalidEncoding;
    MinisignSignature sig;
    QByteArray alg = raw->left(2);
    if (alg == "ED")
        sig.prehashed = true;
    else if (alg == "Ed")
        sig.prehashed = false;
    else
        return kMinisignUnsupportedAlgorithm;
    sig.key_id = bytes_at<8>(*raw, 2);
    sig.signature = bytes_at<64>(*raw, 10);
    sig.global_signature = bytes_at<64>(*global, 0);
    // Cut right after the prefix and left untrimmed, because these exact bytes enter the global
    // signature check.
    sig.trusted_comment = lines[2].mid(kTrusted.size()).toUtf8();
    return sig;
}

std::optional<QString> minisign_verify(
    const MinisignKey& key, const MinisignSignature& sig, const QByteArray& data)
{
    if (!sodium_ready())
        return kMinisignVerificationFailed;
    // Compared before any cryptography so that a mismatch gets its own error text rather than a
    // general failure.
    if (key.key_id != sig.key_id)
        return kMinisignWrongKey;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    int ok = -1;
    if (sig.prehashed) {
        // The prehashed form signs the unkeyed 64-byte BLAKE2b digest of the data; the legacy form
        // signs the data directly.
        unsigned char digest[crypto_generichash_BYTES_MAX];
        crypto_generichash(digest, sizeof digest, bytes, size_t(data.size()), nullptr, 0);
        ok = crypto_sign_verify_detached(sig.signature.data(), digest, sizeof digest, key.public_key.data());
    } else {
        ok = crypto_sign_verify_detached(
            sig.signature.data(), bytes, size_t(data.size()), key.public_key.data());
    }
    if (ok != 0)
        return kMinisignVerificationFailed;
    // Signature first, comment second: the order is part of what was signed, and swapping it would
    // fail every check.
    QByteArray global(reinterpret_cast<const char*>(sig.signature.data()), 64);
    global += sig.trusted_comment;
    if (crypto_sign_verify_detached(sig.global_signature.data(),
            reinterpret_cast<const unsigned char*>(global.constData()), size_t(global.size()),
            key.public_key.data())
        != 0)
        return kMinisignVerificationFailed;
    return std::nullopt;
}

} // namespace net
