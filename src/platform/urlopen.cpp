#include "platform/urlopen.h"

#include "config/log.h"

#include <QDesktopServices>
#include <QHostAddress>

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
    return QDesktopServices::openUrl(url);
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
