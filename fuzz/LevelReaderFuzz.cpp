// Any bytes as a level file: read and checked against the game's catalogue, as --level does. A
// plan is made (buildable or not) and every mistake is a line; a buildable plan is then built in
// a world of its own, as the game scene builds it. Nothing may fault.
#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/LevelBuilder.h"
#include "content/LevelReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Catalog& catalog = GameCatalog();
    Log log(nullptr);
    LevelPlan plan = LevelReader(log, catalog).ReadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!plan.Buildable()) return 0;
    {
        World world({.echoLog = false});
        LevelBuilder(world, catalog, std::move(plan), "Level").Finish();
    }
    return 0;
}
