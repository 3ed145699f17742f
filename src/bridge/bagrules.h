// Display rules of the bag page: the storage note, slot labels and indices,
// the side-view pictures and the corpse cards' lines. QML binds to them
// through the UiRules singleton.
#pragma once

#include <QString>

namespace ui_rules {
// The storage tab's note while it has no slots: a failed load, loading while
// the game server is online, else no connection.
QString stash_note_text(bool server_online, bool load_failed);
// "ช่อง n", with the pass or special-slot suffix the badge calls for.
QString stash_slot_label(int slot, const QString& badge);
// The 0-based index of a 1-based slot number, saturated at the int range.
int slot_index(double slot);
// The side view of a species key (exact match), or the transparent picture.
QString species_image_source(const QString& species, bool mirrored);
// A corpse card reacts only for a real kind with at least one to spend.
bool corpse_card_active(const QString& id, int count);
QString corpse_name_line(const QString& name, int count);
} // namespace ui_rules
