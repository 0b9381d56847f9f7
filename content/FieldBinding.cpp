/*
 * Works on a component's reference fields through visitors: VisitFields hands over each field with
 * its name, and the visitor passed in decides whether it is bound, set or only reported. Bound
 * fields get the id of the picked object.
 */
#include "content/FieldBinding.h"

#include <deque>

namespace FieldBinding {

namespace {

GameObject* FindNamed(const std::vector<Transform*>& roots, std::string_view name) {
    std::deque<Transform*> queue;
    for (Transform* root : roots)
        if (root) queue.push_back(root);
    while (!queue.empty()) {
        Transform* t = queue.front();
        queue.pop_front();
        // A doomed object is passed over, but its children are still searched.
        if (t->gameObject()->name == name && !t->gameObject()->IsDoomed()) return t->gameObject();
        for (Transform* child : t->Children()) queue.push_back(child);
    }
    return nullptr;
}

struct NameBinder final : FieldVisitor {
    const std::vector<Transform*>& roots;
    std::vector<std::string> unbound;
    explicit NameBinder(const std::vector<Transform*>& roots) : roots(roots) {}

    void VisitRef(const char* name, RefBase& ref, const RefTarget& target) override {
        // A reference that is already set is kept, so explicit settings made earlier survive this
        // pass.
        if (ref.Raw()) return;
        GameObject* go = FindNamed(roots, name);
        // Only the first object of that name is tried. If it lacks what the field needs, the field
        // is reported as unbound and the search does not go on.
        Object* picked = go ? target.pick(*go) : nullptr;
        if (picked)
            ref.SetId(picked->Id());
        else
            unbound.emplace_back(name);
    }
};

struct OneField final : FieldVisitor {
    std::string_view field;
    GameObject* object;
    bool done = false;
    OneField(std::string_view field, GameObject* object) : field(field), object(object) {}

    void VisitRef(const char* name, RefBase& ref, const RefTarget& target) override {
        if (done || field != name || !object) return;
        // If nothing fits, the field keeps its old value and done stays false, which SetRef
        // returns.
        if (Object* picked = target.pick(*object)) {
            ref.SetId(picked->Id());
            done = true;
        }
    }
};

struct EmptyFinder final : FieldVisitor {
    std::vector<std::string> empty;
    void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
        if (!ref.Raw()) empty.emplace_back(name);
    }
    void VisitRefs(const char* name, const RefList& refs) override {
        const size_t n = refs.size(refs.list);
        // An empty list counts as a hole from the start, and a list is named once however many
        // empty entries it has.
        bool hole = n == 0;
        for (size_t i = 0; i < n; ++i) hole = hole || !refs.at(refs.list, i).Raw();
        if (hole) empty.emplace_back(name);
    }
};

}  // namespace

std::vector<std::string> BindByName(Component& component, const std::vector<Transform*>& roots) {
    NameBinder binder(roots);
    component.VisitFields(binder);
    return binder.unbound;
}

bool SetRef(Component& component, std::string_view field, GameObject* object) {
    OneField setter(field, object);
    component.VisitFields(setter);
    return setter.done;
}

std::vector<std::string> EmptyRefs(Component& component) {
    EmptyFinder finder;
    component.VisitFields(finder);
    return finder.empty;
}

}  // namespace FieldBinding
