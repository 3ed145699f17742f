// The four global keys: their names, the settings page's choice lists, the
// duplicate warning, the HotkeySet the UI thread writes and the listener reads, the key-event rules of the
// listener, and the X11 listener itself (XInput2 raw key events on the root
// window; it only observes, it never grabs).
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <bitset>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// A key is named by its X keysym (level 0 of the standard layout).
using HotkeyCode = unsigned long;
std::optional<HotkeyCode> hotkey_code_from_name(const QString& name);

const QStringList& ptt_key_choices();
const QStringList& overlay_key_choices();
const QStringList& app_key_choices();
const QStringList& map_key_choices();
// Position of name in its list, 0 when absent; the name at a position,
// position 0 when outside.
int key_choice_index(const QStringList& choices, const QString& name);
QString key_choice_name(const QStringList& choices, int index);

// "⚠️ ปุ่ม F5 ถูกใช้ซ้ำ เลือกปุ่มอื่น" or empty.
QString hotkey_duplicates_text(
    const QString& ptt, const QString& overlay, const QString& app, const QString& map);

struct HotkeyNames
{
    QString ptt, overlay, map, app;
};

class HotkeySet
{
public:
    HotkeyNames get() const;
    void set(const HotkeyNames& names);

private:
    mutable std::mutex m_mutex;
    HotkeyNames m_names;
};

// What a global key does: push-to-talk and the map key are held, the overlay
// and app keys pressed.
enum class HotkeyAction : quint8 { PushToTalk, Map, Overlay, App };

struct HotkeyEvent
{
    HotkeyAction action = HotkeyAction::PushToTalk;
    bool pressed = false;
    bool operator==(const HotkeyEvent&) const = default;
};

// Push-to-talk and the map key are levels: a release always posts, and a
// key change while one is held releases it, so no release is ever lost.
class HookKeyState
{
public:
    std::vector<HotkeyEvent> on_key(HotkeyCode key, bool down, const HotkeyNames& names);

private:
    std::vector<HotkeyEvent> follow_names(const HotkeyNames& names);

    std::optional<HotkeyCode> m_ptt, m_map, m_overlay;
    bool m_ptt_down = false, m_map_down = false, m_overlay_down = false;
    bool m_have_names = false;
};

// The app key fires on its rising edge only. Every key's state is followed,
// from the keyboard's state when the listener starts: a key held at start,
// or held when the app key is changed to it, fires only once it has been
// released and pressed again; the keyboard's auto-repeat never fires it.
class AppKeyEdge
{
public:
    // One bit per key code, as XQueryKeymap gives them.
    explicit AppKeyEdge(const std::array<char, 32>& keys_down);
    // One key event; true when it is a press of the app key `name` names.
    bool on_key(unsigned keycode, HotkeyCode key, bool down, const QString& name);

private:
    std::bitset<256> m_down;
};

// Only F3 to F8 can be the app key; any other name never fires.
bool app_key_watched(const QString& name);

// Runs the listener thread, which sleeps until the X server has an event for
// it; events are handed to `sink` on that thread (callers post them to the UI
// thread). Each key event is matched against the names `keys` holds at that
// moment; `keys` outlives the listener.
class X11HotkeyListener
{
public:
    X11HotkeyListener(const HotkeySet& keys, std::function<void(HotkeyEvent)> sink);
    ~X11HotkeyListener();
    // False with one log line when there is no X display or no XInput2.
    bool start();
    // The hook thread is watching (for tests).
    bool ready() const { return m_ready.load(); }

private:
    void hook_loop(std::stop_token stop, void* display, int wake);

    const HotkeySet& m_keys;
    std::function<void(HotkeyEvent)> m_sink;
    std::atomic<bool> m_ready { false };
    std::jthread m_hook;
};
