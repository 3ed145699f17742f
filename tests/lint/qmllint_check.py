#!/usr/bin/env python3
"""Runs qmllint over every QML file of the UI against the build's type information.

Usage: qmllint_check.py <qmllint> <ui dir> <import dir>...

Fails on every qmllint warning (an AppBridge member that does not exist, an
unknown property, a type mismatch, an unresolved name) except three that Qt
6.4's qmllint reports although QML handles them:
  - "Unqualified access" to an id of the same file from inside a Component (a
    delegate, a Loader's component, a layer effect): qmllint stops looking up ids
    at the Component's boundary, QML finds them in the Component's context;
  - "Unqualified access" to model or index in a delegate, which the view injects
    (qmllint marks these itself as "implicitly injected");
  - "Cannot assign binding of type QSizeF to QSize": Qt.size() is QML's only way
    to write a size and is typed QSizeF; QML converts it when it is assigned to
    a QSize property such as Image.sourceSize.
Every other unqualified name still fails, so a misspelt AppBridge or a member
used without "AppBridge." is caught. qmllint stops checking a binding at its
first warning, so what follows an accepted one in the same binding goes unchecked.

Also fails on a Qt Quick Timer: it runs on the animation clock, whose every
start asks every window for a frame; the UI's timers are PlainTimer.
"""
import json
import os
import re
import subprocess
import sys

INJECTED = "is implicitly injected into this delegate"
SIZE_TO_QSIZE = "Cannot assign binding of type QSizeF to QSize"
ID_RE = re.compile(r"^\s*id\s*:\s*([A-Za-z_]\w*)", re.M)
TIMER_RE = re.compile(r"^[ \t]*Timer[ \t]*\{", re.M)


def qml_files(ui_dir):
    found = []
    for base, _, names in os.walk(ui_dir):
        found += [os.path.join(base, n) for n in names if n.endswith(".qml")]
    return sorted(found)


def identifier(lines, w):
    # qmllint counts columns in UTF-16 units; the pages have Thai text and emoji.
    line = lines[w["line"] - 1].encode("utf-16-le")
    start = (w["column"] - 1) * 2
    return line[start:start + w["length"] * 2].decode("utf-16-le", "replace")


def accepted(w, lines, ids):
    if w["message"] == SIZE_TO_QSIZE:
        return "Qt.size() to a QSize"
    if w["message"] != "Unqualified access":
        return None
    if any(INJECTED in s.get("message", "") for s in w.get("suggestions", [])):
        return "delegate context"
    if identifier(lines, w) in ids:
        return "id inside a Component"
    return None


def main():
    qmllint, ui_dir, imports = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = qml_files(ui_dir)
    if not files:
        sys.exit(f"no QML files under {ui_dir}")
    # No --ignore-settings: with it Qt 6.4 drops the -I import paths as well.
    cmd = [qmllint, "--bare", "--json", "-"]
    for d in imports:
        cmd += ["-I", os.path.abspath(d)]
    run = subprocess.run(cmd + files, capture_output=True, text=True)
    try:
        report = json.loads(run.stdout)
    except ValueError:
        sys.exit(f"qmllint gave no report (exit {run.returncode}):\n{run.stderr}")
    faults, kept = [], {}
    for f in report["files"]:
        text = open(f["filename"], encoding="utf-8").read()
        lines, ids = text.split("\n"), set(ID_RE.findall(text))
        for m in TIMER_RE.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            faults.append(f"{os.path.relpath(f['filename'], ui_dir)}:{line}: a Timer (use PlainTimer)")
        for w in f["warnings"]:
            if w["type"] == "info":
                continue
            why = accepted(w, lines, ids)
            if why:
                kept[why] = kept.get(why, 0) + 1
                continue
            where = f"{os.path.relpath(f['filename'], ui_dir)}:{w.get('line', 0)}:{w.get('column', 0)}"
            hint = "".join(f" ({s['message']})" for s in w.get("suggestions", []) if s.get("message"))
            faults.append(f"{where}: {w['message']}{hint}")
        if not f["success"] and not f["warnings"]:
            faults.append(f"{os.path.relpath(f['filename'], ui_dir)}: not checked")
    for line in faults:
        print(line)
    accepted_text = ", ".join(f"{n} {why}" for why, n in sorted(kept.items())) or "none"
    print(f"{len(files)} QML files, {len(faults)} faults; accepted: {accepted_text}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
