// Opening addresses outside the program: only https, http to this machine and
// the game launcher's "steam://run/" addresses are handed to the desktop.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

bool url_allowed(const QUrl& url);
// What hands an allowed address over; the program's is desktop_open_url,
// tests give their own.
using UrlOpener = std::function<bool(const QUrl&)>;
// The desktop's default handler (xdg-open, else the browser BROWSER names),
// started without the ids of a run that started this program. False when
// there is none, or when it ended with a failure within a second and a half;
// one that runs on has taken the address.
bool desktop_open_url(const QUrl& url);

// With MORKALIN_OFFSCREEN set only logs "home: would open <url>". False when
// the address was refused or `opener` could not open it.
bool open_url(const UrlOpener& opener, const QString& url);
// Opens even in offscreen mode (sign-in); false when refused or failed.
bool open_url_now(const UrlOpener& opener, const QUrl& url, QString* error);
