// A desktop wallet for the keyring tests, on the session bus it is given:
// KWallet's interface (org.kde.KWallet) under the name it is told, holding
// passwords in memory. It takes its name at once and answers every call that
// came before --first-answer-ms at that moment (as a wallet starting up or
// asking for its password does), later ones at once; --never answers
// nothing, --error refuses the first open of the wallet. Each call is
// logged as "<ms since start> <member>" to --log (a written password after it).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

class Wallet final : public QDBusVirtualObject
{
public:
    Wallet(QDBusConnection bus, int first_answer_ms, bool never, bool error, QString preload, QString log)
        : m_bus(bus)
        , m_first_answer_ms(first_answer_ms)
        , m_never(never)
        , m_error(error)
        , m_preload(preload)
        , m_log(log)
    {
        m_since.start();
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // What is written is logged too: the tests' own tokens only.
        log(message.member() == QLatin1String("writePassword")
                ? message.member() + ' ' + message.arguments().value(3).toString()
                : message.member());
        if (m_never)
            return true;
        const qint64 wait = m_first_answer_ms - m_since.elapsed();
        if (wait <= 0) {
            m_bus.send(answer(message));
            return true;
        }
        QTimer::singleShot(int(wait), this, [this, message] { m_bus.send(answer(message)); });
        return true;
    }

private:
    void log(const QString& what)
    {
        QFile file(m_log);
        if (file.open(QIODevice::Append))
            file.write(QByteArray::number(m_since.elapsed()) + ' ' + what.toUtf8() + '\n');
    }

    // The key of an entry: its folder and name.
    static QString key(const QVariantList& a) { return a.value(1).toString() + '/' + a.value(2).toString(); }

    std::optional<QString> entry(const QVariantList& a) const
    {
        if (m_entries.contains(key(a)))
            return m_entries.value(key(a));
        if (!m_preload.isEmpty() && !m_removed)
            return m_preload;
        return std::nullopt;
    }

    QDBusMessage answer(const QDBusMessage& m)
    {
        const QString name = m.member();
        const QVariantList a = m.arguments();
        if (name == QLatin1String("networkWallet") || name == QLatin1String("localWallet"))
            return m.createReply(QStringLiteral("kdewallet"));
        if (name == QLatin1String("open") || name == QLatin1String("openPath")) {
            if (m_error && !std::exchange(m_open_failed, true))
                return m.createErrorReply(
                    QStringLiteral("org.kde.KWallet.Error.Busy"), QStringLiteral("the wallet did not open"));
            return m.createReply(7);
        }
        if (name == QLatin1String("isEnabled") || name == QLatin1String("isOpen")
            || name == QLatin1String("hasFolder") || name == QLatin1String("createFolder"))
            return m.createReply(true);
        if (name == QLatin1String("close"))
            return m.createReply(0);
        if (name == QLatin1String("hasEntry"))
            return m.createReply(entry(a).has_value());
        if (name == QLatin1String("entryType")) // 1: a password, 0: none
            return m.createReply(entry(a) ? 1 : 0);
        if (name == QLatin1String("readPassword"))
            return m.createReply(entry(a).value_or(QString()));
        if (name == QLatin1String("writePassword")) {
            m_entries.insert(key(a), a.value(3).toString());
            return m.createReply(0);
        }
        if (name == QLatin1String("removeEntry")) {
            m_entries.remove(key(a));
            m_removed = true;
            return m.createReply(0);
        }
        return m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), name);
    }

    QDBusConnection m_bus;
    qint64 m_first_answer_ms;
    bool m_never, m_error;
    QString m_preload, m_log;
    bool m_removed = false;
    bool m_open_failed = false;
    QMap<QString, QString> m_entries;
    QElapsedTimer m_since;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({ { "name", "The bus name.", "name", "org.kde.kwalletd5" },
        { "first-answer-ms", "When the first calls are answered.", "ms", "0" },
        { "never", "Answers nothing." }, { "error", "Refuses the first open." },
        { "preload", "The password of every entry not written.", "text" },
        { "log", "The file of the calls.", "file" } });
    parser.process(app);
    const QString name = parser.value("name");
    QDBusConnection bus = QDBusConnection::sessionBus();
    Wallet wallet(bus, parser.value("first-answer-ms").toInt(), parser.isSet("never"), parser.isSet("error"),
        parser.value("preload"), parser.value("log"));
    const QString path = QStringLiteral("/modules/") + name.section(QLatin1Char('.'), -1);
    if (!bus.registerVirtualObject(path, &wallet) || !bus.registerService(name)) {
        std::fprintf(stderr, "fake wallet: cannot serve %s\n", qPrintable(name));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
