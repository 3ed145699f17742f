// The start-up's side of the token, as the client does it, through the real
// QtKeychain and whatever wallet the session bus has: settings.json names
// the keyring, the start waits up to 3 s for its read, the settings are saved
// once it went on, and a token that comes later signs in. With --press-ms
// the player presses sign-in then; with --sign-in-ms the player signs in
// then, or right after a later start (a new token is saved). Prints "<ms> <what>" lines; ends after
// --run-ms with what the token's private file holds, and one more save.
#include "config/log.h"
#include "config/secretstore.h"
#include "config/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        { { "run-ms", "How long it runs.", "ms", "5000" }, { "press-ms", "When sign-in is pressed.", "ms" },
            { "sign-in-ms", "When the player signs in.", "ms" } });
    parser.process(app);
    QElapsedTimer since;
    since.start();
    auto say = [&](const QString& what) {
        std::printf("%lld %s\n", since.elapsed(), qPrintable(what));
        std::fflush(stdout);
    };
    // What settings.json names as the token's place after a save.
    auto saved = [&](const Settings& s, SecretStore& store) {
        save_settings(s, store);
        QFile file(config_path(QStringLiteral("settings.json")));
        const QJsonValue token = file.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("token"))
            : QJsonValue(QJsonValue::Undefined);
        say(QStringLiteral("saved ") + (token.isString() ? token.toString() : QStringLiteral("no marker")));
    };
    std::optional<Settings> settings;
    DesktopSecretStore store(3000);
    store.late_token = [&](const QString& token) {
        say(QStringLiteral("late token ") + token);
        if (settings && !settings->token)
            settings->token = token;
    };
    // The player signs in once the window is there: at --sign-in-ms, or
    // right after a start that comes later.
    bool sign_in_due = false;
    auto sign_in = [&] {
        settings->token = QStringLiteral("tok-signed-in");
        say(QStringLiteral("signed in"));
        saved(*settings, store);
    };
    store.read_ahead(QStringLiteral("protected:keyring"), [&] {
        settings = load_settings(store);
        say(settings->token ? QStringLiteral("start token ") + *settings->token
                            : QStringLiteral("start no token"));
        saved(*settings, store);
        if (sign_in_due)
            sign_in();
    });
    if (parser.isSet("press-ms"))
        QTimer::singleShot(parser.value("press-ms").toInt(), [&] {
            say(QStringLiteral("press"));
            store.read_again();
        });
    if (parser.isSet("sign-in-ms"))
        QTimer::singleShot(parser.value("sign-in-ms").toInt(), [&] {
            if (settings)
                sign_in();
            else
                sign_in_due = true;
        });
    QTimer::singleShot(parser.value("run-ms").toInt(), [&] {
        QFile file(DesktopSecretStore::file_path());
        say(QStringLiteral("token file ")
            + (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("none")));
        if (settings)
            saved(*settings, store);
        app.quit();
    });
    return app.exec();
}
