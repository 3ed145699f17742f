#!/usr/bin/env python3
"""Generates the AppBridge class and its per-module views from appbridge.members.

Usage: gen_appbridge.py <members file> <rows header> <output dir>
Writes appbridge.h, appbridge.cpp, appbridge_views.h and appbridge_models.h.
"""
import os
import re
import shlex
import sys

CPP = {"string": "QString", "bool": "bool", "i32": "int", "f32": "float"}
ARG = {"string": "const QString&", "bool": "bool", "i32": "int", "f32": "float"}


# Writers without a view: the QML pages write through the property itself, and
# a derived member is computed from others.
PAGE_WRITERS = ("ui", "derived")


def parse(path):
    props, calls, modules = [], [], []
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
            if len(parts) < 4:
                sys.exit(f"{path}:{lineno}: call needs name, argument types and owner")
            calls.append(dict(name=parts[1], args=args, owner=parts[3]))
        elif parts[0] == "module":
            if len(parts) < 2 or parts[1] in PAGE_WRITERS or parts[1] in modules:
                sys.exit(f"{path}:{lineno}: module needs a new name")
            modules.append(parts[1])
        else:
            sys.exit(f"{path}:{lineno}: unknown kind {parts[0]}")
    names = [p["name"] for p in props] + [c["name"] for c in calls]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"{path}: names used twice: {', '.join(sorted(dup))}")
    for p in props:
        unknown = [w for w in p["writers"] if w not in modules and w not in PAGE_WRITERS]
        if unknown or not p["writers"]:
            sys.exit(f"{path}: {p['name']}: writers must name declared modules, not {','.join(unknown) or 'none'}")
    idle = [m for m in modules if not any(m in p["writers"] for p in props)]
    if idle:
        sys.exit(f"{path}: modules that write nothing: {', '.join(idle)}")
    return props, calls, modules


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


