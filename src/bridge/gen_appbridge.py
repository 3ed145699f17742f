#!/usr/bin/env python3
"""Generates the AppBridge class and its per-module views from appbridge.members.

Usage: gen_appbridge.py <members file> <output dir>
Writes appbridge.h, appbridge.cpp and appbridge_views.h.
"""
import os
import shlex
import sys

CPP = {"string": "QString", "bool": "bool", "i32": "int", "f32": "float"}
ARG = {"string": "const QString&", "bool": "bool", "i32": "int", "f32": "float"}


def parse(path):
    props, calls = [], []
    for lineno, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        parts = shlex.split(line, posix=True)
        # shlex drops the quotes; remember whether the default was quoted.
        quoted = '"' in line
        if parts[0] == "prop":
            if len(parts) < 4:
                sys.exit(f"{path}:{lineno}: prop needs name, type and default")
            name, typ, default = parts[1], parts[2], parts[3]
            writers = parts[4].split(",") if len(parts) > 4 else []
            props.append(dict(name=name, type=typ, default=default, quoted=quoted,
                              writers=[w for w in writers if w]))
        elif parts[0] == "call":
            args = [] if parts[2] == "-" else parts[2].split(",")
            for a in args:
                if a not in ARG:
                    sys.exit(f"{path}:{lineno}: unknown argument type {a}")
            calls.append(dict(name=parts[1], args=args))
        else:
            sys.exit(f"{path}:{lineno}: unknown kind {parts[0]}")
    names = [p["name"] for p in props] + [c["name"] for c in calls]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"{path}: names used twice: {', '.join(sorted(dup))}")
    return props, calls


def cpp_string(text):
    return 'QStringLiteral(u"' + text.replace("\\", "\\\\").replace('"', '\\"') + '")'


def default_expr(p):
    t, d = p["type"], p["default"]
    if t == "string":
        return cpp_string(d if d != "-" else "")
    if t == "bool":
        return "true" if d == "true" else "false"
    if t == "i32":
        return str(int(d)) if d != "-" else "0"
    if t == "f32":
        return (repr(float(d)) + "f") if d != "-" else "0.0f"
    return None


def gen_header(props, calls):
    o = []
    w = o.append
    w("// Generated from appbridge.members by gen_appbridge.py. Do not edit.")
    w("#pragma once")
    w("")
    w("#include \"bridge/rowmodel.h\"")
    w("#include \"bridge/rows.h\"")
    w("")
    w("#include <QImage>")
    w("#include <QObject>")
    w("#include <QPointer>")
    w("#include <QString>")
    w("#include <QtQml/qqml.h>")
    w("#include <QtQml/qqmlregistration.h>")
    w("")
    w("#include <functional>")
    w("")
    w("class QQmlEngine;")
    w("class QJSEngine;")
    w("class BridgeImageProvider;")
    w("")
    w("// The one place where program code and the QML pages meet: every page reads")
    w("// these properties and invokes these callbacks; program code writes the")
    w("// properties and installs one handler per callback.")
    w("class AppBridge : public QObject")
    w("{")
    w("    Q_OBJECT")
    w("    QML_ANONYMOUS")
    for p in props:
        n, t = p["name"], p["type"]
        if n == "premium_shell":
            w(f"    Q_PROPERTY(bool premium_shell READ premium_shell NOTIFY premium_shell_changed)")
        elif t in CPP:
            w(f"    Q_PROPERTY({CPP[t]} {n} READ {n} WRITE set_{n} NOTIFY {n}_changed)")
        elif t == "image":
            w(f"    Q_PROPERTY(QString {n} READ {n} NOTIFY {n}_changed)")
        else:
            w(f"    Q_PROPERTY(RowModelBase* {n} READ {n}_base CONSTANT)")
    w("")
    w("public:")
    w("    explicit AppBridge(QObject* parent = nullptr);")
    w("    ~AppBridge() override;")
    w("")
    w("    // The instance that QML sees as the AppBridge singleton; the newest")
    w("    // live instance. Program code creates it before any QML engine.")
    w("    static AppBridge* instance();")
    w("    // Serves image://bridge/<property>/<revision> for the image properties.")
    w("    // Null once the engine that took the provider has gone.")
    w("    BridgeImageProvider* image_provider() const;")
    w("")
    for p in props:
        n, t = p["name"], p["type"]
        if n == "premium_shell":
            w("    bool premium_shell() const;")
        elif t in CPP:
            ct = CPP[t]
            w(f"    {ct} {n}() const {{ return m_{n}; }}")
            w(f"    void set_{n}({ARG[t]} value);")
        elif t == "image":
            w(f"    QString {n}() const;")
            w(f"    QImage {n}_picture() const {{ return m_{n}; }}")
            w(f"    void set_{n}(const QImage& picture);")
        else:
            row = t.split(":", 1)[1]
            w(f"    RowModel<{row}>* {n}() const {{ return m_{n}; }}")
            w(f"    RowModelBase* {n}_base() const {{ return m_{n}; }}")
            w(f"    void set_{n}(const QList<{row}>& rows) {{ m_{n}->set_rows(rows); }}")
    w("")
    for c in calls:
        sig = ", ".join(f"{ARG[a]} a{i}" for i, a in enumerate(c["args"]))
        types = ", ".join(CPP[a] for a in c["args"])
        w(f"    Q_INVOKABLE void {c['name']}({sig});")
        w(f"    void on_{c['name']}(std::function<void({types})> handler) {{ m_cb_{c['name']} = std::move(handler); }}")
    w("")
    w("signals:")
    for p in props:
        if p["type"] in CPP or p["type"] == "image":
            w(f"    void {p['name']}_changed();")
    w("")
    w("private:")
    w("    void update_premium_shell();")
    w("    QPointer<BridgeImageProvider> m_images;")
    w("    bool m_premium_shell = false;")
    for p in props:
        n, t = p["name"], p["type"]
        if n == "premium_shell":
            continue
        if t in CPP:
            w(f"    {CPP[t]} m_{n} = {default_expr(p)};")
        elif t == "image":
            w(f"    QImage m_{n};")
            w(f"    quint64 m_{n}_revision = 0;")
        else:
            row = t.split(":", 1)[1]
            w(f"    RowModel<{row}>* m_{n} = nullptr;")
    for c in calls:
        types = ", ".join(CPP[a] for a in c["args"])
        w(f"    std::function<void({types})> m_cb_{c['name']};")
    w("};")
    w("")
    w("// QML sees the program's instance as the AppBridge singleton. The factory")
    w("// sits on a separate type because QML would otherwise construct its own")
    w("// instance of a default-constructible class.")
    w("struct AppBridgeForeign")
    w("{")
    w("    Q_GADGET")
    w("    QML_FOREIGN(AppBridge)")
    w("    QML_NAMED_ELEMENT(AppBridge)")
    w("    QML_SINGLETON")
    w("public:")
    w("    static AppBridge* create(QQmlEngine* qml, QJSEngine* js);")
    w("};")
    w("")
    return "\n".join(o)


