#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace {

template <class H>
bool Takes(H* handler) {
    return dynamic_cast<Component*>(handler)->isActiveAndEnabled();
}

template <class H>
bool Handles(const GameObject& go) {
    std::vector<H*> found;
    go.GetComponents<H>(found);
    return std::any_of(found.begin(), found.end(), Takes<H>);
}

// The object itself or its nearest ancestor with an enabled handler of H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    for (; go; go = go->Parent())
        if (Handles<H>(*go)) return go;
    return nullptr;
}

// Every enabled handler of H on go; a handler disabled by an earlier one is skipped.
template <class H, class Call>
void Execute(GameObject* go, Call call) {
    if (!go) return;
    std::vector<H*> found;
    go->GetComponents<H>(found);
    for (H* h : found)
        if (Takes(h)) call(*h);
}

std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* at = &t; at; at = at->parent()) path.push_back(at->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

void CollectHits(Transform& t, Canvas* canvas, Vector2 screen, std::vector<RaycastResult>& out,
                 std::vector<Graphic*>& scratch) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy() || go->IsDoomed()) return;
    scratch.clear();
    go->GetComponents<Graphic>(scratch);
    for (Graphic* g : scratch)
        if (g->enabled() && g->raycastTarget && g->Raycast(screen)) out.push_back({go, g, canvas});
    for (Transform* child : t.Children()) CollectHits(*child, canvas, screen, out, scratch);
}

}  // namespace

struct DispatchScope {
    explicit DispatchScope(EventSystem& events) : events(events) {}
    ~DispatchScope() { events.dispatching = false; }
    EventSystem& events;
};

bool EventSystem::Enter(const char* what) {
    if (dispatching) {
        world.log.Error(std::string("EventSystem::") + what + " called from a pointer handler; ignored");
        return false;
    }
    dispatching = true;
    pointerKnown = true;
    return true;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    const Screen* screenSystem = world.Find<Screen>();
    if (!screenSystem) return;
    struct Root {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Root> roots;
    for (Canvas* c : screenSystem->canvases())
        if (c->renderMode == RenderMode::ScreenSpaceOverlay && c->isRootCanvas())
            roots.push_back({c, HierarchyPath(*c->transform())});
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
        return a.path > b.path;
    });
    std::vector<Graphic*> scratch;
    for (const Root& root : roots) {
        const size_t first = out.size();
        CollectHits(*root.canvas->transform(), root.canvas, screen, out, scratch);
        std::reverse(out.begin() + ptrdiff_t(first), out.end());  // drawn later is above
    }
}

GameObject* EventSystem::RaycastTop(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() const { return pointerKnown && RaycastTop(data.position) != nullptr; }

void EventSystem::PointerDown(Vector2 screen) {
    if (!Enter("PointerDown")) return;
    DispatchScope scope(*this);
    if (pressed) Release(true);
    data = PointerEventData{};
    data.position = data.pressPosition = screen;
    data.eligibleForClick = true;
    pressed = true;
    GameObject* over = RaycastTop(screen);
    data.pointerCurrentRaycast = data.pointerPressRaycast = over;
    data.rawPointerPress = over;

    // A press away from the selected control clears it; a control selects itself as it is pressed.
    if (HandlerOf<Selectable>(over) != selected.Get()) selected = nullptr;
    GameObject* press = HandlerOf<IPointerDownHandler>(over);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!press) press = HandlerOf<IPointerClickHandler>(over);
    data.pointerPress = press;

    GameObject* drag = HandlerOf<IDragHandler>(over);
    data.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(Vector2 screen) {
    if (!Enter("PointerMove")) return;
    DispatchScope scope(*this);
    data.delta = screen - data.position;
    data.position = screen;
    if (!pressed) return;
    data.pointerCurrentRaycast = RaycastTop(screen);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || data.delta == Vector2(0)) return;
    if (!data.dragging && (!data.useDragThreshold || Math::Distance(data.pressPosition, screen) >= pixelDragThreshold)) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag taken by another object than the pressed one (a list scrolled from one of its
    // buttons) ends that press: it gets its pointer up now and no click later.
    if (data.pointerPress.Id() != drag->Id()) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(Vector2 screen) {
    if (!Enter("PointerUp")) return;
    DispatchScope scope(*this);
    if (!pressed) {
        data.position = screen;
        return;
    }
    data.delta = screen - data.position;
    data.position = screen;
    data.pointerCurrentRaycast = RaycastTop(screen);
    Release(true);
}

void EventSystem::PointerCancel() {
    if (!Enter("PointerCancel")) return;
    DispatchScope scope(*this);
    if (pressed) Release(false);
}

void EventSystem::Release(bool allowClick) {
    pressed = false;
    GameObject* over = data.pointerCurrentRaycast.Get();
    GameObject* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (allowClick && press && data.eligibleForClick && HandlerOf<IPointerClickHandler>(over) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
}
