#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <utility>

namespace {

template <class H>
bool Takes(H* handler) {
    return dynamic_cast<Component*>(handler)->isActiveAndEnabled();
}

template <class H>
bool Handles(const GameObject& go) {
    for (const auto& c : go.Components())
        if (H* h = dynamic_cast<H*>(c.get()); h && Takes(h)) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    for (; go; go = go->Parent())
        if (Handles<H>(*go)) return go;
    return nullptr;
}

// Every enabled handler of H on go; a handler disabled by an earlier one is skipped. The handlers
// are taken before the first runs, so one that adds or removes components does not move the list.
template <class H, class Call>
void Execute(GameObject* go, Call call) {
    if (!go) return;
    constexpr size_t inlineCount = 8;
    H* inlineFound[inlineCount];
    std::vector<H*> many;
    size_t count = 0;
    for (const auto& c : go->Components()) {
        H* h = dynamic_cast<H*>(c.get());
        if (!h || c->IsDoomed()) continue;
        if (count < inlineCount) {
            inlineFound[count++] = h;
        } else {
            if (many.empty()) many.assign(inlineFound, inlineFound + inlineCount);
            many.push_back(h);
            ++count;
        }
    }
    H* const* found = many.empty() ? inlineFound : many.data();
    for (size_t i = 0; i < count; ++i)
        if (Takes(found[i])) call(*found[i]);
}

// Whether a comes after b in the hierarchy's drawing order (depth first, children after parents).
bool DrawnAfter(const Transform& a, const Transform& b) {
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t->parent(); t = t->parent()) ++d;
        return d;
    };
    const Transform* x = &a;
    const Transform* y = &b;
    int dx = depth(x), dy = depth(y);
    // A descendant is drawn after its ancestor.
    while (dx > dy) {
        x = x->parent(), --dx;
        if (x == y) return true;
    }
    while (dy > dx) {
        y = y->parent(), --dy;
        if (x == y) return false;
    }
    while (x->parent() != y->parent()) x = x->parent(), y = y->parent();
    return x != y && x->GetSiblingIndex() > y->GetSiblingIndex();
}

// The root canvas a hit belongs to, as the hierarchy stands: the topmost enabled canvas above the
// graphic. None when an object from the graphic up to that canvas is destroyed: it takes no
// presses in the frame it goes.
Canvas* HitRoot(const Graphic& g) {
    Canvas* root = nullptr;
    bool doomed = false, rootDoomed = false;
    for (const Transform* t = g.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        doomed = doomed || go->IsDoomed();
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            root = c;
            rootDoomed = doomed;
        }
    }
    return rootDoomed ? nullptr : root;
}

// Whether a is above b on one canvas: drawn later in the hierarchy, or later on the same object.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    if (a.gameObject != b.gameObject) return DrawnAfter(*a.gameObject->transform(), *b.gameObject->transform());
    for (const auto& c : a.gameObject->Components()) {
        if (c.get() == a.graphic) return false;
        if (c.get() == b.graphic) return true;
    }
    return false;
}

}  // namespace

struct DispatchScope {
    explicit DispatchScope(EventSystem& events) : events(events) {}
    ~DispatchScope() { events.dispatching = false; }
    EventSystem& events;
};

void EventSystem::Hand(PointerAction action, Vector2 screen, int pointerId) {
    if (observer) observer->Observe(action, action == PointerAction::Cancel ? Vector2(0) : screen, pointerId);
    handed.push_back(Handed{action, screen, pointerId});
}

Vector2 EventSystem::handedPosition(int pointerId) const {
    for (auto h = handed.rbegin(); h != handed.rend(); ++h)
        if (h->pointerId == pointerId && h->action != PointerAction::Cancel) return h->screen;
    for (const Pointer& p : pointers)
        if (p.id == pointerId) return p.data.position;
    return Latest().data.position;
}

void EventSystem::Run(Phase) {
    if (handed.empty()) return;
    delivering.swap(handed);                   // what a handler hands meanwhile waits for the next frame
    PointerObserver* const watching = std::exchange(observer, nullptr);  // told when handed
    for (const Handed& h : delivering) {
        switch (h.action) {
        case PointerAction::Down: PointerDown(h.screen, h.pointerId); break;
        case PointerAction::Move: PointerMove(h.screen, h.pointerId); break;
        case PointerAction::Up: PointerUp(h.screen, h.pointerId); break;
        case PointerAction::Cancel: PointerCancel(h.pointerId); break;
        }
    }
    observer = watching;
    delivering.clear();
}

bool EventSystem::Enter(const char* what, PointerAction action, Vector2 screen, int pointerId) {
    if (dispatching) {
        world.log.Error(std::string("EventSystem::") + what + " called from a pointer handler; ignored");
        return false;
    }
    if (observer) observer->Observe(action, screen, pointerId);
    dispatching = true;
    pointerKnown = true;
    return true;
}

