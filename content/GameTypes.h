#pragma once

class Catalog;

// Adds every component type of the engine and the game, and every prefab kind, to the catalog.
// One line per type: add yours here.
void AddGameTypes(Catalog& catalog);