def gen_source(props, calls):
    o = []
    w = o.append
    w("// Generated from appbridge.members by gen_appbridge.py. Do not edit.")
    w("#include \"bridge/appbridge.h\"")
    w("#include \"bridge/imageprovider.h\"")
    w("")
    w("#include <QJSEngine>")
    w("#include <QPointer>")
    w("#include <QQmlEngine>")
    w("")
    w("namespace {")
    w("QPointer<AppBridge> g_instance;")
    w("")
    w("// Runs a handler with its slot emptied, so that a handler that replaces")
    w("// itself while running is caught instead of destroying the running closure.")
    w("template <class Fn, class... Args>")
    w("void invoke_handler(Fn& slot, Args&&... args)")
    w("{")
    w("    if (!slot)")
    w("        return;")
    w("    Fn running = std::move(slot);")
    w("    slot = nullptr;")
    w("    running(std::forward<Args>(args)...);")
    w("    if (slot)")
    w("        qFatal(\"Callback Handler set while called\");")
    w("    slot = std::move(running);")
    w("}")
    w("} // namespace")
    w("")
    w("AppBridge::AppBridge(QObject* parent) : QObject(parent), m_images(new BridgeImageProvider)")
    w("{")
    for p in props:
        n, t = p["name"], p["type"]
        if t.startswith("model:"):
            row = t.split(":", 1)[1]
            w(f"    m_{n} = new RowModel<{row}>(this);")
            if p["default"] != "-":
                w(f"    m_{n}->set_rows({{ {row}{{ {cpp_string(p['default'])} }} }});")
    w("    m_premium_shell = premium_shell();")
    w("    g_instance = this;")
    w("}")
    w("")
    w("AppBridge::~AppBridge()")
    w("{")
    w("    // The QML engine owns the provider once it has been handed over (and")
    w("    // may have deleted it already); otherwise it is ours.")
    w("    if (!m_images)")
    w("        return;")
    w("    if (!m_images->handed_over())")
    w("        delete m_images.data();")
    w("    else")
    w("        m_images->clear();")
    w("}")
    w("")
    w("BridgeImageProvider* AppBridge::image_provider() const { return m_images.data(); }")
    w("")
    w("AppBridge* AppBridge::instance() { return g_instance.data(); }")
    w("")
    w("AppBridge* AppBridgeForeign::create(QQmlEngine*, QJSEngine*)")
    w("{")
    w("    AppBridge* bridge = g_instance.data();")
    w("    if (!bridge)")
    w("        bridge = new AppBridge;")
    w("    QJSEngine::setObjectOwnership(bridge, QJSEngine::CppOwnership);")
    w("    return bridge;")
    w("}")
    w("")
    w("bool AppBridge::premium_shell() const")
    w("{")
    w("    return m_signed_in && m_pass_loaded && m_pass_tier == 3;")
    w("}")
    w("")
    w("void AppBridge::update_premium_shell()")
    w("{")
    w("    const bool now = premium_shell();")
    w("    if (now == m_premium_shell)")
    w("        return;")
    w("    m_premium_shell = now;")
    w("    emit premium_shell_changed();")
    w("}")
    w("")
    for p in props:
        n, t = p["name"], p["type"]
        if n == "premium_shell":
            continue
        if t in CPP:
            w(f"void AppBridge::set_{n}({ARG[t]} value)")
            w("{")
            w(f"    if (m_{n} == value)")
            w("        return;")
            w(f"    m_{n} = value;")
            w(f"    emit {n}_changed();")
            if n in ("signed_in", "pass_loaded", "pass_tier"):
                w("    update_premium_shell();")
            w("}")
            w("")
        elif t == "image":
            w(f"QString AppBridge::{n}() const")
            w("{")
            w(f"    if (m_{n}.isNull())")
            w("        return {};")
            w(f"    return QStringLiteral(\"image://bridge/{n}/%1\").arg(m_{n}_revision);")
            w("}")
            w("")
            w(f"void AppBridge::set_{n}(const QImage& picture)")
            w("{")
            w(f"    if (picture.cacheKey() == m_{n}.cacheKey() || (picture.isNull() && m_{n}.isNull()))")
            w("        return;")
            w(f"    m_{n} = picture;")
            w(f"    ++m_{n}_revision;")
            w("    if (m_images)")
            w(f"        m_images->store(QStringLiteral(\"{n}\"), picture);")
            w(f"    emit {n}_changed();")
            w("}")
            w("")
    for c in calls:
        sig = ", ".join(f"{ARG[a]} a{i}" for i, a in enumerate(c["args"]))
        args = "".join(f", a{i}" for i in range(len(c["args"])))
        w(f"void AppBridge::{c['name']}({sig}) {{ invoke_handler(m_cb_{c['name']}{args}); }}")
    w("")
    return "\n".join(o)


