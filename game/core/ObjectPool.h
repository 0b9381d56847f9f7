#pragma once
// Named lists of reusable scene objects. Taking an object reuses a hidden one from the key's
// list or copies the template; returning one only hides it. A key says nothing about the
// template: whoever asks for a key gets any object made under it, so callers sharing a key
// use interchangeable templates. One pool per world, made on first use and deleted with it.
//
// It holds weak references, so an object that was destroyed, or belongs to another world (one
// handed to it by mistake), is never handed out or touched again.
//
// Among the hidden objects of a key the one latest in its list goes out. The pool keeps those it
// hid (or made hidden) in order, so a spawn or a return costs the same with 50 objects or 10,000;
// an object hidden by other means than UnSpawn is found by a walk of the list once none of those
// is left.

#include "platform/base/Object.h"
#include "platform/scene/All.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ObjectPool {
public:
    static ObjectPool& Instance(const World& world);      // the world's pool, made on first use
    static void ResetInstance(World& world);        // forgets every key without touching objects; for tests

    // Gives the transform of the object handed out; none when there is nothing to reuse and
    // no template. A new copy keeps the template's active flag; a reused object is switched on
    // after it is placed, so its OnEnable sees the new parent and position.
    Transform* Spawn(const std::string& name, GameObject* model, const Vector3& position, Transform* parent);
    void UnSpawn(GameObject* go);     // hides a shown object of any list; others are left alone

    // The same pair, except that a new copy joins the list before it is placed and a reused
    // object is switched on before it is placed (its OnEnable sees the old place).
    Transform* AddEnergySpawn(const std::string& name, GameObject* model, const Vector3& position, Transform* parent);
    void AddEnergyUnSpawn(GameObject* go);

    // Makes hidden copies of model under the key until it holds count, parked under parent, so
    // that play hands out copies made while loading instead of making them. The model must lie
    // in an inactive hierarchy (a template), so that no copy wakes before it is handed out.
    void Prewarm(const std::string& name, GameObject* model, Transform* parent, size_t count);
    void ClearPools();                // destroys every pooled object and forgets every key

    const std::vector<std::string>& Names() const { return names; }
    const std::vector<Ref<GameObject>>* List(const std::string& name) const;  // none for an unknown key

private:
    enum class Order { PlaceThenShow, ShowThenPlace };

    // Every object made under one key, and the places in that list of the objects the pool hid,
    // as a heap with the latest place on top (flagged, so a place is in it once).
    struct Pool {
        std::vector<Ref<GameObject>> list;
        std::vector<uint32_t> hidden;
        std::vector<uint8_t> queued;
    };
    struct Place {
        Pool* pool;
        uint32_t index;
    };

    Transform* Take(const std::string& name, GameObject* model, const Vector3& position, Transform* parent,
                    Order order);
    GameObject* LastHidden(Pool& pool, const World* home);
    static bool Usable(const GameObject* go, const World* home);
    static void Queue(Pool& pool, uint32_t index);
    void Register(const std::string& name, GameObject* go);
    Pool& CreatePools(const std::string& name);
    void ClearPool(const std::string& name);

    std::unordered_map<std::string, Pool> poolsDict;                 // every object made per key
    std::vector<std::string> names;                                  // keys in order of creation
    std::unordered_map<ObjectId, Place, ObjectIdHash> placeOf;       // where each pooled object is listed
    std::vector<uint32_t> elsewhere;                                 // scratch: hidden ones of another world
};
