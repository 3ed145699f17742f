// The configuration scripts/run gives a client of the stand-in, written by
// the same script: the tests run the client the way a newcomer does.
#pragma once

#include "test_paths.h"
#include <QProcess>
#include <QString>
#include <QStringList>

inline const QString kRunSettingsScript = morkalin_source_path("scripts/lib/run-settings");
inline const QString kRunClientScript = morkalin_source_path("scripts/lib/run-client");
inline const QString kSigninOpener = morkalin_source_path("scripts/lib/signin-opener");
inline const QString kSessionScript = morkalin_source_path("scripts/lib/session.sh");

// Writes dir/settings.json for the stand-in at site; given a player, that
// player is signed in. Says whether the script succeeded.
inline bool write_run_settings(const QString& dir, const QString& site, const QString& player = {})
{
    QStringList args { dir, site };
    if (!player.isEmpty())
        args << player;
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(kRunSettingsScript, args);
    return script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit
        && script.exitCode() == 0;
}
