#pragma once
// The graphics that are enabled and active, which are all that a pointer can hit: each joins in
// its OnEnable and leaves in its OnDisable. Each keeps the screen box around its rectangle, made
// again only when its placement or some rectangle's size changed, so a raycast tests boxes and
// looks closer only at the few graphics under the pointer. The list is unordered; the event
// system orders the hits.

#include "platform/scene/World.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <vector>

class Graphic;

class GraphicRegistry final : public WorldSystem {
public:
    explicit GraphicRegistry(World&) { entries.reserve(512); }
    void Run(Phase) override {}

    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);
    size_t size() const { return entries.size(); }

    // Every raycast target whose screen box holds the point, in no particular order (the box is
    // a little larger than the rectangle: Graphic::Raycast decides).
    template <class Visit>
    void ForEachUnder(Vector2 screen, Visit visit) {
        for (Entry& e : entries)
            if (Candidate(e, screen)) visit(*e.graphic);
    }

private:
    struct Entry {
        Graphic* graphic;
        Rect box;
        uint64_t rects;        // RectTransform::ChangeCount() when the box was made
        uint32_t version;      // the transform's placement count then
        bool made;
    };
    static bool Candidate(Entry& e, Vector2 screen);
    static void MakeBox(Entry& e);

    std::vector<Entry> entries;
};
