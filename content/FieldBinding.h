#pragma once
// Sets scene references of a component by field name, the way a level file does, for objects
// built in code: the HUD names each object after the field that holds it ("moneyText",
// "coinAnimParent"), so one pass binds them all, private fields included.

#include "platform/scene/All.h"

#include <string>
#include <string_view>
#include <vector>

namespace FieldBinding {

// Every empty reference field (not lists) whose name is the name of an object under one of roots
// (searched breadth first, roots in order, inactive objects included) and that carries what the
// field points at. Gives the names of the reference fields left empty.
std::vector<std::string> BindByName(Component& component, const std::vector<Transform*>& roots);

// One reference field by name, to object or its component of the field's type. False when the
// component has no such field or object has nothing it can point at.
bool SetRef(Component& component, std::string_view field, GameObject* object);

// The names of the reference fields (lists included) that point at nothing (a list: that is empty
// or holds an empty entry).
std::vector<std::string> EmptyRefs(Component& component);

}  // namespace FieldBinding
