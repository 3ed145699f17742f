/*
 * Turns raw key events from the X server into hotkey events. X11HotkeyListener::start opens a
 * display connection and hands it to a thread, whose loop copies the current names out of the
 * HotkeySet for each key event and passes both to HookKeyState, then to AppKeyEdge. Whatever these
 * yield goes to the sink on that same thread. Both state objects live inside the loop and have no
 * lock; the HotkeySet is shared between threads and guarded by its mutex. The name table links the
 * settings' key names to the keysyms the loop compares.
 */
#include "platform/hotkeys.h"

#include "bridge/uiglobals.h"
#include "config/log.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
// Names match exactly, case included. The keysyms are the unshifted ones (XK_t, not XK_T), because
// the loop looks each key up at level 0.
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
    // The test of code skips the blank entries, so 0, which X also gives for a key without a
    // symbol, is never returned as a hotkey.
    for (const auto& [n, code] : kKeys)
        if (code && name == QLatin1String(n))
            return code;
    return std::nullopt;
}

// The lists the key rows of the settings page show.
const QStringList& ptt_key_choices()
{
    // Built on the first call and kept for the program's life, since callers get a reference to
    // it; the other three lists work the same way.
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
    // indexOf gives -1 for an unknown name, which becomes the first entry.
    return std::max(0, int(choices.indexOf(name)));
}

QString key_choice_name(const QStringList& choices, int index)
{
    // With an empty list, value(0) gives an empty string instead of reading out of range.
    return choices.value(index < 0 || index >= choices.size() ? 0 : index);
}

QString hotkey_duplicates_text(
    const QString& ptt, const QString& overlay, const QString& app, const QString& map)
{
    // Each key is compared with those before it. With F5 for push-to-talk, overlay and map, both
    // overlay and map add F5, but it is listed once.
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
    std::lock_guard lock(m_mutex);
    return m_names;
}

void HotkeySet::set(const HotkeyNames& names)
{
    // Held for the whole assignment, so get() cannot return a mix of old and new names.
    std::lock_guard lock(m_mutex);
    m_names = names;
}

// Takes over the current names and returns the releases a change makes due. on_key calls it first,
// so these come ahead of the event for the key itself.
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
        // The overlay posts nothing on release, so clearing its flag is enough; the new key's next
        // press then counts as a first one.
        if (overlay != m_overlay)
            m_overlay_down = false;
    }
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
        // The order of the branches decides when one key has two uses: push-to-talk wins over map,
        // and map over overlay.
        if (m_ptt && key == *m_ptt) {
            // Further presses while the key is held, as auto-repeat sends them, find the flag set
            // and post nothing.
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
                out.push_back({ HotkeyAction::Overlay, false });
            }
        }
    } else {
        if (m_ptt && key == *m_ptt) {
            // The flag is not tested: a key already held when the listener started posts a release
            // with no press before it, so the sink must accept that.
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

bool app_key_watched(const QString& name)
{
    static const QStringList f { "F3", "F4", "F5", "F6", "F7", "F8" };
    return f.contains(name);
}

AppKeyEdge::AppKeyEdge(const std::array<char, 32>& keys_down)
{
    // Key code 38 is bit 6 of byte 4 (38 = 4 * 8 + 6).
    for (int code = 0; code < 256; ++code)
        m_down[code] = keys_down[code / 8] & (1 << (code % 8));
}

bool AppKeyEdge::on_key(unsigned keycode, HotkeyCode key, bool down, const QString& name)
{
    if (keycode >= m_down.size())
        return false;
    const bool was_down = m_down[keycode];
    // Recorded for each key code before the name is considered; otherwise a held key that becomes
    // the app key would look freshly pressed.
    m_down[keycode] = down;
    return down && !was_down && app_key_watched(name) && hotkey_code_from_name(name) == key;
}

X11HotkeyListener::X11HotkeyListener(const HotkeySet& keys, std::function<void(HotkeyEvent)> sink)
    : m_keys(keys)
    , m_sink(std::move(sink))
{
}

X11HotkeyListener::~X11HotkeyListener()
{
    // This wakes the loop and asks it to end. The join happens when m_hook is destroyed, which is
    // before m_sink because it is declared last, so the loop can still use the sink until it
    // returns.
    m_hook.request_stop();
}

bool X11HotkeyListener::start()
{
    XInitThreads();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        log_line(QStringLiteral("hotkeys: no X display, global keys are off"));
        return false;
    }
    int opcode = 0, event = 0, error = 0;
    // Passed in as the version wanted and overwritten with the one the server supports.
    int major = 2, minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success) {
        log_line(QStringLiteral("hotkeys: the X server has no XInput2, global keys are off"));
        XCloseDisplay(display);
        return false;
    }
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        XCloseDisplay(display);
        return false;
    }
    try {
        // Once the thread runs, it owns the display and the descriptor and closes both at the end
        // of its loop; if it cannot be started, the handler below closes them.
        m_hook = std::jthread([this, display, wake](std::stop_token st) { hook_loop(st, display, wake); });
    } catch (const std::system_error&) {
        XCloseDisplay(display);
        ::close(wake);
        return false;
    }
    return true;
}

