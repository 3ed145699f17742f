#include "platform/urlopen.h"

#include "config/log.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>

namespace {

// How long an opener may take to fail: one that ends within it with a
// failure opened nothing; one that runs on (a browser started in the
// foreground) has taken the address.
constexpr int kOpenerVerdictMs = 1500;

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

bool desktop_open_url(const QUrl& url)
{
    const QStringList command = opener_for(url);
    if (command.isEmpty())
        return false;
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
    // Through a shell that waits for it: when this program ends first, only
    // the shell goes, and the opener (a browser) lives on.
    opener->start(QStringLiteral("/bin/sh"),
        QStringList { QStringLiteral("-c"), QStringLiteral("\"$@\" & wait $!"), QStringLiteral("sh") }
            + command + QStringList { QString::fromUtf8(url.toEncoded()) });
    if (!opener->waitForStarted(kOpenerVerdictMs)) {
        delete opener;
        return false;
    }
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    if (!opener->waitForFinished(kOpenerVerdictMs))
        return true;
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    if (!opened)
        log_line(
            QStringLiteral("open: %1 ended with status %2").arg(command.first()).arg(opener->exitCode()));
    return opened;
}

bool open_url_now(const UrlOpener& opener, const QUrl& url, QString* error)
{
    if (!url_allowed(url)) {
        if (error)
            *error = QStringLiteral("ที่อยู่นี้เปิดไม่ได้");
        log_line(QStringLiteral("open: refused an address of scheme ") + url.scheme());
        return false;
    }
    if (!opener || !opener(url)) {
        if (error)
            *error = QStringLiteral("ไม่พบเบราว์เซอร์");
        return false;
    }
    return true;
}

bool open_url(const UrlOpener& opener, const QString& url)
{
    if (qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")) {
        log_line(QStringLiteral("home: would open ") + url);
        return true;
    }
    return open_url_now(opener, QUrl(url, QUrl::StrictMode), nullptr);
}
