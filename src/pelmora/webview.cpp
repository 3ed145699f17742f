#include "pelmora/webview.h"

#include "pelmora/webengine.h"

#include <QFile>
#include <QOpenGLContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>

// Qt's own, exported without a public header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace pelmora {

namespace {

// The module is carried in the program's resources, so the program stays one
// file that an update replaces whole; it is loaded from a file in memory.
struct LoadedModule
{
    const WebEngineModule* module = nullptr;
    QString error;
};

LoadedModule load_module()
{
    QFile file(QStringLiteral(":/morkalin/webengine/morkalin_webengine.so"));
    if (!file.open(QIODevice::ReadOnly))
        return { nullptr, QStringLiteral("the browser module is missing") };
    const QByteArray bytes = file.readAll();
    const int fd = memfd_create("morkalin-webengine", MFD_CLOEXEC);
    if (fd < 0)
        return { nullptr, QStringLiteral("no memory file for the browser module") };
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    void* handle = nullptr;
    if (written == bytes.size())
        handle = dlopen(
            QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    if (!handle)
        return { nullptr,
            QStringLiteral("the browser module does not load: %1").arg(QString::fromLocal8Bit(dlerror())) };
    using Entry = const WebEngineModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kWebEngineModuleEntry));
    if (!entry)
        return { nullptr, QStringLiteral("the browser module has no entry point") };
    return { entry(), {} };
}

// Loaded once, on first use, and kept for the rest of the run.
const LoadedModule& web_engine_module()
{
    static const LoadedModule loaded = load_module();
    return loaded;
}

} // namespace

void web_engine_prepare(bool opengl)
{
    if (opengl) {
        if (const WebEngineModule* module = web_engine_module().module)
            module->prepare_opengl();
        return;
    }
    // The engine's library hooks the application object's start (or its own
    // load, once the object exists) to make an OpenGL context shared with the
    // windows, unless one is set already. With windows drawn in software it
    // would only hold a rasteriser (its code generator's library and a dozen
    // threads) for nothing: the engine then composes in software and never
    // shares a context. The context set here is never created, so the hook
    // passes over it.
    static QOpenGLContext* unused = new QOpenGLContext;
    qt_gl_set_global_share_context(unused);
}

WebViewHost::WebViewHost(QQuickWindow* window, QString data_dir)
    : m_window(window)
    , m_data_dir(std::move(data_dir))
{
}

WebViewHost::~WebViewHost() = default;

std::unique_ptr<EditorView> WebViewHost::create(const ViewSetup& setup, ViewEvents& events, QString* error)
{
    if (!m_window) {
        *error = QStringLiteral("no main window");
        return nullptr;
    }
    if (!qmlEngine(m_window->contentItem()) && !qmlEngine(m_window)) {
        *error = QStringLiteral("the main window has no QML engine");
        return nullptr;
    }
    if (!m_views) {
        const LoadedModule& loaded = web_engine_module();
        if (!loaded.module) {
            *error = loaded.error;
            return nullptr;
        }
        m_views.reset(loaded.module->views_new(m_data_dir, site_origin));
    }
    return m_views->create(*m_window, setup, events, error);
}

} // namespace pelmora