EventSystem::Pointer* EventSystem::Find(int pointerId, bool make) {
    if (pointerId == mousePointer) return &pointers[0];
    Pointer* free = nullptr;
    for (size_t i = 1; i < pointers.size(); ++i) {
        Pointer& p = pointers[i];
        if (p.id == pointerId) return &p;
        // A finger's slot is taken again once it is lifted; the latest pointer's last, to keep its place.
        if (!p.pressed && (!free || free == &pointers[latest])) free = &p;
    }
    if (!make || !free) return nullptr;
    *free = Pointer{};
    free->id = pointerId;
    free->data.pointerId = pointerId;
    return free;
}

bool EventSystem::isPointerDown() const {
    for (const Pointer& p : pointers)
        if (p.pressed) return true;
    return false;
}

bool EventSystem::isPointerDown(int pointerId) const {
    for (const Pointer& p : pointers)
        if (p.id == pointerId && p.pressed) return true;
    return false;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    const Screen* screenSystem = world.Find<Screen>();
    if (!screenSystem) return;
    std::vector<Canvas*>& roots = scratchRoots;
    roots.clear();
    for (Canvas* c : screenSystem->canvases())
        if (c->renderMode == RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) roots.push_back(c);
    auto above = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return DrawnAfter(*a->transform(), *b->transform());
    };
    // A stable insertion sort: a handful of canvases, and std::stable_sort takes a heap buffer.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && above(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
    // Only graphics whose screen box holds the point are looked at; each is placed by its root's
    // rank, then by the drawing order within the canvas. Hits are few, so an insertion sort.
    scratchRanks.clear();
    if (GraphicRegistry* registry = world.Find<GraphicRegistry>()) {
        registry->ForEachUnder(screen, [&](Graphic& g) {
            Canvas* root = HitRoot(g);
            if (!root) return;
            const auto at = std::find(roots.begin(), roots.end(), root);
            if (at == roots.end() || !g.Unmasked(screen)) return;
            const RaycastResult hit{g.gameObject(), &g, root};
            const size_t rank = size_t(at - roots.begin());
            size_t i = out.size();
            out.push_back(hit);
            scratchRanks.push_back(rank);
            for (; i > 0 && (scratchRanks[i - 1] > rank || (scratchRanks[i - 1] == rank && Above(hit, out[i - 1]))); --i) {
                out[i] = out[i - 1];
                scratchRanks[i] = scratchRanks[i - 1];
            }
            out[i] = hit;
            scratchRanks[i] = rank;
        });
    }
}

GameObject* EventSystem::RaycastTop(Vector2 screen) const {
    RaycastAll(screen, scratchHits);
    return scratchHits.empty() ? nullptr : scratchHits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() const { return pointerKnown && RaycastTop(Latest().data.position) != nullptr; }

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    if (!Enter("PointerDown", PointerAction::Down, screen, pointerId)) return;
    DispatchScope scope(*this);
    Pointer* pointer = Find(pointerId, true);
    if (!pointer) {
        world.log.Warning("EventSystem: more than " + std::to_string(maxPointers - 1) + " fingers held; a press ignored");
        return;
    }
    latest = size_t(pointer - pointers.data());
    if (pointer->pressed) Release(*pointer, true);
    PointerEventData& data = pointer->data;
    data = PointerEventData{};
    data.pointerId = pointerId;
    data.position = data.pressPosition = screen;
    data.eligibleForClick = true;
    pointer->pressed = true;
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

void EventSystem::PointerMove(Vector2 screen, int pointerId) {
    if (!Enter("PointerMove", PointerAction::Move, screen, pointerId)) return;
    DispatchScope scope(*this);
    Pointer* pointer = Find(pointerId, true);
    if (!pointer) return;
    latest = size_t(pointer - pointers.data());
    PointerEventData& data = pointer->data;
    data.delta = screen - data.position;
    data.position = screen;
    // A pointer held still (a thumb resting on the joystick) has nothing new under it to find.
    if (!pointer->pressed || data.delta == Vector2(0)) return;
    data.pointerCurrentRaycast = RaycastTop(screen);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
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

void EventSystem::PointerUp(Vector2 screen, int pointerId) {
    if (!Enter("PointerUp", PointerAction::Up, screen, pointerId)) return;
    DispatchScope scope(*this);
    Pointer* pointer = Find(pointerId, true);
    if (!pointer) return;
    latest = size_t(pointer - pointers.data());
    PointerEventData& data = pointer->data;
    if (!pointer->pressed) {
        data.position = screen;
        return;
    }
    data.delta = screen - data.position;
    data.position = screen;
    data.pointerCurrentRaycast = RaycastTop(screen);
    Release(*pointer, true);
}

void EventSystem::PointerCancel(int pointerId) {
    if (!Enter("PointerCancel", PointerAction::Cancel, Vector2(0), pointerId)) return;
    DispatchScope scope(*this);
    if (Pointer* pointer = Find(pointerId, false); pointer && pointer->pressed) Release(*pointer, false);
}

void EventSystem::CancelAll() {
    for (const Pointer& p : pointers)
        if (p.pressed) PointerCancel(p.id);
}

void EventSystem::Release(Pointer& pointer, bool allowClick) {
    pointer.pressed = false;
    PointerEventData& data = pointer.data;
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
