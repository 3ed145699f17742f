// The skin editor's browser view: a WebEngineView laid over the main window's
// page area, in a layer of its own so that it outlives the page hosts. The
// page reaches the program only through window.ipc.postMessage, which a user
// script wires to a QWebChannel object.
#pragma once

#include "pelmora/skineditor.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

class QQuickWebEngineProfile;

namespace pelmora {

// Must run before the application object is made; `opengl`: whether the
// windows may draw through OpenGL.
void web_engine_prepare(bool opengl);

// The script the view runs at the start of every page: the web channel's
// client and the window.ipc.postMessage bridge over it.
QString ipc_user_script(const QString& origin, QString* error);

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
    std::unique_ptr<QQuickWebEngineProfile> m_profile;
};

} // namespace pelmora
