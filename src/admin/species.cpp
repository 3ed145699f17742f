/*
 * Pairs each spawnable species' id with its shown name in one fixed table and builds the list of
 * names from it row by row, so a list position is also a table index: position 3 shows กระต่าย and
 * spawns "rabbit".
 */
#include "admin/species.h"

const std::array<SpawnSpecies, 35>& admin_spawn_species()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Reordering rows changes what a position spawns. With fewer than 35 rows it
    // would still compile, leaving null pointers in the rest.
    static const std::array<SpawnSpecies, 35> table { {
        { "deer", "กวาง" },
        { "boar", "หมูป่า" },
        { "goat", "แพะ" },
        { "rabbit", "กระต่าย" },
        { "chicken", "ไก่" },
        { "seaturtle", "เต่าทะเล" },
        { "crab", "ปู" },
        { "bullfrog", "กบ" },
        { "compsognathus", "Compsognathus" },
        { "psittacosaurus", "Psittacosaurus" },
        { "hypsilophodon", "Hypsilophodon" },
        { "dryosaurus", "Dryosaurus" },
        { "troodon", "Troodon" },
        { "beipiaosaurus", "Beipiaosaurus" },
        { "gallimimus", "Gallimimus" },
        { "pachycephalosaurus", "Pachycephalosaurus" },
        { "tenontosaurus", "Tenontosaurus" },
        { "maiasaura", "Maiasaura" },
        { "kentrosaurus", "Kentrosaurus" },
        { "diabloceratops", "Diabloceratops" },
        { "stegosaurus", "Stegosaurus" },
        { "triceratops", "Triceratops" },
        { "dilophosaurus", "Dilophosaurus" },
        { "herrerasaurus", "Herrerasaurus" },
        { "omniraptor", "Omniraptor" },
        { "austroraptor", "Austroraptor" },
        { "ceratosaurus", "Ceratosaurus" },
        { "carnotaurus", "Carnotaurus" },
        { "allosaurus", "Allosaurus" },
        { "deinosuchus", "Deinosuchus" },
        { "pteranodon", "Pteranodon" },
        { "tyrannosaurus", "Tyrannosaurus" },
        { "ankylosaurus", "Ankylosaurus" },
        { "camarasaurus", "Camarasaurus" },
        { "spinosaurus", "Spinosaurus" },
    } };
    return table;
}

QList<TextRow> admin_spawn_species_choices()
{
    QList<TextRow> rows;
    // The shown names are UTF-8 bytes, Thai among them, hence the explicit conversion.
    for (const SpawnSpecies& sp : admin_spawn_species())
        rows.append({ QString::fromUtf8(sp.shown) });
    return rows;
}
