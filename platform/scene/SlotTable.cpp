#include "platform/scene/SlotTable.h"

SlotTable::~SlotTable() {
    for (Owned& o : owned) Release(o);
}

size_t SlotTable::NextIndex() {
    static size_t next = 0;
    return next++;
}

void SlotTable::Release(Owned& o) {
    if (!o.object) return;
    void* object = o.object;
    o.object = nullptr;       // an object whose deletion asks for its own slot again finds it empty
    o.destroy(object);
}
