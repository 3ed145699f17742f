// The outcome of a voice engine or announcement operation: success, or the
// Thai error text that the caller shows.
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcVoice)

struct VoiceResult
{
    bool ok = true;
    QString error;

    static VoiceResult success() { return {}; }
    static VoiceResult failure(QString text) { return { false, std::move(text) }; }
};
