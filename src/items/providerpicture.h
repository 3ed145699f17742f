// A picture taken straight from the engine's image provider, as an Image
// would ask for it ("image://<provider>/<id>" at `size`, or its own size when
// `size` is not valid): the items that draw pictures themselves load them
// this way, once, on the UI thread.
#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

// The picture, or a null image with `error` saying why.
inline QImage provider_picture(QQmlEngine* engine, const QUrl& source, QSize size, QString* error)
{
    auto* provider = engine && source.scheme() == QLatin1String("image")
        ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(source.host()))
        : nullptr;
    if (!provider) {
        *error = QStringLiteral("no image provider for ") + source.toString();
        return {};
    }
    QSize given;
    // The id as an Image hands it over: all after the host, still
    // percent-encoded where it was ("%25" and "%2F" stay as they are).
    QImage picture = provider->requestImage(
        source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1), &given, size);
    if (picture.isNull())
        *error = QStringLiteral("the image provider gave no picture for ") + source.toString();
    return picture;
}
