#pragma once
// One slot per type, held by a world: where a world keeps the one object of a kind it may have
// (the game's managers), so that two worlds of one process never reach each other's. A slot
// either names an object that lives elsewhere (Get/Set: its owner fills and empties it) or owns
// one made on first use and deleted with the table (Own/Drop).
//
// A type's slot number is process-wide (given on first use, main thread only); the values are
// the table's own.

#include <cstddef>
#include <vector>

class SlotTable {
public:
    SlotTable() = default;
    ~SlotTable();
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    template <class T> T* Get() const {
        const size_t i = Index<T>();
        return i < named.size() ? static_cast<T*>(named[i]) : nullptr;
    }
    template <class T> void Set(T* value) {
        const size_t i = Index<T>();
        if (i >= named.size()) named.resize(i + 1, nullptr);
        named[i] = value;
    }

    // Made on first use, so a world that never asks for one never makes one.
    template <class T> T& Own() const {
        const size_t i = Index<T>();
        if (i >= owned.size()) owned.resize(i + 1);
        if (!owned[i].object) owned[i] = {new T(), [](void* p) { delete static_cast<T*>(p); }};
        return *static_cast<T*>(owned[i].object);
    }
    template <class T> void Drop() {
        const size_t i = Index<T>();
        if (i < owned.size()) Release(owned[i]);
    }

private:
    struct Owned {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    static size_t NextIndex();
    static void Release(Owned& owned);
    template <class T> static size_t Index() {
        static const size_t index = NextIndex();
        return index;
    }

    std::vector<void*> named;     // by slot number
    mutable std::vector<Owned> owned;  // by slot number; filled on first use
};
