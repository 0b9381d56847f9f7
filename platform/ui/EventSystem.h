#pragma once
// Routes pointers (the mouse and each finger, told apart by a pointer id) to the UI, in screen
// pixels, origin bottom-left. Each pointer has its own press and drag: a finger holding a drag
// keeps it while another finger presses and lifts elsewhere.
// Front ends hand their input in between frames (Hand); the world delivers it at Phase::Input of
// its next Step, in the order handed. The direct calls (PointerDown, ...) are handled at once. The target of a press is the topmost
// raycast graphic under the pointer: screen canvases by sorting order, then by hierarchy order;
// within a canvas, later in the hierarchy is above. Events go to that object or its nearest
// ancestor that handles them (see EventHandlers.h for the order of events).
// It also records the selected control, set when an interactable control is pressed.

#include "platform/scene/World.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerObserver.h"

#include <array>
#include <vector>

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;                  // the root canvas it was found under
};

class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world) : world(world) { world.RunIn(Phase::Input, this, SystemOrder::input); }
    void Run(Phase) override;          // delivers the handed input

    static constexpr int mousePointer = 0;     // the mouse, and the one pointer of the single-pointer callers
    static constexpr size_t maxPointers = 10;  // held at once, the mouse and 9 fingers; a press beyond is ignored

    // Between frames: an event for the next Step's Input phase. screen is unused for Cancel.
    void Hand(PointerAction action, Vector2 screen = {}, int pointerId = mousePointer);
    // Where the pointer is once the handed input is delivered.
    Vector2 handedPosition(int pointerId = mousePointer) const;

    // Input. A press while the same pointer is held first releases the held one where it is.
    void PointerDown(Vector2 screen, int pointerId = mousePointer);
    void PointerMove(Vector2 screen, int pointerId = mousePointer);
    void PointerUp(Vector2 screen, int pointerId = mousePointer);
    void PointerCancel(int pointerId = mousePointer);  // the press ends where it is, without a click
    void CancelAll();                          // every held press ends so
    void Click(Vector2 screen, int pointerId = mousePointer) {
        PointerDown(screen, pointerId);
        PointerUp(screen, pointerId);
    }

    bool isPointerDown() const;                // any pointer held
    bool isPointerDown(int pointerId) const;
    // The pointer of the latest event.
    Vector2 pointerPosition() const { return Latest().data.position; }
    const PointerEventData& pointerEventData() const { return Latest().data; }
    bool IsPointerOverGameObject() const;      // a raycast target lies under the last pointer position

    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;  // topmost first
    GameObject* RaycastTop(Vector2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected = object; }

    float pixelDragThreshold = 10;             // screen pixels moved before a press becomes a drag
    // Told of each event taken (not one refused during dispatch), and of each handed one as it is
    // handed (it is taken at delivery, outside any dispatch); set by a front end only while it
    // hands its input in, so the game's own calls during a frame are not among them.
    PointerObserver* observer = nullptr;

private:
    struct Pointer {
        int id = mousePointer;
        bool pressed = false;
        PointerEventData data;
    };
    bool Enter(const char* what, PointerAction action, Vector2 screen, int pointerId);
    // The pointer's slot; a new one (the slot of a pointer not held) when make is set and it has
    // none, or none when all are held.
    Pointer* Find(int pointerId, bool make);
    const Pointer& Latest() const { return pointers[latest]; }
    void Release(Pointer& pointer, bool allowClick);
    friend struct DispatchScope;

    struct Handed {
        PointerAction action;
        Vector2 screen;
        int pointerId;
    };

    World& world;
    std::vector<Handed> handed, delivering;
    // Slot 0 is the mouse's, always; the others are taken by fingers while they are held.
    std::array<Pointer, maxPointers> pointers{};
    size_t latest = 0;
    Ref<GameObject> selected;
    bool pointerKnown = false;                 // any input yet
    bool dispatching = false;                  // handlers may not inject input themselves
    // Scratch of the raycasts, kept so that moving a pointer allocates nothing once warm.
    mutable std::vector<Canvas*> scratchRoots;
    mutable std::vector<size_t> scratchRanks;     // the root canvas's rank of each hit
    mutable std::vector<RaycastResult> scratchHits;
};
