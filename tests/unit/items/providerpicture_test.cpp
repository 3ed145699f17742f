// The items that draw pictures themselves ask the engine's image provider
// for the same id a QML Image would hand it: percent escapes in the id stay
// as they came, for the provider to read once.
#include "items/providerpicture.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {

class RecordingProvider : public QQuickImageProvider
{
public:
    RecordingProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString& id, QSize* size, const QSize&) override
    {
        ids << id;
        QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
        one.fill(Qt::white);
        if (size)
            *size = one.size();
        return one;
    }
    QStringList ids;
};

TEST(ProviderPicture, AsksForTheIdAnImageAsksFor)
{
    const char* const texts[] = { "plain", "%41 a/b", "💧 น้ำ", "100%", "a?b#c" };
    for (const char* text : texts) {
        QQmlEngine engine;
        auto* provider = new RecordingProvider;
        engine.addImageProvider(QStringLiteral("probe"), provider);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(text)));
        QQmlComponent image(&engine);
        image.setData(
            "import QtQuick\nImage { source: \"image://probe/14/ffffffff/1/\" + encodeURIComponent(\""
                + QByteArray(text) + "\") }",
            QUrl());
        std::unique_ptr<QObject> made(image.create());
        ASSERT_TRUE(made) << qPrintable(image.errorString());
        ASSERT_EQ(provider->ids.size(), 1) << text;
        QString error;
        EXPECT_FALSE(provider_picture(
            &engine, QUrl(QStringLiteral("image://probe/14/ffffffff/1/") + encoded), QSize(), &error)
                         .isNull())
            << qPrintable(error);
        ASSERT_EQ(provider->ids.size(), 2) << text;
        EXPECT_EQ(provider->ids[1].toStdString(), provider->ids[0].toStdString()) << text;
    }
}

} // namespace
