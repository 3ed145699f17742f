// Opening addresses outside the program: only https, http to this machine and
// the game launcher's "steam://run/" addresses are handed to the desktop.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

bool url_allowed(const QUrl& url);
// What became of an address handed over: taken, refused before any opener
// saw it, nothing found to open it, or an opener that was found failed.
enum class OpenResult { Opened, Refused, NoOpener, Failed };
// Given once, on the UI thread, at once or later.
using OpenVerdict = std::function<void(OpenResult)>;
// What hands an allowed address over and gives its verdict; the program's is
// desktop_open_url, tests give their own.
using UrlOpener = std::function<void(const QUrl&, OpenVerdict done)>;
// The desktop's default handler (xdg-open, else the browser BROWSER names),
// started in a session of its own and without the ids of a run that started
// this program, so that neither the terminal's signals nor the run's
// clean-up reach it; returns at once. NoOpener when there is none (or the
// one named is not there), Failed when it ends with a failure within a
// second and a half; opened when it ends well, or still runs then (it has
// taken the address).
void desktop_open_url(const QUrl& url, OpenVerdict done);

// Why a browser showed nothing, for the player: none was found, or the one
// found failed.
QString browser_failure_text(OpenResult result);

// Hands `url` to `opener`; `done` gets the verdict unless `context` has gone
// by then (no opener: NoOpener).
void open_with(const UrlOpener& opener, const QUrl& url, QObject* context, OpenVerdict done);
// With MORKALIN_OFFSCREEN set only logs "home: would open <url>" (opened).
void open_url(const UrlOpener& opener, const QString& url, QObject* context, OpenVerdict done);
// Opens even in offscreen mode (sign-in); an address url_allowed refuses is
// Refused without reaching `opener`.
void open_url_now(const UrlOpener& opener, const QUrl& url, QObject* context, OpenVerdict done);
