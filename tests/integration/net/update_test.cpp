// The updater over loopback: the feed's address list, the download with its
// progress, the signature check before anything reaches the disk, and the egg
// from the press to the dry-run launch.
#include "../../unit/net/minisign_signer.h"
#include "await.h"
#include "category_log.h"
#include "http_fixture.h"
#include "test_paths.h"
#include "waits.h"

#include "bridge/appbridge.h"
#include "net/exchange.h"
#include "net/minisign.h"
#include "net/update.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>

#include <QCryptographicHash>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>

#include <sys/mount.h>
#include <unistd.h>

#include "net/post.h"

#include <gtest/gtest.h>

using Kind = net::UpdateCheckResult::Kind;
// The platform entry the feed offers in these tests, whose file the signed
// comment must name.
const QString kPlatform = QStringLiteral("linux-x86_64");

namespace {

class UpdateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These checks name their feed through the built-in and settings
        // addresses, both on loopback here, not through the test default.
        qunsetenv("MORKALIN_FEED_URL");
        ASSERT_TRUE(server.start());
        client.configure(server.base(), QStringLiteral("session-token"));
        client.set_timeouts(5000, 5000);
        server.script = [this](const SeenRequest& r) {
            ScriptedReply reply;
            if (r.path == "/downloads/latest.json") {
                reply.body = manifest();
            } else if (r.path == "/rel/MorkalinVoice") {
                reply.body = release;
                reply.content_type = "application/octet-stream";
                reply.pieces = pieces;
                reply.piece_gap_ms = piece_gap_ms;
            } else {
                reply.status = 404;
                reply.body = "{}";
            }
            return reply;
        };
    }
    QByteArray manifest() const
    {
        return QByteArray(R"({"version":")") + feed_version
            + R"(","notes":"Faster map. Fixed bags.","platforms":{"linux-x86_64":{"url":")"
            + server.base().toUtf8() + "/rel/MorkalinVoice\",\"signature\":\"" + signature.toLatin1()
            + "\"}}}";
    }
    std::optional<net::UpdateCheckResult> fetch(QStringList addresses)
    {
        return await_net<net::UpdateCheckResult>(client,
            [addresses](net::ServiceClient& c, auto done) { net::update_feed_fetch(c, addresses, done); });
    }

    ScriptedHttpServer server;
    net::ServiceClient client;
    QByteArray feed_version = "0.8.0";
    TestSigner signer;
    QByteArray release = QByteArray(300000, 'r');
    QString signature = signer.release_signature_b64(release, "0.8.0");
    int pieces = 1;
    int piece_gap_ms = 0;
    QTemporaryDir stage;
};

TEST_F(UpdateTest, FeedAddressesInOrder)
{
    QString refused = QStringLiteral("http://127.0.0.1:1/downloads/latest.json");
    auto r = fetch({ refused, server.base() + "/downloads/latest.json" });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, Kind::Offer);
    EXPECT_EQ(r->offer.version, "0.8.0");
    EXPECT_FALSE(server.seen.value(0).headers.contains("authorization"));

    r = fetch({ server.base() + "/missing-a", server.base() + "/missing-b" });
    EXPECT_EQ(r->kind, Kind::Failure);
    EXPECT_EQ(r->error, QStringLiteral("ไม่พบสิ่งที่ขอ (404)"));

    server.script = [](const SeenRequest&) {
        return ScriptedReply { 200, "<html>not json</html>", "text/html" };
    };
    r = fetch({ server.base() + "/downloads/latest.json" });
    EXPECT_EQ(r->error, QStringLiteral("ไม่พบไฟล์อัปเดต"));
    server.script = [](const SeenRequest&) {
        return ScriptedReply { 200, "\xEF\xBB\xBF{\"platforms\":{}}" };
    };
    EXPECT_EQ(fetch({ server.base() + "/x" })->kind, Kind::NoUpdate); // a BOM before the JSON is dropped
}

TEST_F(UpdateTest, DownloadVerifiesBeforeWriting)
{
    net::UpdateRelease offer { "0.8.0", "", server.base() + "/rel/MorkalinVoice", signature, kPlatform };
    auto cell = std::make_shared<std::atomic<uint32_t>>(0);
    const QStringList keys { signer.public_key_b64() };
    QString root = stage.path();
    auto r = await_net<net::DownloadResult>(client,
        [&](net::ServiceClient& c, auto done) { net::update_download(c, offer, keys, root, cell, done); });
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->error.isEmpty()) << r->error.toStdString();
    EXPECT_EQ(cell->load(), 1000u);
    QFileInfo file(r->path);
    EXPECT_EQ(file.fileName(), "MorkalinVoice-0.8.0");
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions()
            & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther),
        0);
    EXPECT_EQ(file.permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    QFile f(r->path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), release);
    EXPECT_FALSE(server.seen.last().headers.contains("authorization"));

    // One changed byte: refused, and nothing reaches the staging folder.
    QTemporaryDir clean;
    release[1234] = 'X';
    root = clean.path();
    r = await_net<net::DownloadResult>(client,
        [&](net::ServiceClient& c, auto done) { net::update_download(c, offer, keys, root, cell, done); });
    // The player reads the reason in Thai; the verifier's own words are for the log.
    EXPECT_EQ(r->error, QStringLiteral("ลายเซ็นไม่ถูกต้อง: ไฟล์ไม่ตรงกับลายเซ็น"));
    EXPECT_EQ(r->detail, "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignVerificationFailed);
    EXPECT_TRUE(QDir(clean.path()).isEmpty());

    net::UpdateRelease same = offer;
    same.version = "v0.7.29"; // never an older or equal release
    r = await_net<net::DownloadResult>(client,
        [&](net::ServiceClient& c, auto done) { net::update_download(c, same, keys, root, cell, done); });
    EXPECT_FALSE(r->error.isEmpty());
    EXPECT_TRUE(QDir(clean.path()).isEmpty());

    offer.url = server.base() + "/rel/absent";
    r = await_net<net::DownloadResult>(client,
        [&](net::ServiceClient& c, auto done) { net::update_download(c, offer, keys, root, cell, done); });
    EXPECT_EQ(r->error, QStringLiteral("ดาวน์โหลดไม่ได้ (404)"));
}

