// Signing in with Steam on the service's web page: a loopback listener waits
// for the browser to come back to "/done?token=…", answers it with a small
// Thai page and hands the token over. One callback per attempt; the listener
// exists only while its attempt is pending.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

inline constexpr int kSigninRequestLineMax = 8192;

// The token of a request line "GET /done?token=… HTTP/1.1"; nothing for any
// other request, and for an empty token.
std::optional<QString> signin_token_from_request_line(const QByteArray& line);
QByteArray signin_reply(bool signed_in);

class SigninAttempt : public QObject
{
public:
    // Listens on 127.0.0.1 on a port of the system's choice.
    SigninAttempt(
        std::function<void(QString)> on_token, int deadline_ms = 600000, int read_timeout_ms = 5000);
    ~SigninAttempt() override;
    // False with the error text when the port cannot be opened.
    bool listen(QString* error);
    quint16 port() const;
    bool pending() const;

private:
    void on_connection(QTcpSocket* socket);
    void finish();

    std::function<void(QString)> m_on_token;
    QTcpServer* m_server;
    QTimer m_deadline;
    int m_read_timeout_ms;
    bool m_done = false;
};

QString signin_page_url(const QString& site_url, quint16 port);
