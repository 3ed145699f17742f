// Test helpers of the shell tests: a private configuration folder per test
// and an in-memory secret store at the keyring seam.
#pragma once

#include "shell/secretstore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