// Refused downloads, each with nothing left in the staging folder: a signed
// 0.7.30 replayed as 99.0.0, a file:// release address, a 500 whose body never
// ends, and a release claiming more than 512 MiB.
TEST_F(UpdateTest, RefusedDownloadsLeaveNothing)
{
    const QByteArray old_release = QByteArray(200000, 'o');
    const QString old_signature = signer.release_signature_b64(old_release, "0.7.30");
    QTemporaryFile local;
    ASSERT_TRUE(local.open());
    local.write(old_release);
    local.flush();
    server.script = [&](const SeenRequest& r) {
        ScriptedReply reply;
        reply.content_type = "application/octet-stream";
        if (r.path == "/rel/old") {
            reply.body = old_release;
        } else if (r.path == "/rel/to-a-file") {
            reply.status = 302;
            reply.location = QUrl::fromLocalFile(local.fileName()).toEncoded();
        } else if (r.path == "/rel/broken") {
            reply.status = 500;
            reply.body = QByteArray(4 * 1024 * 1024, 'e');
            reply.declare_length = false;
            reply.pieces = 64;
        } else {
            reply.body = QByteArray(1000, 'h');
            reply.claim_length = net::kUpdateDownloadLimit + 1;
        }
        return reply;
    };
    const struct
    {
        const char* name;
        net::UpdateRelease offer;
        QString error;
        qint64 held_at_most;
    } cases[] = {
        { "replayed", { "99.0.0", "", server.base() + "/rel/old", old_signature, kPlatform },
            QStringLiteral("ลายเซ็นไม่ถูกต้อง: ไม่ได้ลงนามเวอร์ชัน 99.0.0"), 256 * 1024 },
        { "file address",
            { "0.7.30", "", QUrl::fromLocalFile(local.fileName()).toString(), old_signature, kPlatform },
            QStringLiteral("ที่อยู่ไฟล์อัปเดตใช้ไม่ได้"), 0 },
        // Told as the redirect it is, not as a connection that failed.
        { "redirect to a file", { "0.7.30", "", server.base() + "/rel/to-a-file", old_signature, kPlatform },
            net::kTextRedirectRefused, 0 },
        { "endless error", { "0.8.0", "", server.base() + "/rel/broken", signature, kPlatform },
            QStringLiteral("ดาวน์โหลดไม่ได้ (500)"), net::kErrorBodyLimit },
        { "oversized", { "0.8.0", "", server.base() + "/rel/huge", signature, kPlatform },
            QStringLiteral("ไฟล์อัปเดตใหญ่เกินไป"), 0 },
        // A file genuinely signed, same version, but for another platform.
        { "other platform",
            { "0.7.30", "", server.base() + "/rel/old",
                signer.release_signature_b64(old_release, "0.7.30", "windows-x86_64"), kPlatform },
            QStringLiteral("ลายเซ็นไม่ถูกต้อง: ไม่ได้ลงนามไฟล์ MorkalinVoice-0.7.30-linux-x86_64.bin"), 256 * 1024 },
    };
    const QStringList keys { signer.public_key_b64() };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir clean;
        QString root = clean.path();
        net::UpdateRelease offer = c.offer;
        auto cell = std::make_shared<std::atomic<uint32_t>>(0);
        auto r = await_net<net::DownloadResult>(client, [&](net::ServiceClient& c, auto done) {
            net::update_download(c, offer, keys, root, cell, done);
        });
        ASSERT_TRUE(r);
        EXPECT_EQ(r->error, c.error);
        EXPECT_TRUE(r->path.isEmpty());
        EXPECT_LE(r->peak_held, c.held_at_most);
        EXPECT_TRUE(QDir(clean.path()).isEmpty());
    }
    // The same file under its own signed version is taken, whether the feed
    // writes the number with a "v" or not.
    for (const char* version : { "0.7.30", "v0.7.30" }) {
        SCOPED_TRACE(version);
        QTemporaryDir clean;
        QString root = clean.path();
        net::UpdateRelease own { version, "", server.base() + "/rel/old", old_signature, kPlatform };
        auto cell = std::make_shared<std::atomic<uint32_t>>(0);
        auto r = await_net<net::DownloadResult>(client,
            [&](net::ServiceClient& c, auto done) { net::update_download(c, own, keys, root, cell, done); });
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->error.isEmpty()) << r->error.toStdString();
        EXPECT_EQ(r->hash, QCryptographicHash::hash(old_release, QCryptographicHash::Blake2b_512));
    }
    // A staging folder that others may rename in is never used.
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777));
    const auto close = qScopeGuard(
        [&] { QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    net::UpdateRelease own { "0.7.30", "", server.base() + "/rel/old", old_signature, kPlatform };
    auto cell = std::make_shared<std::atomic<uint32_t>>(0);
    const QString root = open.path();
    auto r = await_net<net::DownloadResult>(client,
        [&](net::ServiceClient& c, auto done) { net::update_download(c, own, keys, root, cell, done); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, QStringLiteral("โฟลเดอร์ชั่วคราวไม่ปลอดภัย (ผู้ใช้อื่นแก้ไฟล์ในนั้นได้)"));
    EXPECT_TRUE(QDir(root).isEmpty());
}

// The release streams to its file: the bytes held at one time stay one read
// piece, whatever the release's size.
TEST_F(UpdateTest, ReleaseStreamsToItsFile)
{
    release = QByteArray(8 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < release.size(); i += 4096)
        release[i] = char(i / 4096);
    pieces = 32;
    net::UpdateRelease offer { "0.8.0", "", server.base() + "/rel/MorkalinVoice",
        signer.release_signature_b64(release, "0.8.0"), kPlatform };
    auto cell = std::make_shared<std::atomic<uint32_t>>(0);
    const QStringList keys { signer.public_key_b64() };
    QString root = stage.path();
    auto r = await_net<net::DownloadResult>(client,
        [&](net::ServiceClient& c, auto done) { net::update_download(c, offer, keys, root, cell, done); });
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->error.isEmpty()) << r->error.toStdString();
    EXPECT_GT(r->peak_held, 0);
    EXPECT_LE(r->peak_held, 256 * 1024);
    QFile f(r->path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), release);
    EXPECT_EQ(QDir(QFileInfo(r->path).absolutePath()).entryList(QDir::Files).size(), 1);
}

