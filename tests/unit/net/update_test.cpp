// The release feed, version comparison, minisign verification (signatures of
// libsodium and of the real minisign tool) and the atomic program replacement.
#include "minisign_signer.h"

#include "net/minisign.h"
#include "net/update.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using net::Json;
using Kind = net::UpdateCheckResult::Kind;

namespace {

// One version text and the numbers that version_collect_numbers must take from it, in order.
struct NumbersCase
{
    const char* text;
    std::vector<uint64_t> numbers;
};
class VersionNumbersTest : public testing::TestWithParam<NumbersCase>
{
};

TEST_P(VersionNumbersTest, Collect)
{
    EXPECT_EQ(net::version_collect_numbers(GetParam().text), GetParam().numbers) << GetParam().text;
}

// Parts are split at the dots, and reading ends at the first character that cannot belong to a
// number: "0.7.30-beta.2" gives 0, 7, 30 and the 2 of the suffix is never reached. An empty part
// still counts as 0, so "0..8" keeps the 8 in third place. A plus may lead a number, and a plus
// with no digits is 0. A part too large for uint64_t also becomes 0 and is neither wrapped nor
// clamped: 99999999999999999999.1 gives 0, 1, so an absurdly large part cannot make a version look
// new.
INSTANTIATE_TEST_SUITE_P(Versions, VersionNumbersTest,
    testing::Values(NumbersCase { "0.7.29", { 0, 7, 29 } }, NumbersCase { "0.8", { 0, 8 } },
        NumbersCase { "0.7.30-beta.2", { 0, 7, 30 } }, NumbersCase { "1.0.0rc1", { 1, 0, 0 } },
        NumbersCase { "0..8", { 0, 0, 8 } }, NumbersCase { "+1.+", { 1, 0 } },
        NumbersCase { "99999999999999999999.1", { 0, 1 } }));

// The answer expected against the program's own version, which the function looks up itself and
// the test does not pass in. The cases hold only while that version is 0.7.29: "0.7.29" must be no
// news and "0.7.30" must be. They have to move along with it.
struct NewerCase
{
    const char* version;
    bool newer;
};
class VersionNewerTest : public testing::TestWithParam<NewerCase>
{
};

TEST_P(VersionNewerTest, AgainstOwnVersion)
{
    EXPECT_EQ(net::version_is_newer(GetParam().version), GetParam().newer) << GetParam().version;
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionNewerTest,
    testing::Values(NewerCase { "0.7.29", false }, NewerCase { "v0.7.29", false },
        NewerCase { "0.7.30", true }, NewerCase { "0.8", true }, NewerCase { "0.7.29.1", false },
        NewerCase { "0.7.29-hotfix", false }, NewerCase { "1.0.0rc1", true }, NewerCase { "vv0.7.31", true },
        NewerCase { "0.7", false }, NewerCase { "0.6.99", false }));

// A feed text and the outcome of reading it. What detail holds depends on kind: the offered
// version for an Offer, the error text for a Failure, and nothing that is checked for NoUpdate.
struct ManifestCase
{
    const char* json;
    Kind kind;
    const char* detail;
};
class ManifestTest : public testing::TestWithParam<ManifestCase>
{
};

TEST_P(ManifestTest, Read)
{
    auto r = net::update_read_manifest(Json::parse(GetParam().json));
    EXPECT_EQ(r.kind, GetParam().kind) << GetParam().json;
    // The error is compared word for word, so rewording a message in the reader breaks these
    // cases.
    if (r.kind == Kind::Failure) {
        EXPECT_EQ(r.error, QString::fromUtf8(GetParam().detail));
    }
    if (r.kind == Kind::Offer) {
        EXPECT_EQ(r.offer.version, QString::fromUtf8(GetParam().detail));
        EXPECT_EQ(r.offer.platform, QStringLiteral("linux-x86_64")); // names the signed file
    }
}

// A platform's own version wins over the common one, both ways: v0.9 replaces 0.8 in the offer,
// and 0.7.29 turns a common 0.8 into no update. The "-native" entry is taken when present, and its
// missing signature is a failure even though the plain entry beside it is complete. An absent url
// fails, while an empty one is passed on. No entry for this platform, no version, or a document
// that is no object means no update, not an error. Unsafe version texts fail although their
// numbers, 9.0 and 9.9.9, would be newer.
INSTANTIATE_TEST_SUITE_P(Feed, ManifestTest,
    testing::Values(
        ManifestCase { R"({"version":"0.8","platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})",
            Kind::Offer, "0.8" },
        ManifestCase {
            R"({"version":"0.8","platforms":{"linux-x86_64":{"version":"v0.9","url":"","signature":"s"}}})",
            Kind::Offer, "v0.9" },
        ManifestCase {
            R"({"version":"0.8","platforms":{"linux-x86_64":{"version":"0.7.29","url":"u","signature":"s"}}})",
            Kind::NoUpdate, "" },
        ManifestCase { R"({"version":"0.8","platforms":{"windows-x86_64":{"url":"u","signature":"s"}}})",
            Kind::NoUpdate, "" },
        ManifestCase {
            R"({"version":"0.8","platforms":{"linux-x86_64-native":{"url":"u"},"linux-x86_64":{"url":"u","signature":"s"}}})",
            Kind::Failure, "latest.json ไม่มีลายเซ็น" },
        ManifestCase { R"({"version":"0.8","platforms":{"linux-x86_64":{"signature":"s"}}})", Kind::Failure,
            "latest.json ไม่มี url" },
        ManifestCase { R"({"platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})", Kind::NoUpdate, "" },
        ManifestCase {
            R"({"version":"9.0/../../x","platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})",
            Kind::Failure, "latest.json มีเลขเวอร์ชันที่ใช้ไม่ได้" },
        ManifestCase { R"({"version":"9.9.9\n","platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})",
            Kind::Failure, "latest.json มีเลขเวอร์ชันที่ใช้ไม่ได้" },
        ManifestCase { R"([1,2])", Kind::NoUpdate, "" }, ManifestCase { R"("0.9")", Kind::NoUpdate, "" }));

