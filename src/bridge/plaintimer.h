// A timer for the QML files on the program's own timers. Qt Quick's Timer
// runs on the animation clock, and every start of that clock asks every
// window of the program for a frame: a window over the game, or the main
// window, would redraw for nothing each time a marker starts to turn.
#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class PlainTimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE set_interval NOTIFY interval_changed)
    Q_PROPERTY(bool repeat READ repeat WRITE set_repeat NOTIFY repeat_changed)
    Q_PROPERTY(bool running READ running WRITE set_running NOTIFY running_changed)
public:
    explicit PlainTimer(QObject* parent = nullptr);

    int interval() const { return m_timer.interval(); }
    void set_interval(int ms);
    bool repeat() const { return !m_timer.isSingleShot(); }
    void set_repeat(bool on);
    bool running() const { return m_timer.isActive(); }
    void set_running(bool on);

    Q_INVOKABLE void start() { set_running(true); }
    Q_INVOKABLE void stop() { set_running(false); }
    Q_INVOKABLE void restart();

signals:
    void triggered();
    void interval_changed();
    void repeat_changed();
    void running_changed();

private:
    QTimer m_timer;
};
