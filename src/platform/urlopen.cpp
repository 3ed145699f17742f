#include "platform/urlopen.h"

#include "config/log.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

#include <unistd.h>

namespace {

// How long an opener may take to fail: one that ends within it with a
// failure opened nothing; one that runs on (a browser started in the
// foreground) has taken the address.
constexpr int kOpenerVerdictMs = 1500;
// The shell's status for a command it could not find: the opener named is
// not there.
constexpr int kCommandNotFound = 127;

// The desktop's opener of an address: xdg-open where there is one, which
// follows the desktop's choice; else, for a web or launcher address, the
// browser the environment names (DEFAULT_BROWSER, BROWSER: the first of a
// list), as Qt's own desktop services pick it. Empty when nothing is there.
QStringList opener_for(const QUrl& url)
{
    const QString xdg_open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdg_open.isEmpty())
        return { xdg_open };
    if (url.isLocalFile())
        return {};
    for (const char* name : { "DEFAULT_BROWSER", "BROWSER" }) {
        const QStringList command
            = QProcess::splitCommand(qEnvironmentVariable(name).section(QLatin1Char(':'), 0, 0));
        if (!command.isEmpty())
            return command;
    }
    return {};
}

} // namespace

bool url_allowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("http")) {
        const QString host = url.host();
        return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
            || QHostAddress(host).isLoopback();
    }
    if (scheme == QLatin1String("steam"))
        return url.toString().startsWith(QLatin1String("steam://run/"));
    return false;
}

void desktop_open_url(const QUrl& url, OpenVerdict done)
{
    const QStringList command = opener_for(url);
    if (command.isEmpty()) {
        done(OpenResult::NoOpener);
        return;
    }
    auto* opener = new QProcess(QCoreApplication::instance());
    // What the player opens is theirs, not part of a run that started this
    // program: a run's clean-up ends what carries its ids (scripts/run).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "MORKALIN_RUN_ID", "MORKALIN_RUN_SESSION" })
        env.remove(QString::fromLatin1(name));
    opener->setProcessEnvironment(env);
    // The opener says why it failed in the program's own terminal.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    // The first of the three outcomes gives the verdict; nothing waits here.
    auto pending = std::make_shared<OpenVerdict>(std::move(done));
    const auto give = [pending](OpenResult result) {
        if (!*pending)
            return;
        const OpenVerdict verdict = std::exchange(*pending, OpenVerdict());
        verdict(result);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, give](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        give(OpenResult::NoOpener);
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener,
        [opener, pending, give, name = command.first()](int code, QProcess::ExitStatus status) {
            const bool opened = status == QProcess::NormalExit && code == 0;
            if (!opened && *pending)
                log_line(QStringLiteral("open: %1 ended with status %2").arg(name).arg(code));
            if (opened)
                give(OpenResult::Opened);
            else if (status == QProcess::NormalExit && code == kCommandNotFound)
                give(OpenResult::NoOpener);
            else
                give(OpenResult::Failed);
            opener->deleteLater();
        });
    QTimer::singleShot(kOpenerVerdictMs, opener, [give] { give(OpenResult::Opened); });
    // A session of its own: the terminal's Ctrl-C (to its foreground group)
    // and its hang-up (to its session) are the run's, not the browser's.
    opener->setChildProcessModifier([] { ::setsid(); });
    // Through a shell that waits for it: when this program ends first, only
    // the shell goes, and the opener (a browser) lives on.
    opener->start(QStringLiteral("/bin/sh"),
        QStringList { QStringLiteral("-c"), QStringLiteral("\"$@\" & wait $!"), QStringLiteral("sh") }
            + command + QStringList { QString::fromUtf8(url.toEncoded()) });
}

QString browser_failure_text(OpenResult result)
{
    return result == OpenResult::Failed ? QStringLiteral("เบราว์เซอร์เปิดไม่สำเร็จ")
                                        : QStringLiteral("ไม่พบเบราว์เซอร์บนเครื่องนี้");
}

void open_with(const UrlOpener& opener, const QUrl& url, QObject* context, OpenVerdict done)
{
    OpenVerdict guarded = [guard = QPointer<QObject>(context), done = std::move(done)](OpenResult result) {
        if (guard)
            done(result);
    };
    if (!opener) {
        guarded(OpenResult::NoOpener);
        return;
    }
    opener(url, std::move(guarded));
}

void open_url_now(const UrlOpener& opener, const QUrl& url, QObject* context, OpenVerdict done)
{
    if (!url_allowed(url)) {
        log_line(QStringLiteral("open: refused an address of scheme ") + url.scheme());
        done(OpenResult::Refused);
        return;
    }
    open_with(opener, url, context, std::move(done));
}

void open_url(const UrlOpener& opener, const QString& url, QObject* context, OpenVerdict done)
{
    if (qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")) {
        log_line(QStringLiteral("home: would open ") + url);
        done(OpenResult::Opened);
        return;
    }
    open_url_now(opener, QUrl(url, QUrl::StrictMode), context, std::move(done));
}
