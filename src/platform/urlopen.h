// Opening addresses outside the program: only https, http to this machine and
// the game launcher's "steam://run/" addresses are handed to the desktop.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

bool url_allowed(const QUrl& url);
// The desktop's default handler; replaceable for tests.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener& url_opener();

// With MORKALIN_OFFSCREEN set only logs "home: would open <url>". False when
// the address was refused or the desktop could not open it.
bool open_url(const QString& url);
// Opens even in offscreen mode (sign-in); false when refused or failed.
bool open_url_now(const QUrl& url, QString* error);