def row_aliases(rows_header):
    """Other names of row types (`using MyTopUpRow = CoinLedgerRow;`), so that
    a type named twice is compiled once."""
    aliases = {}
    with open(rows_header, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*using\s+(\w+)\s*=\s*(\w+)\s*;", line)
            if m:
                aliases[m.group(1)] = m.group(2)
    return aliases


def row_types(props, aliases):
    """The row types of the model properties, each once, in member order."""
    seen = []
    for p in props:
        if p["type"].startswith("model:"):
            row = p["type"].split(":", 1)[1]
            row = aliases.get(row, row)
            if row not in seen:
                seen.append(row)
    return seen


def gen_header(props, calls, rows):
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
    w("#include <QStringList>")
    w("#include <QtQml/qqml.h>")
    w("#include <QtQml/qqmlregistration.h>")
    w("")
    w("#include <concepts>")
    w("#include <functional>")
    w("#include <memory>")
    w("")
    w("class QQmlEngine;")
    w("class QJSEngine;")
    w("class BridgeImageProvider;")
    w("class PictureStore;")
    w("")
    w("// The bridge's models are compiled once, in appbridge.cpp, and not again in")
    w("// every source that fills or reads one.")
    for row in rows:
        w(f"extern template class RowModel<{row}>;")
    w("")
    gen_handler_tables(w, calls)
    w("// The one place where program code and the QML pages meet: every page reads")
    w("// these properties and invokes these callbacks; program code writes the")
    w("// properties and installs one handler per callback.")
    w("class AppBridge : public QObject")
    w("{")
    w("    Q_OBJECT")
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
    w("    // The pictures of the image properties and of the named slots that rows")
    w("    // point at, served as image://bridge/<name>/<revision>.")
    w("    PictureStore& pictures() const { return *m_pictures; }")
    w("    // A provider of those pictures for one engine, which takes ownership of")
    w("    // it; it shares the store, so bridge and engine may go in either order.")
    w("    BridgeImageProvider* picture_provider_create() const;")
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
            # Declared only: their bodies instantiate RowModel<Row> and its
            # set_rows, which every file that includes this header would
            # otherwise compile again (seconds of compile time per file).
            w(f"    RowModelBase* {n}_base() const;")
            w(f"    void set_{n}(const QList<{row}>& rows);")
    w("")
    for c in calls:
        sig = ", ".join(f"{ARG[a]} a{i}" for i, a in enumerate(c["args"]))
        types = ", ".join(CPP[a] for a in c["args"])
        w(f"    Q_INVOKABLE void {c['name']}({sig});")
        w(f"    void on_{c['name']}(std::function<void({types})> handler);")
    w("")
    for owner in owners(calls):
        w(f"    void install({table_name(owner)} handlers);")
    w("    // Every callback's handler at once: the composition root's table.")
    w("    void install(AppBridgeHandlers handlers);")
    w("")
    w("    // Each callback has one handler, installed once: the names of those")
    w("    // without one, and of those whose handler was replaced by another.")
    w("    QStringList callbacks_without_handler() const;")
    w("    QStringList callbacks_installed_twice() const { return m_installed_twice; }")
    w("")
    w("signals:")
    for p in props:
        if p["type"] in CPP or p["type"] == "image":
            w(f"    void {p['name']}_changed();")
    w("")
    w("private:")
    w("    void update_premium_shell();")
    w("    std::shared_ptr<PictureStore> m_pictures;")
    w("    void note_install(const char* name, bool had, bool has)")
    w("    {")
    w("        if (had && has)")
    w("            m_installed_twice << QString::fromLatin1(name);")
    w("    }")
    w("    QStringList m_installed_twice;")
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
        w(f"    HandlerSlot<{types}> m_cb_{c['name']};")
    w("};")
    w("")
    w("// QML sees the program's instance as the AppBridge singleton. The factory")
    w("// sits on a separate type because QML would otherwise construct its own")
    w("// instance of a default-constructible class. AppBridge itself carries no")
    w("// QML macro: marked anonymous as well, it would be listed twice in the type")
    w("// information, and qmllint would see the wrapper without the properties.")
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


def owners(calls):
    return sorted({c["owner"] for c in calls})


def owned(calls, owner):
    return sorted((c for c in calls if c["owner"] == owner), key=lambda c: c["name"])


def table_name(owner):
    return "".join(part.capitalize() for part in owner.split("_")) + "Handlers"


def gen_handler_tables(w, calls):
    w("// Where the bridge keeps a callback's handler: shared with each call that")
    w("// runs it, so the handler lives until its last call has returned.")
    w("template <class... A> using HandlerSlot = std::shared_ptr<const std::function<void(A...)>>;")
    w("template <class... A> HandlerSlot<A...> handler_slot(std::function<void(A...)> handler)")
    w("{")
    w("    if (!handler)")
    w("        return nullptr;")
    w("    return std::make_shared<const std::function<void(A...)>>(std::move(handler));")
    w("}")
    w("")
    w("// The handler of one callback. It has no default: a handler table that")
    w("// leaves a callback out does not build, and a table names each callback")
    w("// once, so none can have two handlers.")
    w("template <class... A> struct BridgeHandler")
    w("{")
    w("    template <class F>")
    w("        requires std::invocable<F&, A...>")
    w("    BridgeHandler(F f)")
    w("        : fn(std::move(f))")
    w("    {")
    w("    }")
    w("    std::function<void(A...)> fn;")
    w("};")
    w("")
    w("// The callbacks of each owning module, by name: designated initialisers")
    w("// follow this order.")
    for owner in owners(calls):
        w(f"struct {table_name(owner)}")
        w("{")
        for c in owned(calls, owner):
            types = ", ".join(CPP[a] for a in c["args"])
            w(f"    BridgeHandler<{types}> {c['name']};")
        w("};")
        w("")
    w("struct AppBridgeHandlers")
    w("{")
    for owner in owners(calls):
        w(f"    {table_name(owner)} {owner};")
    w("};")
    w("")


def gen_source(props, calls, rows):
    o = []
    w = o.append
    w("// Generated from appbridge.members by gen_appbridge.py. Do not edit.")
    w("#include \"bridge/appbridge.h\"")
    w("#include \"pictures/imageprovider.h\"")
    w("")
    w("#include <QJSEngine>")
    w("#include <QPointer>")
    w("#include <QQmlEngine>")
    w("")
    for row in rows:
        w(f"template class RowModel<{row}>;")
    w("")
    w("namespace {")
    w("QPointer<AppBridge> g_instance;")
    w("")
    w("// Runs the handler the slot holds. The call holds the handler too, so a")
    w("// handler that invokes its own callback again runs again, and one that is")
    w("// replaced while it runs finishes first.")
    w("template <class... A, class... Args>")
    w("void invoke_handler(const HandlerSlot<A...>& slot, Args&&... args)")
    w("{")
    w("    if (const HandlerSlot<A...> running = slot)")
    w("        (*running)(std::forward<Args>(args)...);")
    w("}")
    w("} // namespace")
    w("")
    w("AppBridge::AppBridge(QObject* parent) : QObject(parent), m_pictures(std::make_shared<PictureStore>())")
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
    w("AppBridge::~AppBridge() = default;")
    w("")
    for owner in owners(calls):
        w(f"void AppBridge::install({table_name(owner)} h)")
        w("{")
        for c in owned(calls, owner):
            w(f"    on_{c['name']}(std::move(h.{c['name']}.fn));")
        w("}")
        w("")
    w("void AppBridge::install(AppBridgeHandlers h)")
    w("{")
    for owner in owners(calls):
        w(f"    install(std::move(h.{owner}));")
    w("}")
    w("")
    w("BridgeImageProvider* AppBridge::picture_provider_create() const")
    w("{")
    w("    return new BridgeImageProvider(m_pictures);")
    w("}")
    w("")
    w("AppBridge* AppBridge::instance() { return g_instance.data(); }")
    w("")
    w("QStringList AppBridge::callbacks_without_handler() const")
    w("{")
    w("    QStringList names;")
    for c in calls:
        w(f"    if (!m_cb_{c['name']})")
        w(f"        names << QStringLiteral(\"{c['name']}\");")
    w("    return names;")
    w("}")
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
            w(f"    m_pictures->store(QStringLiteral(\"{n}\"), picture);")
            w(f"    emit {n}_changed();")
            w("}")
            w("")
        else:
            row = t.split(":", 1)[1]
            w(f"RowModelBase* AppBridge::{n}_base() const {{ return m_{n}; }}")
            w(f"void AppBridge::set_{n}(const QList<{row}>& rows) {{ m_{n}->set_rows(rows); }}")
            w("")
    for c in calls:
        sig = ", ".join(f"{ARG[a]} a{i}" for i, a in enumerate(c["args"]))
        args = "".join(f", a{i}" for i in range(len(c["args"])))
        types = ", ".join(CPP[a] for a in c["args"])
        w(f"void AppBridge::{c['name']}({sig}) {{ invoke_handler(m_cb_{c['name']}{args}); }}")
        w(f"void AppBridge::on_{c['name']}(std::function<void({types})> handler)")
        w("{")
        w(f"    note_install(\"{c['name']}\", bool(m_cb_{c['name']}), bool(handler));")
        w(f"    m_cb_{c['name']} = handler_slot(std::move(handler));")
        w("}")
    w("")
    return "\n".join(o)


def view_name(module):
    return "AppBridge" + module.capitalize() + "View"


def gen_views(props, modules):
    o = []
    w = o.append
    w("// Generated from appbridge.members by gen_appbridge.py. Do not edit.")
    w("//")
    w("// One view per writing module: a module holds its view, reads every member")
    w("// through it and writes only the members of its own group; the bridge")
    w("// itself stays with the shell, which owns it and installs the handlers.")
    w("#pragma once")
    w("")
    w("#include \"bridge/appbridge.h\"")
    w("")
    w("// Every member for reading, and the shared picture store that the rows'")
    w("// picture names point into; no setter. Each view below adds its writes.")
    w("class AppBridgeReadView")
    w("{")
    w("public:")
    w("    explicit AppBridgeReadView(AppBridge& bridge) : m_bridge(bridge) {}")
    w("    PictureStore& pictures() const { return m_bridge.pictures(); }")
    for p in props:
        n, t = p["name"], p["type"]
        if n == "premium_shell" or t in CPP:
            ct = "bool" if n == "premium_shell" else CPP[t]
            w(f"    {ct} {n}() const {{ return m_bridge.{n}(); }}")
        elif t == "image":
            w(f"    QString {n}() const {{ return m_bridge.{n}(); }}")
            w(f"    QImage {n}_picture() const {{ return m_bridge.{n}_picture(); }}")
        else:
            row = t.split(":", 1)[1]
            w(f"    const RowModel<{row}>* {n}() const {{ return m_bridge.{n}(); }}")
    w("")
    w("protected:")
    w("    AppBridge& m_bridge;")
    w("};")
    w("")
    for m in modules:
        cls = view_name(m)
        w(f"class {cls} : public AppBridgeReadView")
        w("{")
        w("public:")
        w(f"    explicit {cls}(AppBridge& bridge) : AppBridgeReadView(bridge) {{}}")
        for p in props:
            if m not in p["writers"]:
                continue
            n, t = p["name"], p["type"]
            if t in CPP:
                w(f"    void set_{n}({ARG[t]} v) {{ m_bridge.set_{n}(v); }}")
            elif t == "image":
                w(f"    void set_{n}(const QImage& v) {{ m_bridge.set_{n}(v); }}")
            else:
                row = t.split(":", 1)[1]
                w(f"    RowModel<{row}>* {n}() const {{ return m_bridge.{n}(); }}")
                w(f"    void set_{n}(const QList<{row}>& rows) {{ m_bridge.set_{n}(rows); }}")
        w("};")
        w("")
    return "\n".join(o)


def gen_models(props):
    visits = "".join(f'    visit("{p["name"]}", bridge.{p["name"]}());\n'
                     for p in props if p["type"].startswith("model:"))
    return (
        "// Generated from appbridge.members by gen_appbridge.py. Do not edit.\n"
        "#pragma once\n\n"
        "#include \"bridge/appbridge.h\"\n\n"
        "// Calls visit(name, model) for every model property of the bridge, each with\n"
        "// its typed RowModel<Row>*, so that code can go over all models alike.\n"
        "template <class Visit> void for_each_model(AppBridge& bridge, Visit&& visit)\n"
        "{\n" + visits + "}\n")


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    members, rows_header, outdir = sys.argv[1], sys.argv[2], sys.argv[3]
    props, calls, modules = parse(members)
    rows = row_types(props, row_aliases(rows_header))
    os.makedirs(os.path.join(outdir, "bridge"), exist_ok=True)
    write_if_changed(os.path.join(outdir, "bridge", "appbridge.h"), gen_header(props, calls, rows))
    write_if_changed(os.path.join(outdir, "bridge", "appbridge.cpp"), gen_source(props, calls, rows))
    write_if_changed(os.path.join(outdir, "bridge", "appbridge_views.h"), gen_views(props, modules))
    write_if_changed(os.path.join(outdir, "bridge", "appbridge_models.h"), gen_models(props))


if __name__ == "__main__":
    main()
