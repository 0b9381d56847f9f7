// Any bytes as a data file's JSON: a syntax error or a document, never a fault; the repeated keys
// are asked for object by object, as the readers do, and the rest listed.
#include "platform/base/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JsonText text(std::string_view(reinterpret_cast<const char*>(data), size));
    if (text.Failed()) return 0;
    // Walked with a stack of its own, as the readers never recurse.
    std::vector<const nlohmann::json*> pending{&text.Root()};
    size_t seen = 0;
    while (!pending.empty() && seen < 4096) {
        const nlohmann::json* value = pending.back();
        pending.pop_back();
        ++seen;
        (void)JsonText::Describe(*value);
        if (value->is_object()) {
            if (seen % 2) (void)text.TakeRepeatedKeys(*value);   // half are left for Unclaimed
            for (const auto& [key, item] : value->items()) pending.push_back(&item);
        } else if (value->is_array()) {
            for (const nlohmann::json& item : *value) pending.push_back(&item);
        }
    }
    (void)text.Unclaimed();
    return 0;
}