// A feed file above its 1 MiB cap is abandoned as it arrives, and the log
// says so in one line, as of other refused replies.
TEST_F(UpdateTest, OversizedFeedIsRefused)
{
    const CategoryLog log("morkalin.net");
    server.script = [](const SeenRequest&) {
        ScriptedReply reply;
        reply.body = "{\"notes\":\"" + QByteArray(2 * 1024 * 1024, 'n') + "\"}";
        reply.declare_length = false;
        reply.pieces = 16;
        return reply;
    };
    auto r = fetch({ server.base() + "/downloads/latest.json" });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, Kind::Failure);
    EXPECT_EQ(r->error, QStringLiteral("ไฟล์ใหญ่เกินไป"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("update feed refused:")),
        QStringList {
            QStringLiteral("update feed refused: /downloads/latest.json is larger than 1048576 bytes") });
}

TEST_F(UpdateTest, EggFromPressToDryRun)
{
    qputenv("MORKALIN_UPDATE_DRYRUN", "");
    pieces = 4;
    piece_gap_ms = 150;
    AppBridge bridge;
    QStringList log;
    QStringList toasts;
    net::Updater::Hooks hooks;
    hooks.default_site = QStringLiteral("http://127.0.0.1:1");
    hooks.push_toast = [&](const QString& t) { toasts << t; };
    hooks.log_line = [&](const QString& l) { log << l; };
    hooks.quit = [] { ADD_FAILURE() << "a dry run must not quit"; };
    hooks.public_keys_b64 = { signer.public_key_b64() };
    hooks.stage_root = stage.path();
    net::Updater updater(client, bridge, hooks);

    updater.start_download(); // no offer yet: nothing happens
    EXPECT_FLOAT_EQ(bridge.update_progress(), -1.0f);

    const QString site = server.base() + "//";
    updater.check_start(true, site);
    EXPECT_EQ(bridge.update_status_text(), QStringLiteral("กำลังตรวจหาอัปเดต…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return updater.pending_update().has_value(); }, 10000));
    EXPECT_EQ(bridge.update_status_text(), QStringLiteral("⬆ มีเวอร์ชันใหม่ v0.8.0 · กดปุ่มอัปเดตด้านบน"));
    EXPECT_TRUE(bridge.update_available());
    EXPECT_EQ(bridge.update_latest_version(), "0.8.0");
    EXPECT_EQ(bridge.update_notes_text(), "Faster map");
    EXPECT_EQ(toasts.size(), 1);
    updater.check_start(false, site); // the same offer again: no second toast
    EXPECT_TRUE(stays_true_for([&] { return toasts.size() == 1; }, 300));

    server.seen.clear();
    updater.start_download();
    updater.start_download(); // a second press while downloading does nothing
    EXPECT_EQ(bridge.update_version_text(), QStringLiteral("กำลังดาวน์โหลด v0.8.0…"));
    bool partial = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            float p = bridge.update_progress();
            partial = partial || (p > 0.0f && p < 0.95f);
            return p == 1.0f;
        },
        10000));
    EXPECT_TRUE(partial);
    EXPECT_EQ(server.seen.size(), 1);
    EXPECT_EQ(bridge.update_version_text(), QStringLiteral("ฟักแล้ว! กำลังเปิด v0.8.0…"));
    EXPECT_TRUE(log.contains("update: v0.8.0 downloaded, restarting into the installer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }, 3000));
    EXPECT_TRUE(log[1].startsWith("update dry run: would start " + stage.path()));
    EXPECT_TRUE(log[1].endsWith("/MorkalinVoice-0.8.0"));
    updater.start_download(); // the egg stays full
    EXPECT_FLOAT_EQ(bridge.update_progress(), 1.0f);
    qunsetenv("MORKALIN_UPDATE_DRYRUN");
}

// A feed that writes its version with a "v" shows it once, after the texts' own "v".
TEST_F(UpdateTest, AFeedVersionWithItsOwnVPrefixShowsOneV)
{
    qputenv("MORKALIN_UPDATE_DRYRUN", "");
    feed_version = "v0.8.0";
    signature = signer.release_signature_b64(release, "v0.8.0");
    AppBridge bridge;
    QStringList toasts;
    net::Updater::Hooks hooks;
    hooks.default_site = QStringLiteral("http://127.0.0.1:1");
    hooks.push_toast = [&](const QString& t) { toasts << t; };
    hooks.public_keys_b64 = { signer.public_key_b64() };
    hooks.stage_root = stage.path();
    net::Updater updater(client, bridge, hooks);
    updater.check_start(true, server.base());
    ASSERT_TRUE(QTest::qWaitFor([&] { return updater.pending_update().has_value(); }, 10000));
    EXPECT_EQ(bridge.update_latest_version(), "0.8.0");
    EXPECT_EQ(bridge.update_status_text(), QStringLiteral("⬆ มีเวอร์ชันใหม่ v0.8.0 · กดปุ่มอัปเดตด้านบน"));
    EXPECT_EQ(toasts, QStringList { QStringLiteral("⬆ มีเวอร์ชันใหม่ v0.8.0 · กดปุ่มอัปเดตด้านบน") });
    updater.start_download();
    EXPECT_EQ(bridge.update_version_text(), QStringLiteral("กำลังดาวน์โหลด v0.8.0…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.update_progress() == 1.0f; }, 10000));
    EXPECT_EQ(bridge.update_version_text(), QStringLiteral("ฟักแล้ว! กำลังเปิด v0.8.0…"));
    qunsetenv("MORKALIN_UPDATE_DRYRUN");
}

TEST_F(UpdateTest, FailedDownloadResetsTheEgg)
{
    AppBridge bridge;
    QStringList log;
    net::Updater::Hooks hooks;
    hooks.log_line = [&](const QString& l) { log << l; };
    hooks.public_keys_b64 = { signer.public_key_b64() };
    hooks.stage_root = stage.path();
    net::Updater updater(client, bridge, hooks);
    net::UpdateCheckResult offer { Kind::Offer,
        { "0.8.0", "", server.base() + "/rel/absent", signature, kPlatform }, {} };
    updater.apply_check_result(offer, false);
    EXPECT_EQ(bridge.update_status_text(), ""); // a quiet check shows no status
    updater.start_download();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty(); }, 10000));
    EXPECT_FLOAT_EQ(bridge.update_progress(), -1.0f);
    EXPECT_EQ(bridge.update_version_text(),
        QStringLiteral("อัปเดตไม่สำเร็จ: ดาวน์โหลดไม่ได้ (404) · กดไข่อีกครั้งเพื่อลองใหม่"));
    EXPECT_EQ(log[0], QStringLiteral("update failed: ดาวน์โหลดไม่ได้ (404)"));
    // The version section carries the refusal too.
    EXPECT_EQ(bridge.update_status_text(), QStringLiteral("อัปเดตไม่สำเร็จ: ดาวน์โหลดไม่ได้ (404)"));
    // A later check without an update withdraws the offer.
    updater.apply_check_result({ Kind::NoUpdate, {}, {} }, true);
    EXPECT_FALSE(updater.pending_update());
    EXPECT_FALSE(bridge.update_available());
    EXPECT_EQ(bridge.update_status_text(), QStringLiteral("✅ เป็นเวอร์ชันล่าสุดแล้ว (v0.7.29)"));
}

