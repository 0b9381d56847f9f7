/*
 * Turns a level plan into live objects by walking its entries in order with one counter, next.
 * Make adds one element to made for each entry, so a child finds its parent's Transform by plan
 * index. Reference paths pile up in refs while objects are made, and Finish resolves them before
 * it activates the root. Objects are held through Ref, since they may be destroyed between two
 * Build calls.
 */
#include "content/LevelBuilder.h"

LevelBuilder::LevelBuilder(World& world, const Catalog& catalog, LevelPlan plan, const std::string& rootName)
    : world(world), catalog(catalog), plan(std::move(plan)) {
    GameObject* go = world.CreateGameObject(rootName);
    go->SetActive(false);
    root = go;
    // The parameter plan has been moved from, so this-> is needed to reach the member.
    made.reserve(this->plan.objects.size());
}

bool LevelBuilder::Build(size_t count) {
    for (; count > 0 && !Done(); --count) Make(uint32_t(next++));
    return Done();
}

void LevelBuilder::Make(uint32_t index) {
    const LevelPlan::Object& entry = plan.objects[index];
    Transform* parent = entry.parent == LevelPlan::none ? (root ? root->transform() : nullptr)
                                                        : made[entry.parent].Get();
    // Added before the early return, so made stays in step with the plan; a missing parent thereby
    // leaves out its whole subtree.
    made.emplace_back();
    if (!parent) return;  // destroyed between slices
    GameObject* go = entry.prefab ? entry.prefab->build(world, parent) : nullptr;
    if (!go) go = world.CreateGameObject(entry.name.empty() ? "GameObject" : entry.name, parent);
    // A prefab keeps its own name (the game finds some objects by name) unless the entry gives one.
    if (!entry.name.empty()) go->name = entry.name;
    made.back() = go->transform();
    if (entry.tag) go->tag = *entry.tag;
    if (entry.layer) go->SetLayer(*entry.layer);
    if (entry.position) go->transform()->SetLocalPosition(*entry.position);
    if (entry.rotation) go->transform()->SetLocalEulerAngles(*entry.rotation);
    if (entry.scale) go->transform()->SetLocalScale(*entry.scale);
    for (const LevelPlan::Component& planned : entry.components) {
        Component* component = nullptr;
        // A component the prefab already brought is reused, so the entry's values change it in
        // place of adding a second one.
        for (const auto& existing : go->Components())
            if (planned.type == existing->TypeName()) component = existing.get();
        if (!component) component = go->AddComponent(catalog.MakeComponent(planned.type));
        for (JsonFields::RefPath& ref : JsonFields::Apply(*component, planned.values))
            refs.push_back({component, index, std::move(ref)});
        if (planned.enabled) component->SetEnabled(*planned.enabled);
    }
    if (entry.prefab && entry.prefab->placed) entry.prefab->placed(*go);
    // Comes last, so the entry's "active" overrules whatever the placed step set.
    if (entry.active) go->SetActive(*entry.active);
}

Transform* LevelBuilder::FindPath(const std::string& path) const {
    if (root)
        if (Transform* found = root->transform()->Find(path)) return found;
    // A path may also start at a root of the scene ("Canvas/Joystick").
    const size_t slash = path.find('/');
    // For "Canvas/Joystick" first is "Canvas" and Find gets "Joystick"; without a slash, substr up
    // to npos gives the whole path.
    const std::string first = path.substr(0, slash);
    for (Transform* r : world.ActiveScene().roots)
        if (r->gameObject()->name == first && !r->gameObject()->IsDoomed()) {
            Transform* found = slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
            // Scene roots may share a name, so a root without the rest of the path does not end
            // the search.
            if (found) return found;
        }
    return nullptr;
}

void LevelBuilder::Error(const std::string& message) {
    ++plan.errors;
    world.log.Error(plan.Prefix() + message);
}

GameObject* LevelBuilder::Finish() {
    Build(plan.objects.size());
    for (const PendingRef& p : refs) {
        Component* component = p.component.Get();
        if (!component) continue;
        const std::string where =
            "object '" + plan.PathOf(p.object) + "', " + component->TypeName() + "." + p.ref.field +
            (p.ref.index == JsonFields::RefPath::notInList ? "" : "[" + std::to_string(p.ref.index) + "]") + ": ";
        Transform* found = FindPath(p.ref.path);
        if (!found) {
            Error(where + "no object at '" + p.ref.path + "'");
            continue;
        }
        const std::string problem = JsonFields::SetRef(*component, p.ref, *found->gameObject());
        if (!problem.empty()) Error(where + problem);
    }
    refs.clear();
    if (!root) return nullptr;
    root->SetActive(true);
    return root.Get();
}
