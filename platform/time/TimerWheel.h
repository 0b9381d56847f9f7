#pragma once
// Timed waits of one clock, taken out in exact order: by due tick, then by the order made.
// Near waits sit in slots of 2^9 ticks (0.5 ms) over the next 4 s, each slot a list kept in
// order as waits go in (few share a slot, and most come in order); later waits sit in slots of
// 4 s over the next 18 minutes, the rest in one list, and a coarse slot is spread into fine ones
// as its time comes. Entries are nodes of one pool, so a wait allocates nothing once the pool
// has grown to the most ever pending, and putting one in or taking it out costs about the same
// at any number pending.

#include "platform/time/Ticks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class TimerWheel {
public:
    struct Entry {
        Ticks due;
        uint32_t seq;          // order made
        uint32_t index;        // call record or routine slot
        uint32_t generation;   // of that record or slot when the entry was made
        bool isCall;
    };

    void Insert(const Entry& entry);
    // Sets apart the waits due at or before now; NextDue hands them out in order. Waits put in
    // meanwhile are not among them, even when already due.
    void TakeDue(Ticks now);
    bool NextDue(Entry& out);
    bool NextDue(uint32_t& index, uint32_t& generation, bool& isCall);   // the parts a drain reads
    static bool Earlier(const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }
    size_t Size() const { return count; }

private:
    static constexpr int FineShift = 9, FineBits = 13, CoarseShift = FineShift + FineBits, CoarseBits = 8;
    static constexpr Ticks FineSlots = Ticks(1) << FineBits, CoarseSlots = Ticks(1) << CoarseBits;
    static constexpr uint32_t None = 0;  // node 0 is never used

    struct Node {
        Entry entry;
        uint32_t next;
    };
    struct List {
        uint32_t head = None, tail = None;
    };
    struct Slots {
        List fine[FineSlots];                // by due >> FineShift, within FineSlots of the cursor; in order
        List coarse[CoarseSlots];            // by due >> CoarseShift, for later coarse slots
        uint32_t last[FineSlots];            // placed last inside each fine slot: a burst goes on from there
    };

    void Place(uint32_t node);
    void PlaceFar(uint32_t node);            // beyond the fine slots
    void InsertInOrder(Ticks slot, uint32_t node);
    void InsertWithin(List& list, uint32_t& last, uint32_t node);
    void Append(List& list, uint32_t node);
    uint32_t NewNode();
    void Spread(List& list);                 // places a list's nodes again
    void EnterCoarseSlot();                  // the cursor reached a new coarse slot
    void Rebuild(Ticks now);

    std::vector<Node> nodes{1};
    std::unique_ptr<Slots> slots;            // made with the first wait: most clocks of a test wait for nothing
    List beyond;                             // further than the coarse slots reach
    List ready;                              // due, in order, being handed out; tail stale when empty
    uint32_t freeNodes = None;
    Ticks cursor = 0;                        // fine slot number; those before it are empty
    size_t count = 0;                        // in the slots, not counting ready
};

// The common paths, inline: every delayed call and timed wait goes through them.

[[gnu::always_inline]] inline void TimerWheel::Insert(const Entry& entry) {
    uint32_t node = freeNodes;
    if (node != None) freeNodes = nodes[node].next;
    else node = NewNode();
    nodes[node].entry = entry;
    ++count;
    Place(node);
}

[[gnu::always_inline]] inline void TimerWheel::Append(List& list, uint32_t node) {
    nodes[node].next = None;
    if (list.tail != None) nodes[list.tail].next = node;
    else list.head = node;
    list.tail = node;
}

[[gnu::always_inline]] inline void TimerWheel::InsertInOrder(Ticks slot, uint32_t node) {
    List& list = slots->fine[slot];
    if (list.tail == None || !Earlier(nodes[node].entry, nodes[list.tail].entry)) Append(list, node);
    else InsertWithin(list, slots->last[slot], node);
}

[[gnu::always_inline]] inline void TimerWheel::Place(uint32_t node) {
    const Ticks slot = std::max(nodes[node].entry.due >> FineShift, cursor);
    if (slot - cursor < FineSlots) InsertInOrder(slot & (FineSlots - 1), node);
    else PlaceFar(node);
}

inline bool TimerWheel::NextDue(Entry& out) {
    const uint32_t node = ready.head;
    if (node == None) return false;
    Node& n = nodes[node];
    out = n.entry;
    ready.head = n.next;   // tail is left stale once empty: TakeDue looks at head
    n.next = freeNodes;
    freeNodes = node;
    return true;
}

inline bool TimerWheel::NextDue(uint32_t& index, uint32_t& generation, bool& isCall) {
    const uint32_t node = ready.head;
    if (node == None) return false;
    Node& n = nodes[node];
    index = n.entry.index;
    generation = n.entry.generation;
    isCall = n.entry.isCall;
    ready.head = n.next;   // tail is left stale once empty: TakeDue looks at head
    n.next = freeNodes;
    freeNodes = node;
    return true;
}
