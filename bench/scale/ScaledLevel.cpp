/*
 * Builds a larger level as JSON text by keeping the source level whole and appending shifted
 * copies of its resource and character groups on square tiles around it. The groups are gathered
 * first, then each tile gets a renamed set of them. A failure gives an empty string with the
 * reason in error.
 */
#include "bench/scale/ScaledLevel.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace {

using nlohmann::ordered_json;

constexpr float tile = 70;  // the shipped level's walls enclose a square of 69 m

// The groups copied: the resource nodes' areas and the characters.
bool Copied(const std::string& name) {
    return name.rfind("Area", 0) == 0 || name == "People" || name == "Police";
}

// Moves along the ground only: y keeps its value, and an entry without a position stays as it is.
void Shift(ordered_json& entry, float dx, float dz) {
    if (entry.contains("position")) {
        entry["position"][0] = entry["position"][0].get<float>() + dx;
        entry["position"][2] = entry["position"][2].get<float>() + dz;
    }
}

}  // namespace

std::string ScaledLevel(const std::string& from, int factor, std::string& error) {
    std::ifstream in(from);
    if (!in) {
        error = "cannot read " + from;
        return {};
    }
    // With exceptions off, malformed JSON comes back as a discarded value, which the next check
    // turns into an error.
    ordered_json level = ordered_json::parse(in, nullptr, false);
    if (level.is_discarded() || !level.contains("objects")) {
        error = from + " is not a level";
        return {};
    }
    // Taken out beforehand, since appending to the array while walking it could invalidate the
    // iteration, and copies would be copied again.
    std::vector<ordered_json> groups;
    for (const ordered_json& entry : level["objects"])
        if (entry.contains("name") && Copied(entry["name"].get<std::string>())) groups.push_back(entry);
    // Tiles in a square spiral's order around the level: the copies closest first.
    const int side = int(std::ceil(std::sqrt(double(factor)))) | 1;
    // The original counts as the first, so factor 10 adds nine copies: eight fill ring 1 and one
    // starts ring 2.
    int made = 1;
    for (int ring = 1; made < factor && ring <= side; ++ring)
        for (int i = -ring; i <= ring && made < factor; ++i)
            for (int j = -ring; j <= ring && made < factor; ++j) {
                // Cells inside the ring's edge belong to smaller rings or to the original at the
                // centre.
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                for (ordered_json group : groups) {
                    group["name"] = group["name"].get<std::string>() + "@" + std::to_string(made);
                    // A group with its own position is moved once as a whole; otherwise the offset
                    // goes to each direct child.
                    if (group.contains("position"))
                        Shift(group, i * tile, j * tile);
                    else
                        for (ordered_json& child : group["children"]) Shift(child, i * tile, j * tile);
                    level["objects"].push_back(group);
                }
                ++made;
            }
    return level.dump(1);
}
