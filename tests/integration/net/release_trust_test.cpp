// The updater of a build for release against the stand-in as scripts/run
// starts it. The stand-in signs its feed with its own key, which only the
// build of scripts/run and the tests trusts; this program's list of trusted
// keys is the one a build for release compiles (see CMakeLists.txt), so the
// stand-in's release is refused, and the egg's line says why.
#include "../standin/standin_process.h"

#include "bridge/appbridge.h"
#include "net/client.h"
#include "net/minisign.h"
#include "net/update.h"
#include "waits.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReleaseBuild, TrustsTheReleaseKeyAloneAndRefusesTheStandinsRelease)
{
    EXPECT_EQ(net::update_trusted_public_keys(), QStringList { net::update_builtin_public_key() });
    StandinProcess standin;
    QString error;
    ASSERT_TRUE(standin.start(&error)) << error.toStdString();
    // scripts/run names no feed: a client of the stand-in asks its own.
    qunsetenv("MORKALIN_FEED_URL");
    AppBridge bridge;
    QStringList log;
    QTemporaryDir stage;
    net::Updater::Hooks hooks;
    hooks.log_line = [&](const QString& line) { log << line; };
    hooks.quit = [] { ADD_FAILURE() << "a refused release ends nothing"; };
    hooks.stage_root = stage.path();
    net::ServiceClient client;
    net::Updater updater(client, bridge, hooks);
    updater.check_start(true, standin.base());
    ASSERT_TRUE(wait_until([&] { return updater.pending_update().has_value(); }))
        << bridge.update_status_text().toStdString();
    updater.start_download();
    ASSERT_TRUE(wait_until([&] { return !log.isEmpty(); }, 30000));
    // Beside the egg in Thai alone; the verifier's own words go to the log.
    const QString refusal = "ลายเซ็นไม่ถูกต้อง: " + net::kMinisignWrongKey;
    EXPECT_EQ(bridge.update_version_text(),
        QStringLiteral("อัปเดตไม่สำเร็จ: ลายเซ็นไม่ถูกต้อง: ลงนามด้วยกุญแจอื่น ไม่ใช่กุญแจของโปรแกรมนี้ · "
                       "กดไข่อีกครั้งเพื่อลองใหม่"));
    EXPECT_EQ(log, QStringList { "update failed: " + refusal });
    EXPECT_FLOAT_EQ(bridge.update_progress(), -1.0f);
    EXPECT_TRUE(QDir(stage.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // The same file holds under the stand-in's own key: the key alone refused it.
    const net::UpdateRelease offer = *updater.pending_update();
    const HttpResult file = standin.get(QUrl(offer.url).path());
    ASSERT_EQ(file.status, 200);
    const QString standin_key = QString::fromLatin1(standin.get("/_standin/release-key").body.toBase64());
    EXPECT_EQ(net::update_verify_release(file.body, offer.signature, { standin_key }, offer.version,
                  net::update_release_file_name(offer.version, offer.platform)),
        std::nullopt);
}

} // namespace
