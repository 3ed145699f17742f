/*
 * Turns key names from the settings into X key symbols and reports global key presses as hotkey
 * events. Two threads, with an X connection each, do the watching: one follows raw key events for
 * push-to-talk, map and overlay, the other samples the keyboard for the app key. Both read the
 * shared names from hotkey_set() afresh as they go, so a changed setting needs no restart. The
 * events reach the sink on the thread that saw them.
 */
#include "shell/hotkeys.h"

#include "bridge/uiglobals.h"
#include "shell/log.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <poll.h>

namespace {
// Letters map to their unshifted symbols, because hook_loop looks up level 0 of a key. Entries
// with code 0 are filler that the lookup skips.
const std::array<std::pair<const char*, HotkeyCode>, 17> kKeys { {
    { "T", XK_t },
    { "V", XK_v },
    { "B", XK_b },
    { "M", XK_m },
    { "N", XK_n },
    { "Tab", XK_Tab },
    { "Alt", XK_Alt_L },
    { "CapsLock", XK_Caps_Lock },
    { "Backquote", XK_grave },
    { "F3", XK_F3 },
    { "F4", XK_F4 },
    { "F5", XK_F5 },
    { "F6", XK_F6 },
    { "F7", XK_F7 },
    { "F8", XK_F8 },
    { "", 0 },
    { "", 0 },
} };
} // namespace

std::optional<HotkeyCode> hotkey_code_from_name(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The match is exact and case-sensitive: "Tab" finds XK_Tab, "tab" finds nothing.
    for (const auto& [n, code] : kKeys)
        if (code && name == QLatin1String(n))
            return code;
    return std::nullopt;
}

// The lists the key rows of the settings page show.
const QStringList& ptt_key_choices()
{
    static const QStringList l = KeyChoices::ptt_keys();
    return l;
}
const QStringList& overlay_key_choices()
{
    static const QStringList l = KeyChoices::overlay_keys();
    return l;
}
const QStringList& app_key_choices()
{
    static const QStringList l = KeyChoices::app_keys();
    return l;
}
const QStringList& map_key_choices()
{
    static const QStringList l = KeyChoices::map_keys();
    return l;
}

int key_choice_index(const QStringList& choices, const QString& name)
{
    // indexOf gives -1 for an unknown name, which becomes 0, the first choice.
    return std::max(0, int(choices.indexOf(name)));
}

QString key_choice_name(const QStringList& choices, int index)
{
    return choices.value(index < 0 || index >= choices.size() ? 0 : index);
}

QString hotkey_duplicates_text(
    const QString& ptt, const QString& overlay, const QString& app, const QString& map)
{
    // Each name is compared with the ones before it, so a clash is reported from its later key.
    // With ptt V, overlay V, app F3 and map V, both overlay and map add V, and the list still
    // holds it once.
    QStringList repeated;
    auto add = [&](const QString& n) {
        if (!repeated.contains(n))
            repeated << n;
    };
    if (overlay == ptt)
        add(overlay);
    if (app == ptt || app == overlay)
        add(app);
    if (map == ptt || map == overlay || map == app)
        add(map);
    if (repeated.isEmpty())
        return {};
    return QStringLiteral("⚠️ ปุ่ม ") + repeated.join(QStringLiteral(", "))
        + QStringLiteral(" ถูกใช้ซ้ำ เลือกปุ่มอื่น");
}

HotkeyNames HotkeySet::get() const
{
    // The copy is made under the lock, so the listener threads never see a half-written set of
    // names.
    std::lock_guard lock(m_mutex);
    return m_names;
}

void HotkeySet::set(const HotkeyNames& names)
{
    std::lock_guard lock(m_mutex);
    m_names = names;
}

HotkeySet& hotkey_set()
{
    static HotkeySet set;
    return set;
}

std::vector<HotkeyEvent> HookKeyState::follow_names(const HotkeyNames& names)
{
    std::vector<HotkeyEvent> out;
    const auto ptt = hotkey_code_from_name(names.ptt);
    const auto map = hotkey_code_from_name(names.map);
    const auto overlay = hotkey_code_from_name(names.overlay);
    if (m_have_names) {
        // A key that stops being a hotkey while held is released now: its
        // own release would no longer match.
        if (ptt != m_ptt && m_ptt_down) {
            m_ptt_down = false;
            out.push_back({ HotkeyAction::PushToTalk, false });
        }
        if (map != m_map && m_map_down) {
            m_map_down = false;
            out.push_back({ HotkeyAction::Map, false });
        }
        // The overlay acts on the press alone, so dropping its flag needs no release event.
        if (overlay != m_overlay)
            m_overlay_down = false;
    }
    // The old codes are replaced only after the comparisons above. If V is held to talk and the
    // setting moves to B, the next key event first yields a push-to-talk release and is then
    // matched against B.
    m_ptt = ptt;
    m_map = map;
    m_overlay = overlay;
    m_have_names = true;
    return out;
}

