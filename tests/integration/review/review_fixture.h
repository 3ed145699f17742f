// The client's own state with the review switches of one mode set before it
// is built, its review folder, and what the run logged.
#pragma once

#include "../wiring/wiring_fixture.h"

#include "ui_review/review.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace reviewtest {

using Env = std::vector<std::pair<const char*, QByteArray>>;
using wiringtest::wait_for;

class Review : public wiringtest::Wiring
{
protected:
    void SetUp() override
    {
        for (const auto& [name, value] : env()) {
            qputenv(name, value);
            m_set.push_back(name);
        }
        before_state();
        window.resize(1000, 800);
        window.show();
        Wiring::SetUp();
    }
    void TearDown() override
    {
        app.reset();
        for (const char* name : m_set)
            qunsetenv(name);
    }
    bool with_ui_engine() const override { return true; }
    // The entry point hands the reviews to the start-up.
    void state_ready(AppState& s) override { ui_review::review_setup(s, scale()); }

    // The switches of the mode under test.
    virtual Env env() const = 0;
    // The modes' schedules, compressed.
    virtual double scale() const { return 0.25; }
    virtual void before_state() { }

    QByteArray folder() const { return out.path().toUtf8(); }
    QString out_path(const QString& name) const { return QDir(out.path()).filePath(name); }
    bool out_has(const QString& name) const { return QFile::exists(out_path(name)); }
    QByteArray out_read(const QString& name) const
    {
        QFile f(out_path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList out_files() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }
    // The lines of native.log holding `text`, without their time stamps.
    QStringList logged(const QString& text) const
    {
        QStringList found;
        for (const QString& line : QString::fromUtf8(dir.read("native.log")).split(QLatin1Char('\n')))
            if (line.contains(text))
                found << line.mid(20);
        return found;
    }
    bool failed() const { return app && app->review_failed; }

    QTemporaryDir out;

private:
    std::vector<const char*> m_set;
};

} // namespace reviewtest