// The first check's offer arrives after the second check's "no update": the
// newest check decides, and the overtaken manual check is not left "checking".
TEST_F(UpdateTest, OlderCheckAnswerIsDropped)
{
    const int slow_ms = 1200;
    server.script = [this, slow_ms](const SeenRequest&) {
        if (server.seen.size() == 1)
            return ScriptedReply { 200, manifest(), "application/json", slow_ms };
        return ScriptedReply { 200, R"({"platforms":{}})" };
    };
    AppBridge bridge;
    QStringList toasts;
    net::Updater::Hooks hooks;
    hooks.default_site = server.base();
    hooks.push_toast = [&](const QString& t) { toasts << t; };
    net::Updater updater(client, bridge, hooks);

    updater.check_start(true, server.base());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.seen.size() == 1; }, 5000));
    updater.check_start(false, server.base());
    const QString latest = QStringLiteral("✅ เป็นเวอร์ชันล่าสุดแล้ว (v0.7.29)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.update_status_text() == latest; }, 5000))
        << bridge.update_status_text().toStdString();
    // The first answer goes out and has time to land.
    ASSERT_TRUE(wait_until([&] { return server.answered == 2; }, slow_ms + 5000));
    EXPECT_TRUE(stays_true_for([&] { return bridge.update_status_text() == latest; }, 200));
    EXPECT_EQ(server.seen.size(), 2);
    EXPECT_EQ(bridge.update_status_text(), latest);
    EXPECT_FALSE(updater.pending_update());
    EXPECT_FALSE(bridge.update_available());
    EXPECT_TRUE(toasts.isEmpty());
}

} // namespace