void X11HotkeyListener::hook_loop(std::stop_token stop, void* d, int wake)
{
    auto* display = static_cast<Display*>(d);
    // The thread sleeps in poll() until the X server sends an event or the
    // listener is being destroyed.
    std::stop_callback wake_on_stop(stop, [wake] {
        // Nothing reads the counter back, so the descriptor stays readable and poll() returns at
        // once from then on.
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wake, &one, sizeof one);
    });
    int opcode = 0, event = 0, error = 0;
    XQueryExtension(display, "XInputExtension", &opcode, &event, &error);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask { XIAllMasterDevices, sizeof bits, bits };
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    // Raw events on the root window see every key whoever has the focus,
    // and take nothing away from the focused program.
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Waits until the server has taken the selection, so no key change after the snapshot below
    // goes unreported.
    XSync(display, False);
    // Keys already held now are down: their presses came before we looked.
    std::array<char, 32> keys_down {};
    XQueryKeymap(display, keys_down.data());
    AppKeyEdge app_key(keys_down);
    m_ready = true;
    HookKeyState state;
    pollfd fds[2] = { { ConnectionNumber(display), POLLIN, 0 }, { wake, POLLIN, 0 } };
    while (!stop.stop_requested()) {
        // Xlib may already have read events into its own queue, where poll() cannot see them;
        // sleeping without this check could leave them waiting.
        if (!XPending(display)) {
            ::poll(fds, 2, -1);
            continue;
        }
        XEvent ev;
        XNextEvent(display, &ev);
        XGenericEventCookie* cookie = &ev.xcookie;
        // XGetEventData fills cookie->data and must succeed before it is read; each success is
        // paired with the XFreeEventData below.
        if (cookie->type != GenericEvent || cookie->extension != opcode || !XGetEventData(display, cookie))
            continue;
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            const auto* raw = static_cast<XIRawEvent*>(cookie->data);
            // Group 0 and level 0 give the same symbol whatever layout is active and whether or
            // not Shift is held.
            const KeySym sym = XkbKeycodeToKeysym(display, KeyCode(raw->detail), 0, 0);
            const bool down = cookie->evtype == XI_RawKeyPress;
            // Read afresh for each event, so a changed setting takes effect at the next key event
            // of any key, which is also when a held key's due release is posted.
            const HotkeyNames names = m_keys.get();
            for (const HotkeyEvent& e : state.on_key(sym, down, names))
                m_sink(e);
            // Independent of the keys above: one press of F5 posts two events when F5 is both
            // push-to-talk and the app key.
            if (app_key.on_key(unsigned(raw->detail), sym, down, names.app))
                m_sink({ HotkeyAction::App, true });
        }
        XFreeEventData(display, cookie);
    }
    XCloseDisplay(display);
    ::close(wake);
}
