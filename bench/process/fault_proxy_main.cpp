// The tests' fault proxy as a process of its own, for the whole-process
// measurements: forwards a port of its own to the stand-in's and breaks the
// live connections it carries when told on standard input, one command a
// line: "hold <ms>", "oneway", "silent", "halfopen" or "cut". It prints its
// port first, then for each command how many connections it broke.
#include "fault_proxy.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--upstream"));
    const int upstream = at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : 0;
    if (upstream <= 0 || upstream > 65535) {
        std::fprintf(stderr, "usage: morkalin-fault-proxy --upstream <port>\n");
        return 2;
    }
    FaultProxy proxy { quint16(upstream) };
    if (!proxy.listening()) {
        std::fprintf(stderr, "morkalin-fault-proxy: cannot listen\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(proxy.base().section(u':', -1)));
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            app.quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        const QString command = words.value(0);
        int broken = -1;
        if (command == QLatin1String("hold"))
            broken = proxy.hold_live(words.value(1).toInt());
        else if (command == QLatin1String("oneway"))
            broken = proxy.break_live(FaultProxy::Fault::ServiceSideLost);
        else if (command == QLatin1String("silent"))
            broken = proxy.break_live(FaultProxy::Fault::Silent);
        else if (command == QLatin1String("halfopen"))
            broken = proxy.break_live(FaultProxy::Fault::HalfOpen);
        else if (command == QLatin1String("cut"))
            broken = proxy.break_live(FaultProxy::Fault::Cut);
        if (broken < 0)
            std::printf("unknown command: %s\n", line.c_str());
        else
            std::printf("%d\n", broken);
        std::fflush(stdout);
    });
    return app.exec();
}
