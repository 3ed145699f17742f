/*
 * Translates between pages and their id texts. Both directions read the same table, so they can't
 * drift apart; a new page needs a row here and a larger count in the table's type.
 */
#include "bridge/navigation.h"

#include "bridge/verbtable.h"

namespace {

constexpr VerbTable<Page, 13> kPageIds { { {
    { Page::Home, "home" },
    { Page::Dino, "dino" },
    { Page::Map, "map" },
    { Page::Voice, "voice" },
    { Page::Skin, "skin" },
    { Page::Shop, "shop" },
    { Page::Bag, "bag" },
    { Page::Notify, "notify" },
    { Page::Settings, "settings" },
    { Page::Help, "help" },
    { Page::Admin, "admin" },
    { Page::Events, "events" },
    { Page::Community, "community" },
} } };

} // namespace

std::optional<Page> page_from_id(const QString& id)
{
    return kPageIds.value(id);
}

QString page_id(Page page)
{
    return kPageIds.word(page);
}
