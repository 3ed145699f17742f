// A downloaded picture (PNG, JPEG or WebP by content): decoded under the size
// caps and scaled to fit the sides the client asks for; what comes out never
// passes them.
#include "fuzz_support.h"

#include "net/image.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzz::start_qt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    for (quint32 side : { 1024u, 64u }) {
        const auto picture = net::image_decode_scaled(bytes, side);
        if (picture
            && (picture->image.width() > int(side) || picture->image.height() > int(side)
                || picture->source_width > net::kPictureMaxSide))
            __builtin_trap();
    }
    return 0;
}
