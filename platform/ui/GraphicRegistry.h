#pragma once
// The graphics that are enabled and active, which are all that a pointer can hit: each joins in
// its OnEnable and leaves in its OnDisable. For each it keeps the rectangle's screen plane and
// the box around it, made again only when the graphic's placement or some rectangle's size
// changed, so a raycast compares boxes and solves only for the few graphics under the pointer.
// The list is unordered; the event system orders the hits. A rectangle destroyed on its own (its
// object kept) leaves the boxes at the end of its frame, when it is deleted.

#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransformUtility.h"

#include <cstdint>
#include <vector>

class GraphicRegistry final : public WorldSystem {
public:
    explicit GraphicRegistry(World&) { entries.reserve(512); }
    void Run(Phase) override {}

    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);
    size_t size() const { return entries.size(); }

    // Every raycast target whose own rectangle holds the screen point, as
    // RectTransformUtility::RectangleContainsScreenPoint finds it, in no particular order. Masks
    // and canvases are the caller's.
    template <class Visit>
    void ForEachUnder(Vector2 screen, Visit visit) {
        Refresh();
        for (Entry& e : entries) {
            if (!e.graphic->raycastTarget) continue;  // many move every frame and take no hits
            if (!e.made || e.version != e.transform->Version()) Make(e);
            if (e.box.Contains(screen) && Holds(e, screen)) visit(*e.graphic);
        }
    }

private:
    struct Entry {
        Graphic* graphic;
        const Transform* transform;
        Rect box;                               // on screen, a little wider than the rectangle
        Rect rect;                              // the rectangle in its own space
        RectTransformUtility::ScreenPlane plane;
        uint32_t version = 0;                   // the transform's placement count when made
        bool made = false;
        bool hasRect = false;
    };
    void Refresh();
    static void Make(Entry& e);
    static bool Holds(const Entry& e, Vector2 screen);

    std::vector<Entry> entries;
    uint64_t rects = 0;                         // RectTransform::ChangeCount() when last looked
};
