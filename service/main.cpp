// morkalin-standin: the local stand-in of the community service.
//   --port N         port on 127.0.0.1 (default 8189; 0 = any free port)
//   --fixtures DIR   folder of the JSON fixtures (default: the source tree's service/fixtures)
//   --release-key F  secret key file that signs the release feed (default: the build's test key)
//   --release-program F   the file the feed offers as its Linux release (default: a short text)
//   --state-ms N     interval of the live "state" messages (default 1000)
//   --no-restart-warnings   the hello names no minutes to warn at before a restart
//   --gen-release-key F   writes a new test key pair (F and F.pub) and exits
// The first line on stdout is the port it listens on.
#include "release.h"
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#ifndef MORKALIN_STANDIN_FIXTURES
#define MORKALIN_STANDIN_FIXTURES ""
#endif
#ifndef MORKALIN_STANDIN_RELEASE_KEY
#define MORKALIN_STANDIN_RELEASE_KEY ""
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morkalin-standin"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({ "port", "Port on 127.0.0.1 (0 = any free port).", "port", "8189" });
    parser.addOption(
        { "fixtures", "Folder of the JSON fixtures.", "dir", QStringLiteral(MORKALIN_STANDIN_FIXTURES) });
    parser.addOption({ "release-key", "Secret key file that signs the release feed.", "file" });
    parser.addOption({ "release-program", "The file the feed offers as its Linux release.", "file" });
    parser.addOption({ "state-ms", "Interval of the live state messages.", "ms", "1000" });
    parser.addOption({ "no-restart-warnings", "The hello names no minutes to warn at before a restart." });
    parser.addOption({ "gen-release-key", "Write a new test key pair and exit.", "file" });
    parser.process(app);

    if (parser.isSet("gen-release-key")) {
        QString error;
        if (!standin::ReleaseSigner::generate_key_file(parser.value("gen-release-key"), &error)) {
            std::fprintf(stderr, "morkalin-standin: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }

    standin::Options options;
    bool ok = false;
    const int port = parser.value("port").toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "morkalin-standin: bad --port\n");
        return 2;
    }
    options.port = quint16(port);
    options.fixtures = parser.value("fixtures");
    options.stateMs = qBound(50, parser.value("state-ms").toInt(), 60000);
    options.releaseProgram = parser.value("release-program");
    options.restartWarnings = !parser.isSet("no-restart-warnings");
    if (parser.isSet("release-key"))
        options.releaseKey = parser.value("release-key");
    else if (QFileInfo::exists(QStringLiteral(MORKALIN_STANDIN_RELEASE_KEY)))
        options.releaseKey = QStringLiteral(MORKALIN_STANDIN_RELEASE_KEY);

    standin::Standin service(options);
    QString error;
    const quint16 chosen = service.start(&error);
    if (chosen == 0) {
        std::fprintf(stderr, "morkalin-standin: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%u\n", unsigned(chosen));
    std::fflush(stdout);
    qCInfo(lcStandin, "listening on http://127.0.0.1:%u (fixtures %s)", unsigned(chosen),
        qPrintable(options.fixtures));
    return app.exec();
}
