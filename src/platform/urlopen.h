// Opening addresses outside the program: only https, http to this machine and
// the game launcher's "steam://run/" addresses are handed to the desktop.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

bool url_allowed(const QUrl& url);
// Whether what opens an address took it; given once, on the UI thread, at
// once or later.
using OpenVerdict = std::function<void(bool opened)>;
// What hands an allowed address over and gives its verdict; the program's is
// desktop_open_url, tests give their own.
using UrlOpener = std::function<void(const QUrl&, OpenVerdict done)>;
// The desktop's default handler (xdg-open, else the browser BROWSER names),
// started without the ids of a run that started this program; returns at
// once. Not opened when there is none, or when it fails to start or ends with
// a failure within a second and a half; opened when it ends well, or still
// runs then (it has taken the address).
void desktop_open_url(const QUrl& url, OpenVerdict done);

// Hands `url` to `opener`; `done` gets the verdict unless `context` has gone
// by then (no opener: not opened).
void open_with(const UrlOpener& opener, const QUrl& url, QObject* context, OpenVerdict done);
// With MORKALIN_OFFSCREEN set only logs "home: would open <url>" (opened).
// Not opened when the address was refused or `opener` could not open it.
void open_url(const UrlOpener& opener, const QString& url, QObject* context, OpenVerdict done);
// Opens even in offscreen mode (sign-in); `done` gets the verdict and, when
// not opened, why.
void open_url_now(const UrlOpener& opener, const QUrl& url, QObject* context,
    std::function<void(bool opened, const QString& error)> done);
