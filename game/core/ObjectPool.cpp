#include "game/core/ObjectPool.h"

#include <algorithm>

std::unique_ptr<ObjectPool> ObjectPool::_instance;

ObjectPool& ObjectPool::Instance() {
    if (!_instance) _instance = std::make_unique<ObjectPool>();
    return *_instance;
}

void ObjectPool::ResetInstance() { _instance.reset(); }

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
    return it == poolsDict.end() ? nullptr : &it->second;
}

void ObjectPool::CreatePools(const std::string& name) {
    if (poolsDict.contains(name)) return;
    poolsDict.emplace(name, std::vector<Ref<GameObject>>{});
    names.push_back(name);
}

// The copy's hooks may have used the pool meanwhile (even cleared it), so the list is looked up
// again rather than held.
void ObjectPool::Register(const std::string& name, GameObject* go) {
    CreatePools(name);
    poolsDict[name].emplace_back(go);
}

// The walk does not stop at the first hit: among several hidden objects the one nearest the
// end of the list goes out.
GameObject* ObjectPool::LastHidden(const std::vector<Ref<GameObject>>& list, const World* home) const {
    GameObject* found = nullptr;
    for (const Ref<GameObject>& ref : list) {
        GameObject* go = ref.Get();
        if (!go || go->IsDoomed() || (home && &go->world() != home)) continue;
        if (!go->activeSelf()) found = go;
    }
    return found;
}

Transform* ObjectPool::Take(const std::string& name, GameObject* model, const Vector3& position, Transform* parent,
                            Order order) {
    CreatePools(name);
    const World* home = model ? &model->world() : parent ? &parent->world() : nullptr;

    if (GameObject* found = LastHidden(poolsDict[name], home)) {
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

void ObjectPool::UnSpawn(GameObject* go) {
    if (!go) return;
    const Ref<GameObject> ref(go);
    for (const auto& [key, list] : poolsDict) {
        if (std::find(list.begin(), list.end(), ref) == list.end()) continue;
        if (go->activeSelf()) go->SetActive(false);
    }
}

void ObjectPool::ClearPool(const std::string& name) {
    auto it = poolsDict.find(name);
    if (it == poolsDict.end()) return;
    const std::vector<Ref<GameObject>> list = std::move(it->second);
    poolsDict.erase(it);
    for (const Ref<GameObject>& ref : list)
        if (GameObject* go = ref.Get()) go->world().Destroy(go);
}

void ObjectPool::ClearPools() {
    const std::vector<std::string> keys = std::move(names);
    names.clear();
    for (const std::string& name : keys) ClearPool(name);
}
