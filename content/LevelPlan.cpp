/*
 * Keeps a plan's error state and works out the names and paths used in messages about its entries.
 */
#include "content/LevelPlan.h"

#include <algorithm>

namespace {

constexpr size_t longestPath = 160;  // a message stays one readable line

}  // namespace

void LevelPlan::Fail(Log& log, const std::string& message) {
    // The first failure is the one kept; later ones are still counted and logged.
    if (failure.empty()) failure = Prefix() + message;
    ++errors;
    log.Error(Prefix() + message);
}

size_t LevelPlan::CountOf(const std::string& prefabKind) const {
    return size_t(std::count_if(objects.begin(), objects.end(),
                                [&](const Object& o) { return o.prefab && o.prefabKind == prefabKind; }));
}

std::string LevelPlan::NameOf(uint32_t index) const {
    const Object& o = objects[index];
    if (!o.name.empty()) return o.name;
    return o.prefab ? o.prefabKind : "GameObject";
}

std::string LevelPlan::PathOf(uint32_t index) const {
    std::vector<uint32_t> chain;
    for (uint32_t at = index; at != none && at < objects.size(); at = objects[at].parent) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += NameOf(*it);
    }
    if (path.size() <= longestPath) return path;
    // With 160 the head has 78 characters, the mark 5 and the tail 77, which makes 160 again.
    return path.substr(0, longestPath / 2 - 2) + "/.../" + path.substr(path.size() - longestPath / 2 + 3);
}
