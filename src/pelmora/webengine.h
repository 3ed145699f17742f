// The browser engine's side of the skin editor view. It is built as a module
// of its own, carried inside the program and loaded with the first view
// (webview.h): the engine's libraries are a fifth of the program's memory,
// and most runs never open the editor.
#pragma once

#include "pelmora/skineditor.h"

#include <QQuickWindow>

#include <memory>

namespace pelmora {

// The views of one main window; the browser data lives in the folder given
// to WebEngineModule::views_new.
class WebEngineViews
{
public:
    virtual ~WebEngineViews() = default;
    virtual std::unique_ptr<EditorView> create(
        QQuickWindow& window, const ViewSetup& setup, ViewEvents& events, QString* error)
        = 0;
};

struct WebEngineModule
{
    // Before the application object, when the windows may draw through OpenGL.
    void (*prepare_opengl)();
    // `origin_of`: the program's site_origin, which the module has no copy of.
    WebEngineViews* (*views_new)(const QString& data_dir, QString (*origin_of)(const QString&));
};

} // namespace pelmora

// The module's one entry point.
extern "C" const pelmora::WebEngineModule* morkalin_webengine_module();
inline constexpr char kWebEngineModuleEntry[] = "morkalin_webengine_module";
