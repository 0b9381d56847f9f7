#include "platform/scene/GameObject.h"

#include "platform/scene/World.h"

GameObject::GameObject(World& world, std::string objectName)
    : Object(world.Number()), name(std::move(objectName)), home(&world) {}

GameObject::~GameObject() = default;

size_t GameObject::ChildCount() const { return transformComponent->Children().size(); }

GameObject* GameObject::Child(size_t index) const { return transformComponent->Children()[index]->gameObject(); }

GameObject* GameObject::Parent() const {
    const Transform* parent = transformComponent->parent();
    return parent ? parent->gameObject() : nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        home->log.Error("layer " + std::to_string(layer) + " of '" + name + "' is outside 0 to 31; kept " +
                        std::to_string(layerIndex));
        return;
    }
    if (layer != layerIndex) ++layerChanges;
    layerIndex = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->MoveToWorld(Id().world());  // made outside this world: its id is taken again, in this one
    c->owner = this;
    components.push_back(std::move(component));
    if (activeTree) {
        home->Awaken(*c);
        if (c->enabledSelf && activeTree && !c->doomed) home->Enable(*c);
    }
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeOwn == value) return;
    activeOwn = value;
    RefreshActive(ParentActive());
}

bool GameObject::ParentActive() const {
    const Transform* parent = transformComponent->parent();
    // A root has no parent to ask, so its scene decides: in a dormant scene roots count as
    // inactive.
    return parent ? parent->gameObject()->activeInHierarchy() : !scene->dormant;
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeOwn && !doomed;
    if (now == activeTree) return;
    activeTree = now;
    if (now) Activate();
    else Deactivate();
    // Hooks above may have changed this object's state or children; follow what stands now. A
    // child's hooks may reorder its siblings too (a list row moving itself first): then the walk
    // starts over, and children already refreshed return at once.
    const std::vector<Transform*>& children = transformComponent->children;
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        // A child already as it should be (most of a dialog's hidden parts) is not called.
        const GameObject& kid = *child->gameObject();
        if ((activeTree && kid.activeOwn && !kid.doomed) == kid.activeTree) continue;
        child->gameObject()->RefreshActive(activeTree);
        if (i >= children.size() || children[i] != child) i = size_t(-1);
    }
}

void GameObject::Activate() {
    for (size_t i = 0; i < components.size() && activeTree; ++i) {
        Component& c = *components[i];
        if (c.doomed) continue;
        if (!c.awoken) home->Awaken(c);
        if (c.enabledSelf && activeTree && !c.live) home->Enable(c);
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        home->Disable(c);
        home->scheduler.StopAll(c.routines);
    }
}

bool GameObject::SendMessage(std::string_view method) {
    bool found = false;
    for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->doomed && components[i]->SendMessage(method)) found = true;
    return found;
}
