// The pages of the main window and the tabs of its tabbed pages, named once
// for the program and for QML. AppBridge keeps the page as its id text and
// each tab as a number; these are the names of those values. The tab
// namespaces are QML types of Morkalin.Bridge: QML writes ShopTab.Pass where
// the program writes ShopTab::Pass.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The ids `navigate` takes. Events and Community are no pages of their own:
// the first opens the shop on its pass tab, the second the community's
// invite page in the browser.
enum class Page { Home, Dino, Map, Voice, Skin, Shop, Bag, Notify, Settings, Help, Admin, Events, Community };

// The page an id names ("home", "events", …), compared exactly; none for
// any other text.
std::optional<Page> page_from_id(const QString& id);
QString page_id(Page page);

namespace ShopTab {
Q_NAMESPACE
QML_ELEMENT
enum Tab { Corpses = 0, LootBoxes = 1, Daily = 2, TopUp = 3, History = 4, Pass = 5 };
Q_ENUM_NS(Tab)
} // namespace ShopTab

namespace BagTab {
Q_NAMESPACE
QML_ELEMENT
enum Tab { Dinos = 0, Corpses = 1, PassRewards = 2 };
Q_ENUM_NS(Tab)
} // namespace BagTab

// The settings page's sections, by `settings_tab`; the tab row shows them in
// another order (ui_rules::settings_chip_for_section).
namespace SettingsTab {
Q_NAMESPACE
QML_ELEMENT
enum Tab { Keys = 0, Hud = 1, Account = 2, Version = 3, Voice = 4 };
Q_ENUM_NS(Tab)
} // namespace SettingsTab

namespace AdminTab {
Q_NAMESPACE
QML_ELEMENT
enum Tab { Players = 0, Announcements = 1, TopUps = 2, ServerTools = 3, Team = 4, MyColour = 5 };
Q_ENUM_NS(Tab)
} // namespace AdminTab
