// One running copy per user (per configuration folder in test mode): a lock
// file in the user's runtime folder marks the running copy, and a local
// socket beside it lets a second copy ask the first to show its window.
#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

struct InstanceNames
{
    QString lock_path;
    QString server_path;
};

// "MorkalinVoiceNative" and "MorkalinVoiceNativeShow"; in test mode
// (MORKALIN_CONFIG_DIR set) both carry "Test" and a short hash of the folder.
InstanceNames instance_names();

// Set by a relaunch of this program: the new copy waits for the old copy's
// lock instead of taking itself for a second copy.
inline constexpr const char* kRelaunchWaitEnv = "MORKALIN_RELAUNCH_WAIT";

class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();

    // True for the first copy; waits up to wait_ms for a copy that is ending.
    bool acquire(int wait_ms);
    void release() { m_lock.unlock(); }
    // Lets another copy (an update's new program) take the lock and the
    // activation socket; take_back() takes both again once it has failed.
    void hand_over();
    bool take_back();
    // The second copy's side: asks the running copy to show itself, waiting
    // up to timeout_ms for it to listen (it may still be starting).
    static bool ask_first_to_show(const InstanceNames& names, int timeout_ms = 20000);
    // The first copy's side; on_show runs on the calling (UI) thread.
    bool start_listener(std::function<void()> on_show);

private:
    InstanceNames m_names;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_on_show;
};
