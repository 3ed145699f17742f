// The species the corpse spawner offers: one table for the admin page's
// list and for the id each of its positions spawns.
#pragma once

#include "bridge/rows.h"

#include <QList>

#include <array>

struct SpawnSpecies
{
    const char* id;
    const char* shown;
};
const std::array<SpawnSpecies, 35>& admin_spawn_species();
// The names of the spawner's list, in the order its positions count.
QList<TextRow> admin_spawn_species_choices();
