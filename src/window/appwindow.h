// Creating the main window: registers the built-in fonts once per process,
// sets up the QML engine with the AppBridge image provider and builds the
// AppWindow component. The window is not shown.
#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

class AppBridge;

// Registers the Kanit family from the program's own data. Safe to call more
// than once; returns false if the font database refused one of the fonts.
bool fonts_register_once();

// Makes an engine that finds the program's QML modules and serves the bridge's
// pictures. Overlay windows are created in the same engine.
void ui_engine_prepare(QQmlEngine& engine, AppBridge& bridge);

class AppWindowHost
{
public:
    // Returns null and sets *error when the window cannot be created.
    static std::unique_ptr<AppWindowHost> create(AppBridge& bridge, QString* error);
    ~AppWindowHost();

    QQuickWindow* window() const { return m_window.data(); }
    QQmlEngine& engine() { return *m_engine; }
    AppBridge& bridge() const { return m_bridge; }

    void show();
    void hide();

private:
    explicit AppWindowHost(AppBridge& bridge);

    AppBridge& m_bridge;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};
