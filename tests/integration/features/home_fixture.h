// The home page's fixture: the client's root signed in, its live session
// fed the states a case sends, and the desktop that opens addresses.
#pragma once

#include "feature_fixture.h"

#include "home/home.h"

class HomeTest : public FeatureRoot
{
protected:
    void SetUp() override
    {
        open_address = [this](const QUrl& u, OpenVerdict done) {
            urls << u.toString();
            if (answer_later)
                held = std::move(done);
            else
                done(launcher ? OpenResult::Opened : OpenResult::Failed);
        };
        FeatureRoot::SetUp();
    }
    features::Home& home() { return community().home; }
    QStringList species_texts() const
    {
        QStringList got;
        for (const SpeciesRow& r : bridge.home_species_rows()->rows())
            got.append(r.count_text + '|' + r.name);
        return got;
    }
    // Sends a state with these members (JSON text) over the live session and
    // waits until the client holds it.
    void push_state(const QString& members)
    {
        const int mark = ++m_marks;
        QString raw = QStringLiteral(R"({"type": "state", "mark": )") + QString::number(mark);
        if (!members.isEmpty())
            raw += QStringLiteral(", ") + members;
        raw += QLatin1Char('}');
        ASSERT_EQ(standin.post_json("/_standin/ws/send", { { "raw", raw } }).status, 200);
        ASSERT_TRUE(wiringtest::wait_for([&] {
            return app->session.last_state
                && net::json_as_int64(net::json_member(*app->session.last_state, "mark")) == mark;
        }));
    }
    void push_self(const char* self) { push_state(QStringLiteral(R"("self": )") + QString::fromUtf8(self)); }
    // The home page's texts as its page loader and clock tick refresh them.
    void open_home() { bridge.navigate(QStringLiteral("home")); }

    QStringList urls; // the addresses handed to the desktop
    bool launcher = true; // whether the desktop opens them
    bool answer_later = false; // the desktop's verdict is then held here
    OpenVerdict held;

private:
    int m_marks = 0;
};
