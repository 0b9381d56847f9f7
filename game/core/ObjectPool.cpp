#include "game/core/ObjectPool.h"

#include <algorithm>

ObjectPool& ObjectPool::Instance(const World& world) { return world.slots.Own<ObjectPool>(); }

void ObjectPool::ResetInstance(World& world) { world.slots.Drop<ObjectPool>(); }

Transform* ObjectPool::Spawn(const std::string& name, GameObject* model, const Vector3& position,
                             Transform* parent) {
    return Take(name, model, position, parent, Order::PlaceThenShow);
}

Transform* ObjectPool::AddEnergySpawn(const std::string& name, GameObject* model, const Vector3& position,
                                      Transform* parent) {
    return Take(name, model, position, parent, Order::ShowThenPlace);
}

void ObjectPool::AddEnergyUnSpawn(GameObject* go) { UnSpawn(go); }

const std::vector<Ref<GameObject>>* ObjectPool::List(const std::string& name) const {
    auto it = poolsDict.find(name);
    return it == poolsDict.end() ? nullptr : &it->second.list;
}

ObjectPool::Pool& ObjectPool::CreatePools(const std::string& name) {
    auto it = poolsDict.find(name);
    if (it != poolsDict.end()) return it->second;
    names.push_back(name);
    return poolsDict.emplace(name, Pool{}).first->second;
}

// The copy's hooks may have used the pool meanwhile (even cleared it), so the list is looked up
// again rather than held.
void ObjectPool::Register(const std::string& name, GameObject* go) {
    Pool& pool = CreatePools(name);
    const uint32_t index = uint32_t(pool.list.size());
    pool.list.emplace_back(go);
    pool.queued.push_back(0);
    placeOf[go->Id()] = {&pool, index};
    if (!go->activeSelf()) Queue(pool, index);
}

void ObjectPool::Queue(Pool& pool, uint32_t index) {
    if (pool.queued[index]) return;
    pool.queued[index] = 1;
    pool.hidden.push_back(index);
    std::push_heap(pool.hidden.begin(), pool.hidden.end());
}

bool ObjectPool::Usable(const GameObject* go, const World* home) {
    return go && !go->IsDoomed() && (!home || &go->world() == home);
}

// The hidden object latest in the list. The ones the pool hid come first, latest on top; one that
// was shown again, destroyed or belongs to another world meanwhile is dropped. Only when none is
// left is the list walked, for objects hidden by other means.
GameObject* ObjectPool::LastHidden(Pool& pool, const World* home) {
    GameObject* found = nullptr;
    while (!found && !pool.hidden.empty()) {
        std::pop_heap(pool.hidden.begin(), pool.hidden.end());
        const uint32_t index = pool.hidden.back();
        pool.hidden.pop_back();
        pool.queued[index] = 0;
        GameObject* go = pool.list[index].Get();
        if (Usable(go, home) && !go->activeSelf()) found = go;
        else if (go && !go->IsDoomed() && !go->activeSelf()) elsewhere.push_back(index);  // another live world's
    }
    for (uint32_t index : elsewhere) Queue(pool, index);
    elsewhere.clear();
    if (found) return found;
    for (size_t i = pool.list.size(); i-- > 0;) {
        GameObject* go = pool.list[i].Get();
        if (Usable(go, home) && !go->activeSelf()) return go;
    }
    return nullptr;
}

Transform* ObjectPool::Take(const std::string& name, GameObject* model, const Vector3& position, Transform* parent,
                            Order order) {
    Pool& pool = CreatePools(name);
    const World* home = model ? &model->world() : parent ? &parent->world() : nullptr;

    if (GameObject* found = LastHidden(pool, home)) {
        Transform* t = found->transform();
        if (order == Order::ShowThenPlace) found->SetActive(true);
        t->SetParent(parent, true);
        t->SetLocalPosition(position);
        if (order == Order::PlaceThenShow) found->SetActive(true);
        return t;
    }

    if (!model) {
        if (parent) parent->world().log.Error("pool '" + name + "' has nothing to hand out and no template");
        return nullptr;
    }
    // The copy keeps the template's active flag: a hidden template's copy stays hidden until
    // it is handed out a second time.
    GameObject* copy = model->world().Instantiate(*model);
    if (!copy) return nullptr;
    Transform* t = copy->transform();
    if (order == Order::ShowThenPlace) Register(name, copy);
    t->SetParent(parent, true);
    t->SetLocalPosition(position);
    if (order == Order::PlaceThenShow) Register(name, copy);
    return t;
}

void ObjectPool::Prewarm(const std::string& name, GameObject* model, Transform* parent, size_t count) {
    if (!model || !parent) return;
    Transform* home = model->transform()->parent();
    if (!home || home->gameObject()->activeInHierarchy()) return;
    Pool& pool = CreatePools(name);
    while (pool.list.size() < count) {
        GameObject* copy = model->world().Instantiate(*model, home);
        if (!copy) return;
        copy->SetActive(false);
        copy->transform()->SetParent(parent, false);
        Register(name, copy);
    }
}

void ObjectPool::UnSpawn(GameObject* go) {
    if (!go) return;
    if (!placeOf.contains(go->Id())) return;
    if (go->activeSelf()) go->SetActive(false);
    // Its OnDisable may have shown it again, or cleared the pool: look again.
    auto it = placeOf.find(go->Id());
    if (it != placeOf.end() && !go->activeSelf()) Queue(*it->second.pool, it->second.index);
}

void ObjectPool::ClearPool(const std::string& name) {
    auto it = poolsDict.find(name);
    if (it == poolsDict.end()) return;
    const std::vector<Ref<GameObject>> list = std::move(it->second.list);
    poolsDict.erase(it);
    for (const Ref<GameObject>& ref : list) placeOf.erase(ref.Id());
    for (const Ref<GameObject>& ref : list)
        if (GameObject* go = ref.Get()) go->world().Destroy(go);
}

void ObjectPool::ClearPools() {
    const std::vector<std::string> keys = std::move(names);
    names.clear();
    for (const std::string& name : keys) ClearPool(name);
}
