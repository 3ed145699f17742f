/*
 * Builds the client's feature modules, gives each the earlier ones it depends on, and passes shell
 * events on to them. Later modules receive plain pointers to earlier ones, so the order in
 * compose() and its reverse in clear() must stay mirrored. Broadcasts walk the modules() list in
 * build order.
 */
#include "app/features.h"

#include "app/accountmodule.h"
#include "app/app.h"
#include "app/communitymodule.h"
#include "app/mapmodule.h"
#include "app/overlaymodule.h"
#include "app/skineditormodule.h"
#include "net/livemessages.h"

// Defined here, where the module types are complete: the unique_ptr members cannot be destroyed
// from the forward declarations alone.
Features::Features() = default;

Features::~Features()
{
    clear();
}

// The community and account features load the new session's lists before
// the map loads its picture and pins. The stash shows its status on the
// overlay module's banner.
void Features::compose(
    AppState& app, net::ServiceClient& client, net::LiveMessages& messages, QQmlEngine* engine)
{
    // Composing again must first take the old modules down: assigning a new overlay would destroy
    // the old one while the old map still points to it.
    clear();
    overlay = std::make_unique<OverlayModule>(app, engine);
    community = std::make_unique<CommunityModule>(app, overlay.get(), client);
    account = std::make_unique<AccountModule>(
        app, client, stash_status_banner_factory(&overlay->windows()), &community->features.shop);
    skin_editor = std::make_unique<SkinEditorModule>(app);
    map = std::make_unique<MapModule>(app, client, overlay.get());
    for (FeatureModule* module : modules())
        module->subscribe(messages);
}

void Features::clear()
{
    // The map's destructor calls into the overlay module, so the overlay goes last.
    map.reset();
    skin_editor.reset();
    account.reset();
    community.reset();
    overlay.reset();
}

std::vector<FeatureModule*> Features::modules() const
{
    std::vector<FeatureModule*> made;
    for (FeatureModule* module : std::initializer_list<FeatureModule*> {
             overlay.get(), community.get(), account.get(), skin_editor.get(), map.get() })
        if (module)
            made.push_back(module);
    return made;
}

void Features::install(AppBridge& bridge, ShellHandlers shell)
{
    bridge.install(std::move(shell));
    for (FeatureModule* module : modules())
        module->install(bridge);
}

void Features::page_opened(Page page)
{
    for (FeatureModule* module : modules())
        module->on_page_opened(page);
}

void Features::screen_changed()
{
    for (FeatureModule* module : modules())
        module->on_screen_changed();
}

void Features::reset_session()
{
    for (FeatureModule* module : modules())
        module->reset_session();
}
