#pragma once
// Fills the object pools on the game scene's first frame with as many copies as play at its
// busiest keeps out at once, so that breaking nodes, labels, bursts and fly icons never copy a
// template in the middle of play. Where play places copies under other objects (a blow's effect
// under what was struck), those keep room among their children for every copy. Labels bring
// canvases of their own: the screen keeps room for every canvas of the scene shown at once.

#include "platform/scene/All.h"

#include <string>
#include <vector>

class PoolWarmer final : public ComponentOf<PoolWarmer> {
public:
    struct Entry {
        std::string key;                      // the pool key the game spawns under
        Ref<GameObject> model;                // its template
        Ref<Transform> parent;                // where the copies wait
        size_t count = 0;
        std::vector<Ref<Transform>> hosts;    // where play places the copies
    };
    std::vector<Entry> entries;

protected:
    void Start() override;
};
