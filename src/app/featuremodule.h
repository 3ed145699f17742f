// What every feature module of the running client answers to: the
// composition root keeps them in a list and calls each in turn.
#pragma once

#include "bridge/navigation.h"

#include <functional>
#include <memory>

class AppBridge;
namespace net {
class LiveMessages;
}

class FeatureModule
{
public:
    virtual ~FeatureModule() = default;

    // Installs the module's handler tables on the bridge, each once.
    virtual void install(AppBridge& bridge) = 0;
    // Subscribes to the live messages the module answers.
    virtual void subscribe(net::LiveMessages& messages) { static_cast<void>(messages); }
    // A page of the main window was opened: the module loads what it shows.
    virtual void on_page_opened(Page page) { static_cast<void>(page); }
    // The main window's page or its being on screen changed: the module's
    // own timers follow.
    virtual void on_screen_changed() { }
    // The session was reset: everything the module kept of the old one goes.
    virtual void reset_session() { }

protected:
    // A live-message subscriber that hands the message to `handler` while
    // this module lives and does nothing once it is gone: the live session
    // may outlive its modules.
    template <class Self, class M> std::function<void(const M&)> answered_by(void (Self::*handler)(const M&))
    {
        return [alive = std::weak_ptr<const bool>(m_alive), self = static_cast<Self*>(this), handler](
                   const M& m) {
            if (alive.lock())
                (self->*handler)(m);
        };
    }
    template <class Self> std::function<void()> answered_by(void (Self::*handler)())
    {
        return [alive = std::weak_ptr<const bool>(m_alive), self = static_cast<Self*>(this), handler] {
            if (alive.lock())
                (self->*handler)();
        };
    }

private:
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
