#pragma once
// The one live implementer of an interface I in a world, so that a file of a lower layer reaches a
// component of a layer above it through I alone. Held by its owner's id: once the owner is gone it
// reads as none, so it never dangles.
//
//     world().Get<Provider<Hero>>().Set(*this, *this);   // in the hero's Awake
//     if (Hero* hero = Provider<Hero>::Of(world())) hero->SwitchAnim(0);

#include "platform/base/Object.h"
#include "platform/scene/World.h"

template <class I>
class Provider final : public WorldSystem {
public:
    explicit Provider(World&) {}
    void Run(Phase) override {}

    void Set(const Object& owner, I& implementer) {
        id = owner.Id();
        it = &implementer;
    }
    I* Get() const { return it && Object::Resolve(id) ? it : nullptr; }

    // The world's implementer; none where none was set (and nothing is made).
    static I* Of(const World& world) {
        const Provider* provider = world.Find<Provider>();
        return provider ? provider->Get() : nullptr;
    }

private:
    ObjectId id;
    I* it = nullptr;
};
