#pragma once

class Catalog;

// Adds every component type of the engine and the game, and every prefab kind, to the catalog.
// One line per type: add yours here.
void AddGameTypes(Catalog& catalog);

// A catalog of every type and prefab of the game, filled on first use.
const Catalog& GameCatalog();
