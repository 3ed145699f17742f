// The feature modules of the running client, composed in one place.
//
// Each module is made once, in the order of the members below (the overlay
// windows first, the map last), given at construction the modules it uses
// (built before it), and destroyed in the reverse order. The root calls
// every module in turn through the one module interface; the shell calls a
// module of its own by name. A module that is not made (a test of the shell
// builds only what it checks) is simply not called.
#pragma once

#include "bridge/navigation.h"

#include <memory>
#include <vector>

class QQmlEngine;
class AppBridge;
struct ShellHandlers;
struct AppState;
class FeatureModule;
class OverlayModule;
struct CommunityModule;
class AccountModule;
class SkinEditorModule;
class MapModule;
namespace net {
class LiveMessages;
class ServiceClient;
}

class Features
{
public:
    Features();
    ~Features();
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;

    // Makes every module of the running client, in declaration order, and
    // subscribes each to the live messages it answers, in the same order;
    // the modules read the state's session record and send through
    // `client`. `engine` makes the overlay windows (none: the main window's
    // engine).
    void compose(AppState& app, net::ServiceClient& client, net::LiveMessages& messages, QQmlEngine* engine);
    // Installs the shell's handlers and those of every module, each once.
    void install(AppBridge& bridge, ShellHandlers shell);
    // Destroys the modules in reverse order (also done by the destructor).
    void clear();

    // Each module in turn: a page was opened, the main window's page or its
    // being on screen changed, the session was reset.
    void page_opened(Page page);
    void screen_changed();
    void reset_session();

    std::unique_ptr<OverlayModule> overlay;
    std::unique_ptr<CommunityModule> community;
    std::unique_ptr<AccountModule> account;
    std::unique_ptr<SkinEditorModule> skin_editor;
    std::unique_ptr<MapModule> map;

private:
    // The modules made, in declaration order.
    std::vector<FeatureModule*> modules() const;
};
