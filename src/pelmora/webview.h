// The skin editor's browser view: a WebEngineView laid over the main window's
// page area, in a layer of its own so that it outlives the page hosts. The
// page reaches the program only through window.ipc.postMessage, which a user
// script wires to a QWebChannel object. The browser engine comes with the
// first view (webengine.h).
#pragma once

#include "pelmora/skineditor.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

namespace pelmora {

class WebEngineViews;

// Must run before the application object is made; `opengl`: whether the
// windows may draw through OpenGL (the engine is then loaded at once).
void web_engine_prepare(bool opengl);

// Makes the views of one main window. The browser data (cookies stay in
// memory) lives in `data_dir`, made on the first view.
class WebViewHost
{
public:
    WebViewHost(QQuickWindow* window, QString data_dir);
    ~WebViewHost();
    std::unique_ptr<EditorView> create(const ViewSetup& setup, ViewEvents& events, QString* error);

private:
    QPointer<QQuickWindow> m_window;
    QString m_data_dir;
    std::unique_ptr<WebEngineViews> m_views;
};

} // namespace pelmora
