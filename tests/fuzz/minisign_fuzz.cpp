// The minisign readers: the input split at NULs into a public key text, a
// signature text and the signed bytes; both texts parsed, the signature
// checked against the key over the bytes, and the trusted comment's version
// field looked for; then the feed's path, with the signature as base64.
#include "fuzz_support.h"

#include "net/minisign.h"
#include "net/update.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray all = fuzz::bytes(data, size);
    const QList<QByteArray> parts = all.split('\0');
    const QByteArray& key_text = parts.value(0);
    const QByteArray sig_text = parts.size() > 1 ? parts.at(1) : all;
    const QByteArray signed_bytes = parts.value(2);
    const auto key = net::minisign_parse_public_key(QString::fromUtf8(key_text));
    const auto sig = net::minisign_parse_signature(QString::fromUtf8(sig_text));
    if (const auto* s = std::get_if<net::MinisignSignature>(&sig)) {
        (void)net::update_trusted_comment_names_version(s->trusted_comment, QStringLiteral("0.7.30"));
        (void)net::update_trusted_comment_names_version(s->trusted_comment, QStringLiteral("v1.0.0"));
        if (const auto* k = std::get_if<net::MinisignKey>(&key))
            (void)net::minisign_verify(*k, *s, signed_bytes);
    }
    const QString key_b64 = QString::fromLatin1(key_text.toBase64());
    (void)net::update_verify_release(signed_bytes, QString::fromLatin1(sig_text.toBase64()), { key_b64 },
        QStringLiteral("0.7.30"), QStringLiteral("MorkalinVoice-0.7.30-linux-x86_64.bin"));
    // Base64 that is not: the feed's texts as they stand.
    (void)net::update_verify(signed_bytes, QString::fromLatin1(sig_text), QString::fromLatin1(key_text));
    return 0;
}
