#pragma once
// Builds a checked level plan, a slice at a time if the caller wishes (a loading screen spreads
// it over frames): Build(n) makes up to n more objects, Finish resolves the references and wakes
// the level. Objects are made under the level's root, which stays inactive until Finish, so
// every field and reference is in place before the first Awake. A prefab's "placed" step runs
// after its entry's own values, before its children.

#include "content/JsonFields.h"
#include "content/LevelPlan.h"
#include "platform/scene/All.h"

#include <string>
#include <vector>

class LevelBuilder {
public:
    // Makes the (inactive) root at once. plan must be buildable.
    LevelBuilder(World& world, const Catalog& catalog, LevelPlan plan, const std::string& rootName);

    bool Build(size_t count);                   // true once every object is made
    bool Done() const { return next == plan.objects.size(); }
    size_t Made() const { return next; }
    size_t Total() const { return plan.objects.size(); }
    // After the last Build: the woken root; none if it was destroyed meanwhile.
    GameObject* Finish();
    int Errors() const { return plan.errors; } // the file's, and those found while building

private:
    struct PendingRef {
        Ref<Component> component;
        uint32_t object;                        // the plan entry, for messages
        JsonFields::RefPath ref;
    };

    void Make(uint32_t index);
    Transform* FindPath(const std::string& path) const;
    void Error(const std::string& message);

    World& world;
    const Catalog& catalog;
    LevelPlan plan;
    Ref<GameObject> root;
    std::vector<Ref<Transform>> made;           // by plan entry; none where its parent was gone
    std::vector<PendingRef> refs;
    size_t next = 0;
};
