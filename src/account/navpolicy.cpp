#include "account/navpolicy.h"

#include <QHostAddress>
#include <QUrl>

namespace pelmora {

namespace {

QString serialised_origin(const QUrl& url)
{
    QString o = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port() != -1)
        o += QLatin1Char(':') + QString::number(url.port());
    return o;
}

// "/skins", "/skins/…" — not "/skinsale".
bool path_under(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

bool loopback_host(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}

} // namespace

NavVerdict pelmora_nav_decide(const QString& origin, const QString& target, NavRequest how)
{
    // The view's own empty start page; a document of a data:, blob: or
    // javascript: address would run inside the view with its bridge and no
    // address bar, so none is ever loaded.
    if (target == QLatin1String("about:blank"))
        return NavVerdict::Allow;
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return NavVerdict::Refuse;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return NavVerdict::Refuse;
    if (serialised_origin(url) == origin) {
        // The service's pages over https; plain http only from this machine.
        if (scheme == QLatin1String("http") && !loopback_host(url.host()))
            return NavVerdict::Refuse;
        const QString path = url.path();
        if (path_under(path, QStringLiteral("/skins")))
            return NavVerdict::Allow;
        if (path_under(path, QStringLiteral("/auth")))
            return NavVerdict::RefuseSignIn;
        return NavVerdict::RefuseBlocked;
    }
    // A page's scripts and frames do not get to open the desktop's browser;
    // plain http only to this machine.
    if (!how.main_frame || !how.user_initiated)
        return NavVerdict::Refuse;
    if (scheme == QLatin1String("http") && !loopback_host(url.host()))
        return NavVerdict::Refuse;
    return NavVerdict::RefuseOpenOutside;
}

bool pelmora_nav_allowed(const QString& origin, const QString& target, NavRequest how, const NavEffects& fx)
{
    switch (pelmora_nav_decide(origin, target, how)) {
    case NavVerdict::Allow:
        return true;
    case NavVerdict::Refuse:
        return false;
    case NavVerdict::RefuseBlocked:
        if (fx.log)
            fx.log(QStringLiteral("pelmora: blocked ") + QUrl(target).path());
        return false;
    case NavVerdict::RefuseSignIn:
        if (fx.retry_sign_in)
            fx.retry_sign_in(QStringLiteral("the page went to a sign-in address"));
        return false;
    case NavVerdict::RefuseOpenOutside:
        if (fx.open_outside)
            fx.open_outside(target);
        return false;
    }
    return false;
}

} // namespace pelmora
