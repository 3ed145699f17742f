// Makes real minisign key and signature files with libsodium, as the release
// process does, so the updater's verification is tested against genuine data.
#pragma once

#include <QByteArray>
#include <QString>

#include <sodium.h>

#include <cstring>

// Generates a random key id and Ed25519 key pair on construction, then writes minisign public key
// and signature texts from them. One object has to make both the key and its signatures, since a
// second object has another id and key. The _file methods give the plain text, and the _b64
// methods encode that whole text in base64 once more.
struct TestSigner
{
    unsigned char key_id[8];
    unsigned char pk[32];
    unsigned char sk[64];

    TestSigner()
    {
        // sodium_init returns 1 when the library is already set up, so only a negative result
        // aborts and one process can make several signers.
        if (sodium_init() < 0)
            abort();
        randombytes_buf(key_id, sizeof key_id);
        crypto_sign_keypair(pk, sk);
    }

    QByteArray public_key_file() const
    {
        QByteArray raw("Ed");
        raw.append(reinterpret_cast<const char*>(key_id), 8);
        raw.append(reinterpret_cast<const char*>(pk), 32);
        return "untrusted comment: minisign public key test\n" + raw.toBase64() + "\n";
    }
    QString public_key_b64() const { return QString::fromLatin1(public_key_file().toBase64()); }

    QByteArray signature_file(const QByteArray& data, bool prehashed = true,
        const QByteArray& trusted = "timestamp:1700000000\tfile:release") const
    {
        unsigned char sig[64];
        // "ED" marks a signature over the 64-byte BLAKE2b digest and "Ed" one over the data
        // itself, so this branch and the tag written below must agree.
        if (prehashed) {
            unsigned char digest[crypto_generichash_BYTES_MAX];
            crypto_generichash(digest, sizeof digest,
                reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), nullptr, 0);
            crypto_sign_detached(sig, nullptr, digest, sizeof digest, sk);
        } else {
            crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                size_t(data.size()), sk);
        }
        QByteArray line(prehashed ? "ED" : "Ed");
        line.append(reinterpret_cast<const char*>(key_id), 8);
        line.append(reinterpret_cast<const char*>(sig), 64);
        // The second signature covers the 64 raw signature bytes followed by the trusted comment
        // without its prefix or newline, which ties the comment to this signature.
        QByteArray global(reinterpret_cast<const char*>(sig), 64);
        global += trusted;
        unsigned char gsig[64];
        crypto_sign_detached(gsig, nullptr, reinterpret_cast<const unsigned char*>(global.constData()),
            size_t(global.size()), sk);
        return "untrusted comment: signature from test key\n" + line.toBase64() + "\ntrusted comment: "
            + trusted + "\n" + QByteArray(reinterpret_cast<const char*>(gsig), 64).toBase64() + "\n";
    }
    QString signature_b64(const QByteArray& data, bool prehashed = true,
        const QByteArray& trusted = "timestamp:1700000000\tfile:release") const
    {
        return QString::fromLatin1(signature_file(data, prehashed, trusted).toBase64());
    }
    // As the release tool signs a release: the trusted comment names its file
    // (of one platform) and its version.
    QString release_signature_b64(
        const QByteArray& data, const QByteArray& version, const QByteArray& platform = "linux-x86_64") const
    {
        // The version goes in twice, in the file name and after "version:", with tabs between the
        // fields.
        return signature_b64(data, true,
            "timestamp:1700000000\tfile:MorkalinVoice-" + version + "-" + platform
                + ".bin\tversion:" + version);
    }
};
