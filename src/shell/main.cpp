// Morkalin Voice: the thin entry point. Start-up order and the program's
// state live in the shell module.
#include "bridge/appbridge.h"
#include "window/appwindow.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

int main(int argc, char** argv)
{
    // Overlays and global keys need X11; on Wayland desktops XWayland serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Morkalin Voice"));
    app.setOrganizationDomain(QStringLiteral("th.selvarmouth.voice"));
    app.setQuitOnLastWindowClosed(false);

    AppBridge bridge;
    bridge.set_app_version(QStringLiteral("v0.7.29 · native"));
    QString error;
    auto window = AppWindowHost::create(bridge, &error);
    if (!window) {
        std::fprintf(stderr, "morkalin-voice: cannot create the main window: %s\n", qPrintable(error));
        return 1;
    }
    bridge.on_window_hide([&] { window->hide(); });
    window->show();
    return app.exec();
}
