// Any bytes as a level file: read and checked against the game's catalogue, as --level does. A
// plan is made (buildable or not) and every mistake is a line; nothing may fault.
#include "content/Catalog.h"
#include "content/LevelReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Catalog& catalog = Catalog::Game();
    Log log(nullptr);
    LevelReader reader(log, catalog);
    (void)reader.ReadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
