// A program that ends at once when its X server goes, as the client does,
// holding what such an end must keep: a token whose keyring write has not
// answered (the keyring never does) and the mark of a start on the card not
// yet confirmed. Prints "armed" once both are in place.
#include "../../unit/shell/shell_test_support.h"

#include "config/secretstore.h"
#include "platform/quitsignals.h"
#include "platform/renderer.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const EndAtOnceOnDisplayLoss loss;
    DesktopSecretStore store(std::make_unique<SlowKeyring>(SlowKeyring::kHeld), 600000);
    store.store(QStringLiteral("tok-on-its-way"));
    choose_renderer(true);
    arm_gpu_start_guard(600000);
    std::printf("armed\n");
    std::fflush(stdout);
    return app.exec();
}