std::vector<HotkeyEvent> HookKeyState::on_key(HotkeyCode key, bool down, const HotkeyNames& names)
{
    std::vector<HotkeyEvent> out = follow_names(names);
    if (down) {
        // The order of the branches decides when two actions share a key: push-to-talk wins over
        // map, and map over overlay.
        if (m_ptt && key == *m_ptt) {
            if (!m_ptt_down) {
                m_ptt_down = true;
                out.push_back({ HotkeyAction::PushToTalk, true });
            }
        } else if (m_map && key == *m_map) {
            if (!m_map_down) {
                m_map_down = true;
                out.push_back({ HotkeyAction::Map, true });
            }
        } else if (m_overlay && key == *m_overlay) {
            if (!m_overlay_down) {
                m_overlay_down = true;
                // Overlay reports once per press, with the flag false; its release only re-arms
                // it.
                out.push_back({ HotkeyAction::Overlay, false });
            }
        }
    } else {
        if (m_ptt && key == *m_ptt) {
            m_ptt_down = false;
            out.push_back({ HotkeyAction::PushToTalk, false });
        } else if (m_map && key == *m_map) {
            m_map_down = false;
            out.push_back({ HotkeyAction::Map, false });
        } else if (m_overlay && key == *m_overlay) {
            m_overlay_down = false;
        }
    }
    return out;
}

bool app_key_pollable(const QString& name)
{
    static const QStringList f { "F3", "F4", "F5", "F6", "F7", "F8" };
    return f.contains(name);
}

bool AppKeyEdge::poll(const QString& name, bool down)
{
    bool fire = false;
    // The first sample, and the first after a name change, only sets the baseline. A key already
    // held at that moment fires once it has been let go and pressed again. Samples up, down, down,
    // up, down fire on the second and fifth.
    if (m_first || name != m_name) {
        m_name = name;
        m_first = false;
    } else {
        fire = down && !m_was_down;
    }
    m_was_down = down;
    return fire;
}

X11HotkeyListener::X11HotkeyListener(std::function<void(HotkeyEvent)> sink)
    : m_sink(std::move(sink))
{
}

X11HotkeyListener::~X11HotkeyListener()
{
    m_hook.request_stop();
    m_poll.request_stop();
}

bool X11HotkeyListener::start()
{
    XInitThreads();
    Display* hook_display = XOpenDisplay(nullptr);
    if (!hook_display) {
        log_line(QStringLiteral("hotkeys: no X display, global keys are off"));
        return false;
    }
    int opcode = 0, event = 0, error = 0;
    int major = 2, minor = 0;
    if (!XQueryExtension(hook_display, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(hook_display, &major, &minor) != Success) {
        log_line(QStringLiteral("hotkeys: the X server has no XInput2, global keys are off"));
        XCloseDisplay(hook_display);
        return false;
    }
    Display* poll_display = XOpenDisplay(nullptr);
    if (!poll_display) {
        XCloseDisplay(hook_display);
        log_line(QStringLiteral("hotkeys: no X display, global keys are off"));
        return false;
    }
    try {
        m_poll = std::jthread([this, poll_display](std::stop_token st) { poll_loop(st, poll_display); });
        m_hook = std::jthread([this, hook_display](std::stop_token st) { hook_loop(st, hook_display); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void X11HotkeyListener::hook_loop(std::stop_token stop, void* d)
{
    auto* display = static_cast<Display*>(d);
    int opcode = 0, event = 0, error = 0;
    XQueryExtension(display, "XInputExtension", &opcode, &event, &error);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask { XIAllMasterDevices, sizeof bits, bits };
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    // Raw events on the root window see every key whoever has the focus,
    // and take nothing away from the focused program.
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // XSync waits until the server has handled the selection, so m_ready is not set before the key
    // events are asked for.
    XSync(display, False);
    m_ready = true;
    HookKeyState state;
    pollfd pfd { ConnectionNumber(display), POLLIN, 0 };
    while (!stop.stop_requested()) {
        // XPending comes first because Xlib may already have read events off the socket, where
        // poll() would not see them. The 100 ms limit lets the loop notice a stop request while no
        // key is touched.
        if (!XPending(display)) {
            ::poll(&pfd, 1, 100);
            continue;
        }
        XEvent ev;
        XNextEvent(display, &ev);
        XGenericEventCookie* cookie = &ev.xcookie;
        // XGetEventData stands last, so skipping here leaves no event data unfreed; past this
        // point XFreeEventData must run.
        if (cookie->type != GenericEvent || cookie->extension != opcode || !XGetEventData(display, cookie))
            continue;
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            const auto* raw = static_cast<XIRawEvent*>(cookie->data);
            // Group 0, level 0 ignores Shift and the active layout, so Shift+V still matches XK_v.
            const KeySym sym = XkbKeycodeToKeysym(display, KeyCode(raw->detail), 0, 0);
            for (const HotkeyEvent& e :
                state.on_key(sym, cookie->evtype == XI_RawKeyPress, hotkey_set().get()))
                m_sink(e);
        }
        XFreeEventData(display, cookie);
    }
    XCloseDisplay(display);
}

void X11HotkeyListener::poll_loop(std::stop_token stop, void* d)
{
    auto* display = static_cast<Display*>(d);
    AppKeyEdge edge;
    while (!stop.stop_requested()) {
        const QString name = hotkey_set().get().app;
        bool down = false;
        if (app_key_pollable(name)) {
            char keys[32];
            XQueryKeymap(display, keys);
            // app_key_pollable() admits only names that kKeys holds, which is why the result is
            // dereferenced without a check.
            const auto sym = hotkey_code_from_name(name);
            const ::KeyCode code = XKeysymToKeycode(display, KeySym(*sym));
            // The keymap has one bit per keycode: code 70 is bit 6 of keys[8]. Code 0 means the
            // symbol is on no key and counts as up.
            down = code && (keys[code / 8] & (1 << (code % 8)));
        }
        if (edge.poll(name, down))
            m_sink({ HotkeyAction::App, true });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
}
