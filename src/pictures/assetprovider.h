// The program's own pictures (image://asset/<folder>/<file>.png, .jpg or
// .svg), decoded or drawn once per size and kept: pages are built again on every visit, and
// decoding a large picture again each time cost more than the rest of the
// page.
#pragma once

#include "pictures/cachedimageprovider.h"

class AssetImageProvider : public CachedImageProvider
{
public:
    // Pictures are read from under `root` (the program's resources).
    explicit AssetImageProvider(QString root = QStringLiteral(":/assets/"));

    // Whether an id names a picture in a folder: lower-case names of letters,
    // digits and dashes, one folder deep, ending in .png, .jpg or .svg.
    static bool plain_id(QStringView id);

protected:
    // The decoded picture, scaled to fit the asked size with its aspect kept
    // (a photo never up); null for an id that is not plain or cannot be read.
    QImage make(const QString& id, const QSize& requested) override;

private:
    const QString m_root;
};
