// One X11 property of a native window as xprop prints it.
#pragma once

#include <QProcess>
#include <QString>
#include <QWindow>

inline QString xprop(WId id, const char* atom)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), { "-id", QString::number(id), QString::fromLatin1(atom) });
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
