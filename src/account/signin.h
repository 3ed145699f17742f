// Signing in with Steam on the service's web page: a loopback listener waits
// for the browser to come back to "/done?token=…&state=…", has the service
// accept the token, answers the browser with a small Thai page and hands the
// token over. Each attempt has a random one-time value that goes out in the
// sign-in address and must come back with the callback, so a page that sends
// the browser to the listener with a token of its own signs nobody in. One
// callback per attempt; the listener exists only while its attempt is
// pending, and a completed attempt closes it at once.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

// The most bytes of one request head that are read.
inline constexpr int kSigninRequestMax = 8192;

// The token of a request line "GET /done?token=… HTTP/1.1"; nothing for any
// other method or path, and for an empty token or one holding a control
// character.
std::optional<QString> signin_token_from_request_line(const QByteArray& line);
// The token of a whole request head: its line as above with a "state" pair
// equal to the attempt's one-time value, one Host header naming 127.0.0.1 and
// the listener's port, no Origin header, and fetch metadata (when the browser
// sends it) of a tab's own navigation, not of a picture or script a page asked for.
std::optional<QString> signin_token_from_request(const QByteArray& head, quint16 port, const QString& state);
// A fresh one-time value: 256 random bits, base64url without padding.
QString signin_new_state();
QByteArray signin_reply(bool signed_in);

// Asks the service whether a token signs somebody in; verdict runs on the UI
// thread, or not at all when the asker has gone.
using SigninTokenCheck
    = std::function<void(const QString& token, std::function<void(bool accepted)> verdict)>;

class SigninAttempt : public QObject
{
public:
    // Listens on 127.0.0.1 on a port of the system's choice.
    SigninAttempt(std::function<void(QString)> on_token, SigninTokenCheck check, int deadline_ms = 600000,
        int read_timeout_ms = 5000);
    ~SigninAttempt() override;
    // False with the error text when the port cannot be opened.
    bool listen(QString* error);
    quint16 port() const;
    // The one-time value the sign-in address carries.
    const QString& state() const { return m_state; }
    bool pending() const;

private:
    void on_connection(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& head);
    void finish();

    std::function<void(QString)> m_on_token;
    SigninTokenCheck m_check;
    QTcpServer* m_server;
    QString m_state;
    QTimer m_deadline;
    int m_read_timeout_ms;
    bool m_checking = false; // one token is with the service
    bool m_done = false;
};

QString signin_page_url(const QString& site_url, quint16 port, const QString& state);