namespace {

TEST_F(UpdateTest, ProgressFollowsTheStatedLength)
{
    release = QByteArray(2000000, 'p');
    pieces = 2;
    piece_gap_ms = 800;
    net::UpdateRelease offer { "0.8.0", "", server.base() + "/rel/MorkalinVoice",
        signer.release_signature_b64(release, "0.8.0"), kPlatform };
    auto cell = std::make_shared<std::atomic<uint32_t>>(0);
    const QStringList keys { signer.public_key_b64() };
    QString root = stage.path();
    std::optional<net::DownloadResult> result;
    client.spawn([&, cell] {
        net::update_download(client, offer, keys, root, cell,
            [&](net::DownloadResult r) { net::post_to_ui([&, r] { result = r; }); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->load() >= 500; }, 5000));
    // half of the stated length is in
    EXPECT_TRUE(stays_true_for([&] { return cell->load() == 500u; }, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(result->error.isEmpty()) << result->error.toStdString();
    EXPECT_EQ(cell->load(), 1000u);
}

// A file system without hard links (vfat, exFAT, some FUSE): link() says
// EPERM there. The updater is linked into this test whole, so this takes the
// place of the C library's call for the rows that ask for it.
bool g_no_hard_links = false;

} // namespace

extern "C" int link(const char* from, const char* to)
{
    if (g_no_hard_links) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

namespace {

// What an install step is handed: the staged release, and how the program
// folder, the staging folder and the new copy's start behave.
enum class Setup { None, ReadOnlyFolder, OpenStagingParent, SwappedAfterCheck, NoHardLinks };
// The old copy ends (kill -9: nothing of it runs any more) at this point.
enum class OldEnds { Never, WhileWaitingForTheWindow, WhileTheNewOneRuns };

struct InstallCase
{
    const char* name;
    // The staged file; "%MARK%" names the started marker, "%DIR%" a folder
    // where it leaves its process id ("pid"), that of a child ("child") and
    // a trace that it ran ("ran").
    const char* release;
    Setup setup;
    OldEnds old_ends;
    const char* shown; // the reason told, or null when the release installs
    const char* logged;
};

void PrintTo(const InstallCase& c, std::ostream* os)
{
    *os << c.name;
}

qint64 pid_in(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

bool gone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

class UpdaterInstall : public ::testing::TestWithParam<InstallCase>
{
};

// Each step between a verified download and the new copy proving itself:
// only the verified bytes of a program that runs here, says the offered
// version, comes up and keeps running replace the old one, and only then.
// Otherwise the program file is the old one byte for byte, nothing of the
// download is left, and the player is told what failed and that the version
// in use stays. An old copy that ends on the way leaves the old program, and
// the next start settles what it left.
TEST_P(UpdaterInstall, OnlyAReleaseThatKeepsRunningReplacesTheProgram)
{
    const InstallCase& c = GetParam();
    QTemporaryDir root, install, traces;
    const QString stage_root = root.filePath("stage");
    ASSERT_TRUE(QDir().mkpath(stage_root));
    const QString marker = root.filePath("update-started");
    QTemporaryDir staging(stage_root + "/morkalin-update-XXXXXX");
    staging.setAutoRemove(false);
    const QString staged = staging.filePath("MorkalinVoice-0.8.0");
    QByteArray release(c.release);
    release.replace("%MARK%", QFile::encodeName(marker)).replace("%DIR%", QFile::encodeName(traces.path()));
    QFile f(staged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(release);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // What the signature held for; a second user's swap comes after.
    const QByteArray verified = c.setup == Setup::SwappedAfterCheck
        ? QCryptographicHash::hash(release + "\n# signed", QCryptographicHash::Blake2b_512)
        : net::update_file_hash(staged);
    if (c.setup == Setup::OpenStagingParent)
        QFile::setPermissions(stage_root, QFileDevice::Permissions(0x7777));
    g_no_hard_links = c.setup == Setup::NoHardLinks;
    const auto links_back = qScopeGuard([] { g_no_hard_links = false; });

    const QString folder = install.filePath("program folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/morkalin voice";
    const QByteArray old_program = "#!/bin/sh\necho old program\n";
    auto write_old = [&] {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(old_program);
        old.close();
        old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const bool read_only = c.setup == Setup::ReadOnlyFolder;
    bool mounted = false;
    if (read_only && geteuid() == 0) {
        // The superuser writes through permission bits: a read-only file system.
        mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted)
            GTEST_SKIP() << "no read-only folder can be made here: " << std::strerror(errno);
    }
    ASSERT_NO_FATAL_FAILURE(write_old());
    if (mounted)
        ASSERT_EQ(
            ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
            0);
    else if (read_only)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const auto restore_folder = qScopeGuard([&] {
        if (mounted)
            ::umount(QFile::encodeName(folder).constData());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(stage_root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QString pid_file = traces.filePath("pid");
    // The new copy is detached: whatever a row leaves running ends with it.
    const auto end_new_copy = qScopeGuard([&] {
        for (const char* name : { "pid", "child" })
            if (const qint64 pid = pid_in(traces.filePath(name)); pid > 0)
                ::kill(pid_t(pid), SIGKILL);
    });

    AppBridge bridge;
    QStringList logged, egg;
    QObject::connect(&bridge, &AppBridge::update_version_text_changed, &bridge,
        [&] { egg << bridge.update_version_text(); });
    int quits = 0, handed = 0, taken = 0;
    bool taken_while_there = false;
    net::Updater::Hooks hooks;
    hooks.program_path = target;
    hooks.started_marker = marker;
    hooks.stage_root = stage_root;
    hooks.check_ms = 1000;
    hooks.confirm_ms = 3000;
    // Longer than the two seconds the short-lived release lives.
    hooks.running_ms = 3000;
    hooks.quit = [&] { ++quits; };
    hooks.hand_over = [&] { ++handed; };
    hooks.take_back = [&] {
        ++taken;
        // The lock of a copy that still exists is not stale yet.
        const qint64 pid = pid_in(pid_file);
        taken_while_there = taken_while_there || (pid > 0 && !gone(pid));
    };
    hooks.log_line = [&](const QString& line) { logged << line; };
    net::ServiceClient client;
    auto updater = std::make_unique<net::Updater>(client, bridge, hooks);

    if (read_only) {
        // Told at the press, before anything is downloaded.
        net::UpdateCheckResult offer { net::UpdateCheckResult::Kind::Offer,
            { "0.8.0", "", "http://127.0.0.1:1/rel", "sig", "linux-x86_64" }, {} };
        updater->apply_check_result(offer, false);
        updater->start_download();
        EXPECT_EQ(bridge.update_version_text(),
            QStringLiteral("อัปเดตไม่ได้: ติดตั้งเวอร์ชันใหม่ไม่ได้ (ไม่มีสิทธิ์เขียนในโฟลเดอร์ของโปรแกรม) · "
                           "ยังใช้เวอร์ชันเดิม v" MORKALIN_VERSION " ต่อ"));
        EXPECT_LT(bridge.update_progress(), 0.0f);
        bridge.set_update_version_text(QString());
        egg.clear();
    }
    updater->launch(staged, "0.8.0", verified);
    auto program_now = [&] {
        QFile installed(target);
        return installed.open(QIODevice::ReadOnly) ? installed.readAll() : QByteArray();
    };
    auto nothing_left = [&] {
        const QStringList left
            = QDir(stage_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        const QStringList beside
            = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(beside, QStringList { "morkalin voice" }) << beside.join(' ').toStdString();
    };

    if (c.old_ends != OldEnds::Never) {
        // Up to the moment the old copy ends, the program file is the old one;
        // the new copy goes on, and the next start settles what is left.
        ASSERT_TRUE(wait_until([&] { return pid_in(pid_file) > 0; })) << logged.join('\n').toStdString();
        if (c.old_ends == OldEnds::WhileTheNewOneRuns) {
            ASSERT_TRUE(wait_until([&] { return !QFile::exists(marker); }));
        }
        EXPECT_EQ(program_now(), old_program);
        updater.reset();
        EXPECT_EQ(program_now(), old_program);
        const qint64 pid = pid_in(pid_file);
        ASSERT_TRUE(wait_until([&] { return gone(pid); }, 20000));
        const QStringList settled = net::update_settle_leftovers(target, marker, stage_root);
        EXPECT_FALSE(settled.isEmpty());
        EXPECT_FALSE(QFile::exists(marker));
        nothing_left();
        EXPECT_EQ(program_now(), old_program);
        EXPECT_EQ(quits, 0);
        return;
    }
    ASSERT_TRUE(wait_until(
        [&] { return quits > 0 || bridge.update_version_text().startsWith(QStringLiteral("อัปเดตไม่สำเร็จ")); },
        20000))
        << logged.join('\n').toStdString();

    EXPECT_EQ(handed, taken + (c.shown ? 0 : 1));
    EXPECT_FALSE(taken_while_there);
    if (const qint64 child = pid_in(traces.filePath("child")); child > 0) {
        EXPECT_TRUE(wait_until([&] { return gone(child); })) << "the check's child lives on";
    }
    nothing_left();
    if (!c.shown) {
        EXPECT_EQ(program_now(), release);
        EXPECT_EQ(quits, 1);
        // The egg said what it waited for, in the player's words.
        EXPECT_TRUE(egg.contains(QStringLiteral("กำลังรอ v0.8.0 เปิดขึ้นมา…"))) << egg.join('\n').toStdString();
        EXPECT_TRUE(logged.contains("update: the new copy started; v0.8.0 installed"))
            << logged.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(marker));
        return;
    }
    EXPECT_EQ(program_now(), old_program);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(QFile::exists(marker));
    if (c.setup == Setup::SwappedAfterCheck) {
        EXPECT_FALSE(QFile::exists(traces.filePath("ran"))) << "bytes other than the verified ones ran";
    }
    EXPECT_EQ(bridge.update_version_text(),
        QStringLiteral("อัปเดตไม่สำเร็จ: %1 · ยังใช้เวอร์ชันเดิม v" MORKALIN_VERSION " ต่อ")
            .arg(QString::fromUtf8(c.shown)));
    EXPECT_EQ(bridge.update_status_text(), bridge.update_version_text());
    EXPECT_LT(bridge.update_progress(), 0.0f);
    ASSERT_FALSE(logged.filter("update install failed: ").isEmpty()) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.filter("update install failed: ")[0].contains(c.logged))
        << logged.join('\n').toStdString();
    // The player's words: no system words in English, only the versions' "v".
    EXPECT_FALSE(QString(bridge.update_version_text())
                     .remove(QRegularExpression("v[0-9]"))
                     .contains(QRegularExpression("[A-Za-z]")))
        << bridge.update_version_text().toStdString();
}

// A stand-in for the new program: its check mode, then its start, which
// leaves its process id and a trace that it ran.
#define MORKALIN_CHECK_MODE                                                                                  \
    "#!/bin/sh\nif [ \"$1\" = --version ]; then touch '%DIR%/ran'; echo 0.8.0; exit 0; fi\n"                 \
    "echo $$ > '%DIR%/pid'\ntouch '%DIR%/ran'\n"
// Its window comes up: the update's marker goes.
#define MORKALIN_WINDOW_UP "rm -f '%MARK%'\n"

INSTANTIATE_TEST_SUITE_P(Steps, UpdaterInstall,
    ::testing::Values(InstallCase { "good_release", MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "exec sleep 30\n",
                          Setup::None, OldEnds::Never, nullptr, "" },
        InstallCase { "text_file", "morkalin-voice test release 0.8.0 linux-x86_64", Setup::None,
            OldEnds::Never, "ไฟล์อัปเดตไม่ใช่โปรแกรมที่เปิดบนเครื่องนี้ได้", "did not start" },
        InstallCase { "exits_1_at_once", "#!/bin/sh\nexit 1\n", Setup::None, OldEnds::Never,
            "โปรแกรมใหม่เปิดบนเครื่องนี้ไม่ได้", "ended with status 1" },
        // Its child ends with it: the whole group is ended.
        InstallCase { "hangs_past_the_check", "#!/bin/sh\nsleep 30 &\necho $! > '%DIR%/child'\nwait\n",
            Setup::None, OldEnds::Never, "โปรแกรมใหม่ไม่ตอบภายใน 1 วินาที", "did not end within 1000 ms" },
        InstallCase { "another_version", "#!/bin/sh\necho 0.7.99\n", Setup::None, OldEnds::Never,
            "โปรแกรมใหม่ไม่ใช่เวอร์ชัน v0.8.0 ที่ประกาศไว้", "printed \"0.7.99\"" },
        InstallCase { "read_only_folder", MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "exec sleep 30\n",
            Setup::ReadOnlyFolder, OldEnds::Never, "เขียนโปรแกรมใหม่ไม่ได้ (ไม่มีสิทธิ์เขียนในโฟลเดอร์ของโปรแกรม)",
            "program folder" },
        InstallCase { "final_start_ends", MORKALIN_CHECK_MODE "exit 1\n", Setup::None, OldEnds::Never,
            "โปรแกรมใหม่เปิดไม่ขึ้น", "ended before its window showed; the old program stays" },
        InstallCase { "final_start_never_shows", MORKALIN_CHECK_MODE "exec sleep 30\n", Setup::None,
            OldEnds::Never, "โปรแกรมใหม่เปิดไม่ขึ้น",
            "did not show its window within 3000 ms; the old program stays" },
        // Its window comes up, and two seconds later it is gone.
        InstallCase { "dies_after_its_first_frame",
            MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "sleep 2\nexit 3\n", Setup::None, OldEnds::Never,
            "โปรแกรมใหม่ปิดไปเองหลังเปิดขึ้นมา", "ms after its window showed; the old program stays" },
        InstallCase { "old_copy_ends_waiting_for_the_window", MORKALIN_CHECK_MODE "sleep 2\n", Setup::None,
            OldEnds::WhileWaitingForTheWindow, nullptr, "" },
        InstallCase { "old_copy_ends_while_the_new_one_runs",
            MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "sleep 2\n", Setup::None, OldEnds::WhileTheNewOneRuns,
            nullptr, "" },
        // A second user could rename in the staging folder's parent.
        InstallCase { "open_staging_parent", MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "exec sleep 30\n",
            Setup::OpenStagingParent, OldEnds::Never, "โฟลเดอร์ชั่วคราวไม่ปลอดภัย (ผู้ใช้อื่นแก้ไฟล์ในนั้นได้)",
            "others could swap the download" },
        InstallCase { "swapped_after_the_signature", MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "exec sleep 30\n",
            Setup::SwappedAfterCheck, OldEnds::Never, "ไฟล์อัปเดตถูกเปลี่ยนหลังตรวจลายเซ็น",
            "its bytes are not the ones verified" },
        InstallCase { "no_hard_links", MORKALIN_CHECK_MODE MORKALIN_WINDOW_UP "exec sleep 30\n",
            Setup::NoHardLinks, OldEnds::Never, nullptr, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// The client this build makes passes the check every update runs on its new
// program: it prints the version it is, as the feed and the signature name it.
TEST(UpdateCheckStaged, TheBuiltClientSaysItsVersion)
{
    const QString client = morkalin_binary_path("bin/morkalin-voice");
    ASSERT_TRUE(QFileInfo(client).isExecutable()) << client.toStdString();
    // Run as a download is: from a folder of this user alone.
    QTemporaryDir stage;
    QTemporaryDir folder(stage.filePath("morkalin-update-XXXXXX"));
    const QString staged = folder.filePath("MorkalinVoice-" MORKALIN_VERSION);
    ASSERT_TRUE(QFile::copy(client, staged));
    QObject context;
    std::optional<std::pair<QString, QString>> answer;
    // Another file as the own program: the version printed alone must match.
    net::update_check_staged(staged, net::update_file_hash(client), QStringLiteral("v" MORKALIN_VERSION),
        stage.filePath("absent"), 10000, &context, [&](const QString& error, const QString& detail) {
            answer = { error, detail };
        });
    ASSERT_TRUE(wait_until([&] { return answer.has_value(); }, 20000));
    EXPECT_EQ(answer->first, QString()) << answer->second.toStdString();
}

// What a hand-over leaves when its copies are gone is settled by the next
// start; what a running copy still holds stays.
TEST(UpdateLeftovers, TheNextStartSettlesWhatNoCopyHolds)
{
    QTemporaryDir root, program_folder;
    const QString stage = root.filePath("tmp");
    const QString marker = root.filePath("update-started");
    ASSERT_TRUE(QDir().mkpath(stage));
    const QString program = program_folder.filePath("morkalin-voice");
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(program, "old program");
    // An interrupted download (its 163 MB ".part"), and one a running copy holds.
    QTemporaryDir stale(stage + "/morkalin-update-XXXXXX"), held(stage + "/morkalin-update-XXXXXX");
    stale.setAutoRemove(false);
    write(stale.filePath("MorkalinVoice-0.8.0.part"), "partial");
    write(held.filePath("MorkalinVoice-0.8.0"), "running");
    const net::StageHold hold(held.path());
    ASSERT_TRUE(hold.held());
    // Another's folder of the same name pattern, and a file: neither is ours to remove.
    write(stage + "/morkalin-update-file", "x");
    // A copy into place cut off, and one still being written.
    write(program_folder.filePath(".morkalin-voice.update-AbCdEf"), "half");
    const QString writing = program_folder.filePath(".morkalin-voice.update-GhIjKl");
    write(writing, "being written");
    const int fd = ::open(QFile::encodeName(writing).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const auto unlock = qScopeGuard([fd] { ::close(fd); });
    // A marker whose old copy still runs belongs to its hand-over.
    const qint64 parent = ::getppid();
    write(marker, "0.8.0\n" + QByteArray::number(parent) + "\n");
    EXPECT_TRUE(net::update_settle_leftovers(program, marker, stage).isEmpty());
    EXPECT_TRUE(QFile::exists(marker));
    // Its copy gone, the marker goes, and an older updater's kept program
    // (its successor never showed) is put back.
    write(marker, "0.8.0\n999999999\n");
    write(program_folder.filePath(".morkalin-voice.previous"), "kept program");
    const QStringList settled = net::update_settle_leftovers(program, marker, stage);
    EXPECT_EQ(settled.size(), 4) << settled.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(stale.path()));
    EXPECT_TRUE(QFile::exists(held.filePath("MorkalinVoice-0.8.0")));
    EXPECT_TRUE(QFile::exists(stage + "/morkalin-update-file"));
    EXPECT_TRUE(QFile::exists(writing));
    EXPECT_EQ(QDir(program_folder.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({ ".morkalin-voice.update-GhIjKl", "morkalin-voice" }));
    QFile back(program);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "kept program");
    // Where others could have put a folder of that name, none is touched.
    QFile::setPermissions(stage, QFileDevice::Permissions(0x7777));
    const auto close = qScopeGuard(
        [&] { QFile::setPermissions(stage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    QTemporaryDir open_stale(stage + "/morkalin-update-XXXXXX");
    EXPECT_TRUE(net::update_settle_leftovers(program, marker, stage).isEmpty());
    EXPECT_TRUE(QFile::exists(open_stale.path()));
}

TEST(AppRelaunch, ProgramPathWithSpaces)
{
    QTemporaryDir dir;
    QString folder = dir.filePath("with space; $(x)");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString program = folder + "/morkalin voice";
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qint64 pid = 0;
    ASSERT_TRUE(net::app_relaunch(program, &pid));
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/ran"); }, 8000));
}

} // namespace