// The community's own feed first, then that of another service; a service
// on this machine is asked alone; the environment's address replaces both.
TEST(UpdateFeed, Addresses)
{
    // The default service, passed to the function as an argument, so the cases do not depend on
    // the address built into the program.
    const QString def = "https://svc.example";
    const QString file = "/downloads/latest.json";
    const struct
    {
        const char* site;
        // std::nullopt stands for an unset variable. A set value is the whole feed address and is
        // used as it is, without the /downloads/latest.json that is appended to site addresses.
        std::optional<QString> env;
        QStringList addresses;
    } cases[] = {
        { "https://svc.example", std::nullopt, { def + file } },
        { "", std::nullopt, { def + file } },
        { "https://mirror.example/", std::nullopt, { def + file, "https://mirror.example" + file } },
        { "http://127.0.0.1:8189///", std::nullopt, { "http://127.0.0.1:8189" + file } },
        { "http://127.0.0.1:8189", std::nullopt, { "http://127.0.0.1:8189" + file } },
        { "http://localhost:8189", std::nullopt, { "http://localhost:8189" + file } },
        { "http://[::1]:8189", std::nullopt, { "http://[::1]:8189" + file } },
        { "x", QString("http://h/f.json"), { "http://h/f.json" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::update_feed_addresses(c.site, def, c.env), c.addresses) << c.site;
}

TEST(UpdateFeed, NotesHeadlineAndVersionText)
{
    // The headline ends at the first sentence or line, whichever the text offers, and loses the
    // full stop and the surrounding spaces. Text with neither break is used whole, as the third
    // case shows.
    EXPECT_EQ(net::update_notes_headline("Faster map. Fixed bags."), "Faster map");
    EXPECT_EQ(net::update_notes_headline("  Line one\nline two"), "Line one");
    EXPECT_EQ(net::update_notes_headline(" all of it "), "all of it");
    // The version becomes part of a file name, so the accepted characters are few: letters,
    // digits, dot, minus and plus are enough for this one.
    EXPECT_TRUE(net::version_text_is_safe("v1.0.0-rc.1+b2"));
    EXPECT_FALSE(net::version_text_is_safe("1.0/2"));
    // Dots are fine inside a version, but a text of just two dots would name the parent directory
    // when used as a path.
    EXPECT_FALSE(net::version_text_is_safe(".."));
    EXPECT_FALSE(net::version_text_is_safe(""));
    // 33 characters are already too long, even when each of them is a digit.
    EXPECT_FALSE(net::version_text_is_safe(QString(33, '1')));
    // The whole text must match: a final line feed named a staged file and split a log line.
    EXPECT_FALSE(net::version_text_is_safe("9.9.9\n"));
    EXPECT_FALSE(net::version_text_is_safe("\n9.9.9"));
    EXPECT_FALSE(net::version_text_is_safe("9.9.9\r\n"));
}

// Where a release may come from: https, and http only to this machine.
TEST(UpdateFeed, ReleaseAddressSchemes)
{
    const struct
    {
        const char* url;
        bool allowed;
    } cases[] = {
        { "https://svc.example/downloads/MorkalinVoice-0.8.bin", true },
        { "HTTPS://svc.example/x", true },
        { "http://127.0.0.1:8189/downloads/x.bin", true },
        { "http://[::1]:8189/x", true },
        { "http://localhost:8189/x", true },
        { "http://svc.example/x", false },
        { "http://127.0.0.1.evil.example/x", false },
        { "file:///tmp/MorkalinVoice-9.9.9", false },
        { "file://127.0.0.1/tmp/x", false },
        { "ftp://svc.example/x", false },
        { "", false },
        { "https:///nohost", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::update_release_address_allowed(c.url), c.allowed) << c.url;
}

// The fixture is built anew for each test, so every test has its own signer. A second TestSigner
// inside a test plays the part of a stranger with another key.
class MinisignTest : public testing::Test
{
protected:
    TestSigner signer;
    QByteArray release = QByteArray("release program bytes ") + QByteArray(1000, 'x');
};

TEST_F(MinisignTest, BothAlgorithmsVerify)
{
    // update_verify returns std::nullopt for a good signature and otherwise the text to show, so
    // success is the empty optional.
    EXPECT_EQ(net::update_verify(release, signer.signature_b64(release, true), signer.public_key_b64()),
        std::nullopt);
    EXPECT_EQ(net::update_verify(release, signer.signature_b64(release, false), signer.public_key_b64()),
        std::nullopt);
    // Spaces and line breaks around the signature text are trimmed.
    EXPECT_EQ(net::update_verify(
                  release, "  \n" + signer.signature_b64(release) + "\r\n ", signer.public_key_b64()),
        std::nullopt);
}

TEST_F(MinisignTest, Rejections)
{
    QByteArray tampered = release;
    // Flipping a single bit of the content keeps the length and the key the same, which leaves the
    // signature check itself as the only thing that can object.
    tampered[5] = char(tampered[5] ^ 1);
    EXPECT_EQ(net::update_verify(tampered, signer.signature_b64(release), signer.public_key_b64()),
        "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignVerificationFailed);
    TestSigner other;
    // The key number inside the signature does not match the trusted key. That gets its own
    // message, distinct from the one for changed content.
    EXPECT_EQ(net::update_verify(release, other.signature_b64(release), signer.public_key_b64()),
        "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignWrongKey);
    // The trusted comment is covered by the global signature.
    QByteArray sig = signer.signature_file(release);
    // One digit of the comment changes, while the program bytes and the signature over them still
    // match. If the replaced text were absent from the comment, replace would do nothing,
    // verification would succeed and the expectation below would fail.
    sig.replace("timestamp:1700000000", "timestamp:1700000001");
    EXPECT_EQ(net::update_verify(release, QString::fromLatin1(sig.toBase64()), signer.public_key_b64()),
        "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignVerificationFailed);
    // Texts that reach the update status line: in Thai.
    const QString key = signer.public_key_b64(), sig_b64 = signer.signature_b64(release);
    // These three bytes are valid base64 once encoded but no UTF-8, so this text passes the first
    // decoding step and fails the second.
    const QString not_utf8 = QString::fromLatin1(QByteArray("\xff\xfe\xfd").toBase64());
    // Each case spoils one of the two texts and leaves the other good. The message must name the
    // spoiled one: it starts with the Thai word for signature or for public key.
    const struct
    {
        QString signature, key;
        const char* error;
    } encodings[] = {
        { "not base64!", key, "ลายเซ็น: base64 หรือ UTF-8 ไม่ถูกต้อง" },
        { not_utf8, key, "ลายเซ็น: base64 หรือ UTF-8 ไม่ถูกต้อง" },
        { sig_b64, "not base64!", "กุญแจสาธารณะ: base64 หรือ UTF-8 ไม่ถูกต้อง" },
        { sig_b64, not_utf8, "กุญแจสาธารณะ: base64 หรือ UTF-8 ไม่ถูกต้อง" },
    };
    for (const auto& c : encodings)
        EXPECT_EQ(net::update_verify(release, c.signature, c.key), QString::fromUtf8(c.error))
            << c.signature.toStdString() << " / " << c.key.toStdString();
    // "hello" survives both decoding steps but is no minisign file. The parser's own message comes
    // back here without a Thai prefix in front.
    EXPECT_EQ(net::update_verify(
                  release, QString::fromLatin1(QByteArray("hello").toBase64()), signer.public_key_b64()),
        net::kMinisignInvalidEncoding);
}

// A replay: a genuinely signed 0.7.30 offered by the feed as 99.0.0.
// The offered version must be a field of the signed trusted comment.
TEST_F(MinisignTest, TrustedCommentMustNameTheOfferedVersion)
{
    const QString key = signer.public_key_b64();
    const QString sig = signer.release_signature_b64(release, "0.7.30");
    const QString file = net::update_release_file_name("0.7.30", "linux-x86_64");
    EXPECT_EQ(file, "MorkalinVoice-0.7.30-linux-x86_64.bin");
    EXPECT_EQ(net::update_verify_release(release, sig, { key }, "0.7.30", file), std::nullopt);
    // The file name stays that of 0.7.30, which the comment does name. Only the version differs,
    // so the refusal can come from nothing but the version field.
    EXPECT_EQ(net::update_verify_release(release, sig, { key }, "99.0.0", file),
        QStringLiteral("ลายเซ็นไม่ถูกต้อง: ไม่ได้ลงนามเวอร์ชัน 99.0.0"));
    // Signed for another platform of the same version: not this program's file.
    EXPECT_EQ(net::update_verify_release(release,
                  signer.release_signature_b64(release, "0.7.30", "windows-x86_64"), { key }, "0.7.30", file),
        QStringLiteral("ลายเซ็นไม่ถูกต้อง: ไม่ได้ลงนามไฟล์ MorkalinVoice-0.7.30-linux-x86_64.bin"));
    // A field's value must be equal to the wanted text. A longer name that starts with the right
    // one does not count.
    EXPECT_FALSE(
        net::update_trusted_comment_has("file:MorkalinVoice-0.7.30-linux-x86_64.bin.old", "file", file));
    EXPECT_TRUE(net::update_trusted_comment_has("timestamp:1\tfile:" + file.toUtf8(), "file", file));
    // Tabs and spaces both separate fields, and the name must start its field, hence the refusal
    // of "xversion:". In "version: 0.7.30" the space ends the field right after the colon, which
    // leaves its value empty. A version inside the file field does not count either.
    const struct
    {
        const char* comment;
        const char* version;
        bool named;
    } fields[] = {
        { "timestamp:1\tfile:x\tversion:0.7.30", "0.7.30", true },
        { "version:0.7.30 timestamp:1", "0.7.30", true },
        { "version:v0.8", "v0.8", true },
        { "version:0.7.30", "0.7.3", false }, // a prefix is no match
        { "version:0.7.3", "0.7.30", false },
        { "file:MorkalinVoice-0.7.30", "0.7.30", false },
        { "xversion:0.7.30", "0.7.30", false },
        { "version: 0.7.30", "0.7.30", false },
    };
    for (const auto& f : fields)
        EXPECT_EQ(net::update_trusted_comment_names_version(f.comment, f.version), f.named) << f.comment;
    // A failed signature is reported as such, before the version is looked at.
    TestSigner other;
    // The stranger's comment names the right version and file, so the key is the only thing wrong.
    EXPECT_EQ(net::update_verify_release(
                  release, other.release_signature_b64(release, "0.7.30"), { key }, "0.7.30", file),
        "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignWrongKey);
}

// A release may be signed with any of the trusted keys: the one the signature
// names checks it, whatever its place in the list; its answer is the one given.
TEST_F(MinisignTest, TheTrustedKeyTheSignatureNamesChecksIt)
{
    TestSigner other;
    const QString mine = signer.public_key_b64(), theirs = other.public_key_b64();
    const QString file = net::update_release_file_name("0.7.30", "linux-x86_64");
    const QString sig = signer.release_signature_b64(release, "0.7.30");
    QByteArray tampered = release;
    tampered[3] = char(tampered[3] ^ 1);
    // Held as an optional so that it has the type update_verify_release returns. An empty key list
    // gives this same answer: no keys means nothing is accepted.
    const std::optional<QString> another_key = "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignWrongKey;
    // In the tampered case the stranger's key comes first. Reporting the first refusal met would
    // give the wrong-key message; the expected one comes from the key that the signature names.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QStringList keys;
        std::optional<QString> refusal;
    } cases[] = {
        { "second of two", release, { theirs, mine }, std::nullopt },
        { "first of two", release, { mine, theirs }, std::nullopt },
        { "none of them", release, { theirs }, another_key },
        { "no key", release, {}, another_key },
        { "tampered", tampered, { theirs, mine }, "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignVerificationFailed },
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::update_verify_release(c.bytes, sig, c.keys, "0.7.30", file), c.refusal) << c.name;
}

// minisign keeps a trusted comment as written, a trailing space included; so
// does the verifier. Only the line end goes.
TEST_F(MinisignTest, TrustedCommentEndingInASpace)
{
    const QString key = signer.public_key_b64();
    const QByteArray file = signer.signature_file(release, true, "timestamp:1 version:0.8 ");
    EXPECT_EQ(net::update_verify(release, QString::fromLatin1(file.toBase64()), key), std::nullopt);
    // With CRLF line ends, a carriage return left on the comment would become part of the text
    // under the global signature and make it fail.
    QByteArray crlf = file;
    crlf.replace('\n', "\r\n");
    EXPECT_EQ(net::update_verify(release, QString::fromLatin1(crlf.toBase64()), key), std::nullopt);
    // The opposite mistake: the signed space is missing from the file, so the comment is no longer
    // what was signed.
    QByteArray stripped = file;
    stripped.replace("version:0.8 \n", "version:0.8\n");
    EXPECT_EQ(net::update_verify(release, QString::fromLatin1(stripped.toBase64()), key),
        "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignVerificationFailed);
}

TEST_F(MinisignTest, AlgorithmsOfKeyAndSignature)
{
    QByteArray sig = signer.signature_file(release);
    QList<QByteArray> lines = sig.split('\n');
    QByteArray raw = QByteArray::fromBase64(lines[1]);
    raw[0] = 'X';
    lines[1] = raw.toBase64();
    auto parsed = net::minisign_parse_signature(QString::fromLatin1(lines.join('\n')));
    ASSERT_TRUE(std::holds_alternative<QString>(parsed));
    EXPECT_EQ(std::get<QString>(parsed), net::kMinisignUnsupportedAlgorithm);
    // The key line alone parses as well as the whole key file.
    QString key_line = QString::fromLatin1(signer.public_key_file().split('\n')[1]);
    EXPECT_TRUE(std::holds_alternative<net::MinisignKey>(net::minisign_parse_public_key(key_line)));
    // Four base64 characters with padding decode to two bytes, far too few for a key.
    EXPECT_TRUE(std::holds_alternative<QString>(net::minisign_parse_public_key("RWQ=")));
}

TEST_F(MinisignTest, BuiltInKeyParses)
{
    // The built-in key is kept in the outer base64 form that update_verify takes. The parser wants
    // the text inside, so that layer is removed first.
    auto text = QByteArray::fromBase64(net::update_builtin_public_key().toLatin1());
    EXPECT_TRUE(
        std::holds_alternative<net::MinisignKey>(net::minisign_parse_public_key(QString::fromUtf8(text))));
}

// Signatures of the real minisign tool, both its default pre-hashed form and
// its legacy form, with a one-byte change rejected.
TEST(MinisignTool, SignaturesOfTheTool)
{
    QString tool = QStandardPaths::findExecutable("minisign");
    if (tool.isEmpty())
        GTEST_SKIP() << "minisign is not installed";
    QTemporaryDir dir;
    QString pub = dir.filePath("k.pub"), sec = dir.filePath("k.key"), file = dir.filePath("release.bin");
    // -W makes a key without a password; otherwise the tool would stop and ask for one.
    ASSERT_EQ(QProcess::execute(tool, { "-G", "-W", "-p", pub, "-s", sec }), 0);
    QByteArray data(200000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    // Closing writes out what is still buffered, before another process reads the file.
    f.close();
    // Returns a file's content in base64, the form in which update_verify takes both signatures
    // and keys.
    auto read = [](const QString& p) {
        QFile r(p);
        r.open(QIODevice::ReadOnly);
        return QString::fromLatin1(r.readAll().toBase64());
    };
    for (bool legacy : { false, true }) {
        // A trusted comment ending in a space, as minisign -V accepts it.
        QStringList args { "-S", "-s", sec, "-m", file, "-t",
            "morkalin test file:release.bin version:0.8.0 " };
        if (legacy)
            args << "-l";
        // The second round writes release.bin.minisig again, so the signature has to be read
        // afresh in each round.
        ASSERT_EQ(QProcess::execute(tool, args), 0);
        QString sig = read(file + ".minisig");
        EXPECT_EQ(net::update_verify(data, sig, read(pub)), std::nullopt) << "legacy " << legacy;
        EXPECT_EQ(net::update_verify_release(data, sig, { read(pub) }, "0.8.0", "release.bin"), std::nullopt)
            << "legacy " << legacy;
        // The tool must accept the very signature the verifier has just accepted, so the two agree
        // on the trailing space.
        ASSERT_EQ(QProcess::execute(tool, { "-V", "-q", "-p", pub, "-m", file }), 0);
        // A copy is changed, because the next round verifies the original data again.
        QByteArray changed = data;
        changed[100000] = char(changed[100000] + 1);
        EXPECT_EQ(net::update_verify(changed, sig, read(pub)),
            "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignVerificationFailed);
    }
}

TEST(UpdateInstall, ReplacesTheProgramAtomically)
{
    QTemporaryDir dir;
    QString target = dir.filePath("morkalin-voice"), staged = dir.filePath("MorkalinVoice-0.8");
    // Each QFile is closed at the end of its round, so both programs are completely on disk before
    // the hash is taken.
    for (auto [path, text] : { std::pair { target, QByteArray("old program") },
             std::pair { staged, QByteArray("new program") } }) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Only the old program is given execute rights. Moving the staged file into place with its own
    // permissions could leave a program that cannot be started.
    QFile::setPermissions(
        target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The caller passes the hash of the staged bytes, and an empty text means success.
    EXPECT_EQ(net::update_install_program(staged, net::update_file_hash(staged), target), QString());
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "new program");
    EXPECT_TRUE(QFile::permissions(target) & QFile::ExeOwner);
    EXPECT_TRUE(QFile::permissions(target) & QFile::ExeOther);
    // No half-written sibling is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(UpdateInstall, MissingStagedFileLeavesTheProgram)
{
    QTemporaryDir dir;
    QString target = dir.filePath("morkalin-voice");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    EXPECT_FALSE(net::update_install_program(dir.filePath("absent"), QByteArray(64, 'x'), target).isEmpty());
    // Here the existing program serves as a valid source with its true hash, so the missing target
    // directory is the only cause of failure.
    EXPECT_FALSE(
        net::update_install_program(target, net::update_file_hash(target), dir.filePath("no-such-dir/prog"))
            .isEmpty());
    // Bytes other than the ones verified never go in.
    EXPECT_FALSE(net::update_install_program(target, QByteArray(64, 'x'), dir.filePath("other")).isEmpty());
    // A refused installation must not even create the target.
    EXPECT_FALSE(QFile::exists(dir.filePath("other")));
    // The same QFile is opened again, now for reading, to show that three failed installations
    // left the program's bytes alone.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
}

} // namespace