def gen_views(props):
    modules = []
    for p in props:
        for m in p["writers"]:
            if m not in ("derived",) and m not in modules:
                modules.append(m)
    o = []
    w = o.append
    w("// Generated from appbridge.members by gen_appbridge.py. Do not edit.")
    w("//")
    w("// One view per writing module: a module holds its view and so sees and")
    w("// writes only the AppBridge members it owns.")
    w("#pragma once")
    w("")
    w("#include \"bridge/appbridge.h\"")
    w("")
    for m in modules:
        cls = "AppBridge" + m.capitalize() + "View"
        w(f"class {cls}")
        w("{")
        w("public:")
        w(f"    explicit {cls}(AppBridge& bridge) : m_bridge(bridge) {{}}")
        w("    AppBridge& bridge() const { return m_bridge; }")
        for p in props:
            if m not in p["writers"] or p["name"] == "premium_shell":
                continue
            n, t = p["name"], p["type"]
            if t in CPP:
                w(f"    {CPP[t]} {n}() const {{ return m_bridge.{n}(); }}")
                w(f"    void set_{n}({ARG[t]} v) {{ m_bridge.set_{n}(v); }}")
            elif t == "image":
                w(f"    void set_{n}(const QImage& v) {{ m_bridge.set_{n}(v); }}")
            else:
                row = t.split(":", 1)[1]
                w(f"    RowModel<{row}>* {n}() const {{ return m_bridge.{n}(); }}")
                w(f"    void set_{n}(const QList<{row}>& rows) {{ m_bridge.set_{n}(rows); }}")
        w("")
        w("private:")
        w("    AppBridge& m_bridge;")
        w("};")
        w("")
    return "\n".join(o)


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    members, outdir = sys.argv[1], sys.argv[2]
    props, calls = parse(members)
    os.makedirs(os.path.join(outdir, "bridge"), exist_ok=True)
    write_if_changed(os.path.join(outdir, "bridge", "appbridge.h"), gen_header(props, calls))
    write_if_changed(os.path.join(outdir, "bridge", "appbridge.cpp"), gen_source(props, calls))
    write_if_changed(os.path.join(outdir, "bridge", "appbridge_views.h"), gen_views(props))


if __name__ == "__main__":
    main()
