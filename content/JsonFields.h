#pragma once
// A component's listed fields set from a JSON object by field name, in two steps: Check takes
// out every value that does not fit (a key that is no field, a value of another type, a number
// that is not finite, does not fit the field's type or lies outside the range declared beside
// its FIELDS list), naming each once; Apply then sets what is left. References are given as
// paths ("Player/Target") and come back from Apply, to be resolved once every object exists.

#include "platform/scene/All.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace JsonFields {

// A reference field (or one entry of a list of them) and the path it names.
struct RefPath {
    std::string field;
    size_t index = notInList;
    std::string path;
    static constexpr size_t notInList = size_t(-1);
};

using Report = std::function<void(const std::string& field, const std::string& problem)>;

// Removes from values what component's fields cannot take, reporting each (field name, problem).
// component is only looked at.
void Check(Component& component, nlohmann::json& values, const Report& report);

// Sets component's fields from checked values; gives the references to resolve.
std::vector<RefPath> Apply(Component& component, const nlohmann::json& values);

// Points the reference at target's object or its component of the field's type. Gives the
// problem, or an empty text when it is set.
std::string SetRef(Component& component, const RefPath& ref, GameObject& target);

// "a whole number from 0 to 1073741824", "a number above 0", "a number".
std::string DescribeRange(const FieldRange& range, bool whole);

}  // namespace JsonFields
