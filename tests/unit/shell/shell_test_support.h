// Test helpers of the shell tests: a private configuration folder per test,
// an in-memory secret store and a slow keyring at the keyring seams, and a
// service client and voice engine that do nothing.
#pragma once

#include "app/services.h"
#include "config/secretstore.h"
#include "platform/notify.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ConfigDirFixture
{
public:
    ConfigDirFixture() { qputenv("MORKALIN_CONFIG_DIR", m_dir.path().toUtf8()); }
    ~ConfigDirFixture() { qunsetenv("MORKALIN_CONFIG_DIR"); }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

private:
    QTemporaryDir m_dir;
};

class MemorySecretStore final : public SecretStore
{
public:
    std::optional<QString> store(const QString& token) override
    {
        m_token = token;
        return QStringLiteral("protected:memory");
    }
    std::optional<QString> fetch(const QString& marker) override
    {
        return marker == QLatin1String("protected:memory") ? m_token : std::nullopt;
    }
    void erase() override { m_token.reset(); }

    std::optional<QString> m_token;
};

// A desktop keyring that answers every job `delay_ms` late,
// or, with kHeld, only when release() is called; one that does not work
// refuses them.
class SlowKeyring final : public Keyring
{
public:
    static constexpr int kHeld = -1;
    explicit SlowKeyring(int delay_ms, bool works = true)
        : m_delay_ms(delay_ms)
        , m_works(works)
    {
    }
    void write(const QString&, const QString& token, std::function<void(bool)> done) override
    {
        answer_later([this, token, done] {
            if (m_works)
                m_token = token;
            done(m_works);
        });
    }
    void remove(const QString&, std::function<void(bool)> done) override
    {
        answer_later([this, done] {
            if (m_works)
                m_token.reset();
            done(m_works);
        });
    }
    void read(const QString&, std::function<void(KeyringAnswer)> done) override
    {
        answer_later([this, done] {
            ++m_reads_answered;
            // A read that fails tells nothing of the token resting there.
            if (failing_reads > 0) {
                --failing_reads;
                return done({ std::nullopt, false });
            }
            done({ m_token, true });
        });
    }
    std::optional<QString> stored() const { return m_token; }
    int reads_answered() const { return m_reads_answered; }
    // How many of the next reads fail.
    int failing_reads = 0;
    // Answers the held jobs, in the order they came.
    void release()
    {
        auto held = std::move(m_held);
        m_held.clear();
        for (auto& answer : held)
            answer();
    }

private:
    void answer_later(std::function<void()> answer)
    {
        if (m_delay_ms == kHeld)
            m_held.push_back(std::move(answer));
        else
            QTimer::singleShot(m_delay_ms, &m_context, std::move(answer));
    }

    int m_delay_ms;
    bool m_works;
    std::optional<QString> m_token;
    int m_reads_answered = 0;
    std::vector<std::function<void()>> m_held;
    QObject m_context;
};

// No service to talk to: a token is taken as given.
class QuietNet final : public NetServices
{
public:
    void configure(const QString&, const std::optional<QString>&) override { }
    void start_session() override { }
    void restart_session(AppState&) override { }
    void latency_probe(std::function<void(std::optional<qint64>)>) override { }
    void update_check_start(AppState&, bool) override { }
    void update_install_start(AppState&) override { }
    void zones_refresh(AppState&) override { }
    void check_signin_token(const QString&, std::function<void(bool)> verdict) override { verdict(true); }
};

// No sound devices: the microphone never opens.
class QuietVoice : public VoiceServices
{
public:
    bool engine_running() const override { return false; }
    void mark_running() override { }
    void engine_stop() override { }
    void mic_prepare(const QString&, std::function<void(QString)>) override { }
    void controls_apply(bool, bool, bool, float) override { }
    float input_level() const override { return 0; }
    quint64 frames_sent() const override { return 0; }
    quint64 frames_heard() const override { return 0; }
    quint64 frames_dropped() const override { return 0; }
    void announce_configure(float, bool) override { }
    void announce_cancel() override { }
    QString announce_preview(const QByteArray&) override { return {}; }
};

// Desktop notifications that go nowhere.
class QuietNotifier final : public DesktopNotifier
{
public:
    void show(const QString&, const QString&) override { }
};

// The shell alone: quiet devices and service, no feature modules.
inline ShellServices quiet_services()
{
    return { std::make_shared<QuietNet>(), std::make_shared<QuietVoice>(), {} };
}

// Invokes every callback of the bridge once with neutral arguments (empty
// text, 0, false), but those in `skip`; returns those that could not be invoked.
template <class Bridge> QStringList invoke_every_callback(Bridge& bridge, const QStringList& skip)
{
    QStringList failed;
    const QMetaObject* mo = bridge.metaObject();
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        const QString name = QString::fromLatin1(m.name());
        if (m.methodType() != QMetaMethod::Method || skip.contains(name))
            continue;
        QVariant a[2];
        QGenericArgument g[2];
        for (int p = 0; p < m.parameterCount() && p < 2; ++p) {
            a[p] = QVariant(m.parameterMetaType(p));
            g[p] = QGenericArgument(m.parameterMetaType(p).name(), a[p].constData());
        }
        if (!m.invoke(&bridge, Qt::DirectConnection, g[0], g[1]))
            failed << name;
    }
    return failed;
}

// Root passes every permission check: a read-only folder binds the test only
// once this thread gives up that power; it takes it back at the end.
class WithoutFileOverride
{
public:
    WithoutFileOverride()
    {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct reduced[2] = { m_saved[0], m_saved[1] };
        for (int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        syscall(SYS_capset, &m_header, reduced);
    }
    ~WithoutFileOverride() { syscall(SYS_capset, &m_header, m_saved); }

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_saved[2] {};
};
