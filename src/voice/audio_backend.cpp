/*
 * Runs a voice task on its own detached thread and turns a failed start into text.
 */
#include "voice/audio_backend.h"

#include <sys/prctl.h>

#include <system_error>
#include <thread>

QString AudioBackend::spawn_thread(const char* name, std::function<void()> body)
{
    try {
        // Only the pointer is captured, so the name's text must live until the new thread has read
        // it.
        std::thread([name, body = std::move(body)] {
            voice_name_thread(name);
            body();
        }).detach();
    } catch (const std::system_error& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

void voice_name_thread(const char* name)
{
    // PR_SET_NAME cuts the name to the system's 15 bytes instead of failing.
    prctl(PR_SET_NAME, reinterpret_cast<unsigned long>(name), 0, 0, 0);
}
