/*
 * Picks between OpenGL and the software scene graph in two stages. scene_graph_settled answers
 * from the forced value, the compatibility flag and the device nodes; scene_graph_choose asks for
 * the renderer's name only when that gives no answer. scene_graph_may_use_opengl runs the first
 * stage alone, while scene_graph_apply runs both and hands the result to Qt Quick.
 */
#include "window/scenegraph.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

GraphicsProbe graphics_probe_system()
{
    GraphicsProbe probe;
    probe.device_nodes = [] {
        // Device files count as system entries; directories are left out, so a /dev/dri holding
        // only subdirectories counts as empty.
        const QStringList dri
            = QDir(QStringLiteral("/dev/dri")).entryList(QDir::System | QDir::NoDotAndDotDot);
        const QStringList vendor
            = QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("nvidia*") }, QDir::System);
        return !dri.isEmpty() || !vendor.isEmpty();
    };
    probe.gl_renderer = [] {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        if (!context.create() || !context.makeCurrent(&surface))
            return QString();
        const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        // The string belongs to the context, so it is copied before the context is released.
        QString renderer = name ? QString::fromLatin1(name) : QString();
        context.doneCurrent();
        return renderer;
    };
    return probe;
}

bool gl_renderer_is_software(const QString& renderer)
{
    static const char* const rasterisers[]
        = { "llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "lavapipe" };
    if (renderer.trimmed().isEmpty())
        return true;
    // Part of the name is enough, upper or lower case alike: "llvmpipe (LLVM, 256 bits)" matches
    // the first entry.
    for (const char* name : rasterisers)
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<SceneGraphChoice> scene_graph_settled(
    bool compatibility, const QString& forced, const GraphicsProbe& probe)
{
    // The forced value comes first, so "opengl" wins even in compatibility mode. Neither forced
    // answer asks the probe, and device keeps its default of true.
    if (forced == QLatin1String("software"))
        return SceneGraphChoice { SceneGraph::Software, QStringLiteral("asked for by MORKALIN_SCENE_GRAPH") };
    if (forced == QLatin1String("opengl"))
        return SceneGraphChoice { SceneGraph::OpenGL, QStringLiteral("asked for by MORKALIN_SCENE_GRAPH") };
    if (compatibility)
        return SceneGraphChoice { SceneGraph::Software, QStringLiteral("compatibility mode"),
            probe.device_nodes() };
    if (!probe.device_nodes())
        return SceneGraphChoice { SceneGraph::Software, QStringLiteral("no graphics device"), false };
    return std::nullopt;
}

SceneGraphChoice scene_graph_choose(bool compatibility, const QString& forced, const GraphicsProbe& probe)
{
    if (std::optional<SceneGraphChoice> settled = scene_graph_settled(compatibility, forced, probe))
        return *settled;
    const QString renderer = probe.gl_renderer();
    // Tested apart because gl_renderer_is_software also takes an empty name for software, and the
    // reason would then end without a device name.
    if (renderer.isEmpty())
        return { SceneGraph::Software, QStringLiteral("no OpenGL context"), false };
    if (gl_renderer_is_software(renderer))
        return { SceneGraph::Software, QStringLiteral("the only OpenGL device is ") + renderer, false };
    return { SceneGraph::OpenGL, renderer };
}

bool scene_graph_may_use_opengl(bool compatibility)
{
    const std::optional<SceneGraphChoice> settled = scene_graph_settled(
        compatibility, qEnvironmentVariable("MORKALIN_SCENE_GRAPH"), graphics_probe_system());
    // No answer yet counts as yes: with a device node but llvmpipe as the renderer this returns
    // true, and scene_graph_apply still picks software.
    return !settled || settled->graph == SceneGraph::OpenGL;
}

SceneGraphChoice scene_graph_apply(bool compatibility)
{
    const SceneGraphChoice choice = scene_graph_choose(
        compatibility, qEnvironmentVariable("MORKALIN_SCENE_GRAPH"), graphics_probe_system());
    QQuickWindow::setGraphicsApi(
        choice.graph == SceneGraph::Software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    // Glyphs rasterised by the font engine on both: the software scene graph
    // knows no other way, and texts then look the same on either.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    return choice;
}
