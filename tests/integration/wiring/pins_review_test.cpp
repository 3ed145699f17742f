// The scripted shared-pins review in the running client against the mock
// service at its fixed address: the three check files, all checks true, and
// a snapshot after every step.
#include "wiring_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace wiringtest;

namespace {

class PinsReview : public Wiring
{
protected:
    void SetUp() override
    {
        qputenv("MORKALIN_PINS_REVIEW", out.path().toUtf8());
        qputenv("MORKALIN_OFFSCREEN", "");
        Wiring::SetUp();
    }
    void TearDown() override
    {
        app.reset();
        qunsetenv("MORKALIN_PINS_REVIEW");
        qunsetenv("MORKALIN_OFFSCREEN");
    }
    QStringList standin_args() const override { return { "--port", "8189" }; }
    QByteArray read(const char* name) const
    {
        QFile f(QDir(out.path()).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir out;
};

TEST_F(PinsReview, WritesItsThreeChecksAllTrueAgainstTheMock)
{
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(wait_for([&] { return QFile::exists(QDir(out.path()).filePath("shared-map-5.png")); }, 40000))
        << QDir(out.path()).entryList().join(' ').toStdString();

    EXPECT_EQ(read("ordering-check.json"),
        R"({"staleSnapshotsRejected":true,"wrongInstanceRejected":true,"wrongAccountRejected":true})");
    const QRegularExpression native(
        R"(^\{"saved":true,"coordinateRoundTrip":true,"sharedWith":(\d+),"visiblePins":([1-9]\d*)\}$)");
    const auto match = native.match(QString::fromLatin1(read("native-pin-check.json")));
    ASSERT_TRUE(match.hasMatch()) << read("native-pin-check.json").toStdString();
    // The friends the service says see the pins (the lost connection has since cleared the count).
    const QJsonObject pins
        = standin.get(QStringLiteral("/api/map/pins"), QString::fromLatin1(kDemoToken)).json();
    EXPECT_EQ(match.captured(1).toInt(), pins.value("sharedWith").toInt(-1));
    EXPECT_EQ(read("disconnect-check.json"), R"({"cachedPinsCleared":true})");
    for (int step = 0; step < 6; ++step)
        EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("shared-map-%1.png").arg(step))))
            << step;

    // The last step leaves the lost-connection hint and the resized window.
    EXPECT_EQ(bridge.map_hint_text(), QStringLiteral("ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่"));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
    EXPECT_EQ(window.size(), QSize(1100, 700));
    EXPECT_EQ(bridge.page(), QStringLiteral("map"));
}

} // namespace
