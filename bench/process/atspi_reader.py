#!/usr/bin/python3
"""Reads a client's window through the accessibility tree, as a screen reader
does, every --every seconds until it is ended: on the accessibility bus
(found through the session bus, where at-spi-bus-launcher serves it), the
application of the process --pid, every object below its root, with its
name, role and state. It also registers for the object and window events, as
a screen reader does, so that the toolkit's bridge sends them.

Runs with the system's Python (its D-Bus binding): /usr/bin/python3.
Prints one line a minute: reads made, objects in the last read.
"""
import argparse
import os
import sys
import time

import dbus

ACC = "org.a11y.atspi.Accessible"
ROOT = "/org/a11y/atspi/accessible/root"


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


def app_name(bus, pid):
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for name in daemon.ListNames(dbus_interface="org.freedesktop.DBus"):
        if not name.startswith(":"):
            continue
        try:
            if daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus") == pid:
                bus.get_object(name, ROOT).GetChildren(dbus_interface=ACC, timeout=5)
                return name
        except dbus.DBusException:
            continue
    return None


def read_tree(bus, name, path, limit=20000):
    """Every object below PATH; returns how many were read."""
    seen, todo = 0, [path]
    while todo and seen < limit:
        p = todo.pop()
        try:
            obj = bus.get_object(name, p, introspect=False)
            props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
            props.Get(ACC, "Name", timeout=5)
            props.Get(ACC, "Description", timeout=5)
            obj.GetRole(dbus_interface=ACC, timeout=5)
            obj.GetState(dbus_interface=ACC, timeout=5)
            children = obj.GetChildren(dbus_interface=ACC, timeout=5)
        except dbus.DBusException:
            continue
        seen += 1
        todo.extend(str(c[1]) for c in children if str(c[0]) == name)
    return seen


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pid", type=int, required=True)
    ap.add_argument("--every", type=float, default=0.5)
    args = ap.parse_args()
    bus = a11y_bus()
    try:
        registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
        for event in ("object:", "window:", "focus:"):
            registry.RegisterEvent(event, dbus.Array([], signature="s"), "", dbus_interface="org.a11y.atspi.Registry")
    except (dbus.DBusException, TypeError) as e:
        print(f"atspi reader: no registry ({e}); reading without events", flush=True)
    name, deadline = None, time.monotonic() + 120
    while name is None:
        name = app_name(bus, args.pid)
        if name is None:
            if time.monotonic() > deadline:
                print("atspi reader: the client did not come on the accessibility bus", flush=True)
                return 1
            time.sleep(0.5)
    reads, next_print, count = 0, time.monotonic() + 60, 0
    while os.path.exists(f"/proc/{args.pid}"):
        t = time.monotonic()
        count = read_tree(bus, name, ROOT)
        reads += 1
        if t >= next_print:
            print(f"atspi reader: {reads} reads, {count} objects in the last", flush=True)
            next_print += 60
        time.sleep(max(0.0, args.every - (time.monotonic() - t)))


if __name__ == "__main__":
    sys.exit(main())
