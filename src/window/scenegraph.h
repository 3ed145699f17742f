// How the windows are drawn. On a real graphics device Qt Quick draws through
// OpenGL; where drawing happens on the CPU anyway (compatibility mode, or a
// machine whose only OpenGL device is a software rasteriser such as Mesa's
// llvmpipe) Qt Quick's software scene graph draws instead: it repaints only
// the region that changed, where OpenGL on a rasteriser redraws the whole
// window on every frame. The choice holds for every window of the process and
// is made once, after the application object and before the first window.
#pragma once

#include <QString>

#include <functional>
#include <optional>

enum class SceneGraph { Software, OpenGL };

// What the choice looks at, apart from the settings; the program passes the
// machine's own answers, the tests their own.
struct GraphicsProbe
{
    // Whether the system lists a graphics device node at all (a DRM render or
    // card node, or a vendor driver's node). Without one, OpenGL can only run
    // in software, and no OpenGL context is made to ask.
    std::function<bool()> device_nodes;
    // GL_RENDERER of a context made for asking; empty when none can be made.
    std::function<QString()> gl_renderer;
};

// The machine's answers.
GraphicsProbe graphics_probe_system();

// Whether a GL_RENDERER names a software rasteriser (llvmpipe, softpipe,
// swrast, the generic software renderers); an empty name counts as one.
bool gl_renderer_is_software(const QString& renderer);

struct SceneGraphChoice
{
    SceneGraph graph = SceneGraph::Software;
    QString why; // for the log
    // Whether the machine has a graphics device that OpenGL could draw on, as
    // far as the choice looked: without one, drawing with the card draws on
    // the CPU all the same.
    bool device = true;
};

// `forced` is MORKALIN_SCENE_GRAPH: "software" or "opengl" decide alone; any
// other value is passed over. Otherwise compatibility mode draws in software,
// and so does a machine without a real device; the probe is asked only when
// it can change the answer.
SceneGraphChoice scene_graph_choose(bool compatibility, const QString& forced, const GraphicsProbe& probe);

// The choice where it needs no OpenGL context to ask (the same answer
// scene_graph_choose gives then), none where only the probe can tell.
std::optional<SceneGraphChoice> scene_graph_settled(
    bool compatibility, const QString& forced, const GraphicsProbe& probe);

// Before the application object: whether the windows may draw through
// OpenGL. Where they cannot, nothing needs an OpenGL context shared with
// them, and none is made (on a software rasteriser one costs its code
// generator's library and a dozen threads for the life of the process).
bool scene_graph_may_use_opengl(bool compatibility);

// Makes the choice with the machine's probe and MORKALIN_SCENE_GRAPH, sets it
// (and the font engine's glyphs for texts, which both draw alike) for the
// windows to come and returns it.
SceneGraphChoice scene_graph_apply(bool compatibility);
