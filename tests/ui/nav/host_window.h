// A test window built from QML text, shared by the tests of one suite: made
// once (after the caller has prepared the engine) and dropped after the suite.
#pragma once

#include "quick_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <string>

struct SuiteWindow
{
    QQmlEngine* engine = nullptr;
    QQuickWindow* window = nullptr;

    // Shows the window and waits for its first frame; returns an error text.
    std::string open(const char* qml)
    {
        QQmlComponent component(engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/nav_test/Host.qml")));
        window = qobject_cast<QQuickWindow*>(component.create());
        if (!window)
            return component.errorString().toStdString();
        window->show();
        return quick_test::wait_for_frame(window) ? std::string() : "the window was not exposed";
    }
    void close()
    {
        delete window;
        window = nullptr;
        delete engine;
        engine = nullptr;
    }
};
