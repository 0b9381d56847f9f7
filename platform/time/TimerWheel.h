#pragma once
// Timed waits of one clock, taken out in exact order: by due tick, then by the order made.
// Near waits sit in slots of 2^9 ticks (0.5 ms) over the next 4 s, each slot a list kept in
// order as waits go in (few share a slot, and most come in order); later waits sit in slots of
// 4 s over the next 18 minutes, the rest in one list, and a coarse slot is spread into fine ones
// as its time comes.
// A wait is a record of its owner's pool (Node: due, seq and next, the wheel's link), so putting
// one in allocates and copies nothing: the wheel links records by index, and the owner keeps the
// pool, which several wheels can share (a record is in one wheel at a time). Record 0 is never a
// wait. Putting one in or taking it out costs about the same at any number pending, and a frame
// skips the empty fine slots by a bit for each, so a quiet wheel costs next to nothing.

#include "platform/time/Ticks.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

template <class Node>
class TimerWheel {
public:
    static constexpr uint32_t None = 0;

    TimerWheel() = default;
    TimerWheel(const TimerWheel&) = delete;
    TimerWheel& operator=(const TimerWheel&) = delete;

    // The pool, before the first wait and whenever it moves.
    void Rebase(Node* pool);
    // Its due and seq set, the seq later than any in the wheel: among equal dues it goes last.
    // The pool (as last rebased) and the due are passed too, as the owner has them at hand.
    void Insert(Node* pool, uint32_t node, Ticks due);
    // Sets apart the waits due at or before now; NextDue hands them out in order (None when
    // done), and the record is then its owner's again. Waits put in meanwhile are not among
    // them, even when already due.
    void TakeDue(Ticks now);
    uint32_t NextDue();
    // Order made is compared as a distance, so it holds across the counter's wrap (waits pending
    // together are never 2^31 makings apart).
    static bool Earlier(const Node& a, const Node& b) {
        return a.due != b.due ? a.due < b.due : int32_t(a.seq - b.seq) < 0;
    }
    size_t Size() const { return count; }

private:
    static constexpr int FineShift = 9, FineBits = 13, CoarseShift = FineShift + FineBits, CoarseBits = 8;
    static constexpr Ticks FineSlots = Ticks(1) << FineBits, CoarseSlots = Ticks(1) << CoarseBits;

    struct List {
        uint32_t head = None, tail = None;
    };
    struct Slots {
        List fine[FineSlots];                // by due >> FineShift, within FineSlots of the cursor; in order
        List coarse[CoarseSlots];            // by due >> CoarseShift, for later coarse slots
        uint32_t last[FineSlots];            // placed last inside each fine slot: a burst goes on from there
        uint64_t occupied[FineSlots / 64];   // a bit for each fine slot that holds waits
    };

    void Occupy(Ticks at) { slots->occupied[at >> 6] |= uint64_t(1) << (at & 63); }
    void Vacate(Ticks at) { slots->occupied[at >> 6] &= ~(uint64_t(1) << (at & 63)); }
    Ticks NextOccupied(Ticks from, Ticks to) const;   // both in one coarse slot; to + 1 when none
    void Place(uint32_t node);
    void PlaceFar(uint32_t node);            // beyond the fine slots
    void InsertInOrder(Ticks slot, uint32_t node);
    [[gnu::noinline]] void InsertWithin(List& list, uint32_t& last, uint32_t node);
    void Append(List& list, uint32_t node);
    void Spread(List& list);                 // places a list's nodes again
    void EnterCoarseSlot();                  // the cursor reached a new coarse slot
    void Rebuild(Ticks now);

    Node* nodes = nullptr;
    std::unique_ptr<Slots> slots;            // made with the pool: most clocks of a test wait for nothing
    List beyond;                             // further than the coarse slots reach
    List ready;                              // due, in order, being handed out; tail stale when empty
    Ticks cursor = 0;                        // fine slot number; those before it are empty
    size_t count = 0;                        // in the slots, not counting ready
};

// The common paths, inline: every delayed call and timed wait goes through them.

// The common case first: due within the fine slots, at or after the slot's last (a new wait is
// made last, so only its due is compared); one unsigned test covers both ends of the range.
template <class Node>
[[gnu::always_inline]] inline void TimerWheel<Node>::Insert(Node* pool, uint32_t node, Ticks due) {
    assert(pool == nodes);
    ++count;
    const Ticks slot = due >> FineShift;
    if (uint64_t(slot - cursor) >= uint64_t(FineSlots)) [[unlikely]] return Place(node);
    const Ticks at = slot & (FineSlots - 1);
    List& list = slots->fine[at];
    const uint32_t tail = list.tail;
    if (tail == None) {
        Occupy(at);
        return Append(list, node);
    }
    if (due < pool[tail].due) [[unlikely]] return InsertWithin(list, slots->last[at], node);
    pool[node].next = None;
    pool[tail].next = node;
    list.tail = node;
}

template <class Node>
[[gnu::always_inline]] inline void TimerWheel<Node>::Append(List& list, uint32_t node) {
    const uint32_t tail = list.tail;   // read first: the store below could be to it, for all the compiler knows
    nodes[node].next = None;
    if (tail != None) nodes[tail].next = node;
    else list.head = node;
    list.tail = node;
}

template <class Node>
[[gnu::always_inline]] inline void TimerWheel<Node>::InsertInOrder(Ticks slot, uint32_t node) {
    List& list = slots->fine[slot];
    if (list.tail == None) Occupy(slot);
    if (list.tail == None || !Earlier(nodes[node], nodes[list.tail])) Append(list, node);
    else InsertWithin(list, slots->last[slot], node);
}

template <class Node>
[[gnu::always_inline]] inline void TimerWheel<Node>::Place(uint32_t node) {
    const Ticks slot = std::max(nodes[node].due >> FineShift, cursor);
    if (slot - cursor < FineSlots) InsertInOrder(slot & (FineSlots - 1), node);
    else PlaceFar(node);
}

template <class Node>
inline uint32_t TimerWheel<Node>::NextDue() {
    const uint32_t node = ready.head;
    if (node != None) ready.head = nodes[node].next;   // tail is left stale once empty: TakeDue looks at head
    return node;
}

// The rest, out of the common path.

// Slots are made with the pool: most clocks of a test never wait for anything.
template <class Node>
void TimerWheel<Node>::Rebase(Node* pool) {
    nodes = pool;
    if (!slots) slots = std::make_unique<Slots>();
}

// Earlier than the slot's last: from the last placed when that is earlier (a burst goes on from
// there, so it is tried first), else first or from the first.
template <class Node>
void TimerWheel<Node>::InsertWithin(List& list, uint32_t& last, uint32_t node) {
    Node* all = nodes;
    const Node& e = all[node];
    uint32_t at = last;
    if (at == None || Earlier(e, all[at])) {
        at = list.head;
        if (Earlier(e, all[at])) {
            all[node].next = at;
            list.head = node;
            last = node;
            return;
        }
    }
    while (!Earlier(e, all[all[at].next])) at = all[at].next;
    all[node].next = all[at].next;
    all[at].next = node;
    last = node;
}

// Later than the fine slots reach, so never in the cursor's own coarse slot.
template <class Node>
void TimerWheel<Node>::PlaceFar(uint32_t node) {
    const Ticks coarseSlot = nodes[node].due >> CoarseShift;
    if (coarseSlot - (cursor >> FineBits) < CoarseSlots) Append(slots->coarse[coarseSlot & (CoarseSlots - 1)], node);
    else Append(beyond, node);
}

template <class Node>
void TimerWheel<Node>::Spread(List& list) {
    uint32_t node = list.head;
    list = {};
    while (node != None) {
        const uint32_t next = nodes[node].next;
        Place(node);
        node = next;
    }
}

template <class Node>
void TimerWheel<Node>::EnterCoarseSlot() {
    const Ticks coarseSlot = cursor >> FineBits;
    if ((coarseSlot & (CoarseSlots - 1)) == 0) Spread(beyond);
    Spread(slots->coarse[coarseSlot & (CoarseSlots - 1)]);
}

template <class Node>
Ticks TimerWheel<Node>::NextOccupied(Ticks from, Ticks to) const {
    const Ticks first = from & (FineSlots - 1), end = to & (FineSlots - 1);
    Ticks word = first >> 6;
    uint64_t bits = slots->occupied[word] & (~uint64_t(0) << (first & 63));
    while (bits == 0) {
        if (++word > end >> 6) return to + 1;
        bits = slots->occupied[word];
    }
    const Ticks found = word * 64 + std::countr_zero(bits);
    return found <= end ? from + (found - first) : to + 1;
}

// The cursor goes from slot to slot that holds waits, by the bits of the occupied ones, and stops
// at each coarse slot it enters on the way, whose waits are spread into the fine slots first.
template <class Node>
void TimerWheel<Node>::TakeDue(Ticks now) {
    const Ticks target = now >> FineShift;
    if (count == 0) {
        cursor = std::max(cursor, target);
        return;
    }
    if (ready.head == None) ready.tail = None;
    if (target - cursor > FineSlots * CoarseSlots) return Rebuild(now);
    Node* all = nodes;
    while (count > 0) {
        const Ticks windowEnd = cursor | (FineSlots - 1);
        const Ticks limit = std::min(target, windowEnd);
        const Ticks next = NextOccupied(cursor, limit);
        if (next > limit) {
            if (limit == target) {
                cursor = target;
                return;
            }
            cursor = windowEnd + 1;
            EnterCoarseSlot();
            continue;
        }
        cursor = next;
        const Ticks at = cursor & (FineSlots - 1);
        List& slot = slots->fine[at];
        uint32_t last = None;
        if (cursor < target) {
            // A slot before now's gives all its waits.
            if (slot.head != None) {
                last = slot.tail;
                for (uint32_t n = slot.head; n != None; n = all[n].next) --count;
            }
        } else {
            // The slot of now gives its waits up to now: a prefix, since a slot is in order.
            for (uint32_t n = slot.head; n != None && all[n].due <= now; n = all[n].next) {
                last = n;
                --count;
            }
        }
        if (last != None) {
            if (ready.head != None) all[ready.tail].next = slot.head;
            else ready.head = slot.head;
            ready.tail = last;
            slot.head = all[last].next;
            all[last].next = None;
            if (slot.head == None) {
                slot.tail = None;
                Vacate(at);
            }
            slots->last[at] = None;
        }
        if (cursor == target) return;
        ++cursor;
        if ((cursor & (FineSlots - 1)) == 0) EnterCoarseSlot();
    }
    cursor = std::max(cursor, target);   // nothing waits: no coarse slot to spread on the way
}

// After a jump of more than the coarse slots reach: every wait is placed again from now, and
// those due join ready in order.
template <class Node>
void TimerWheel<Node>::Rebuild(Ticks now) {
    std::vector<uint32_t> all;
    auto collect = [&](List& list) {
        for (uint32_t n = list.head; n != None; n = nodes[n].next) all.push_back(n);
        list = {};
    };
    if (slots) {
        for (List& list : slots->fine) collect(list);
        for (List& list : slots->coarse) collect(list);
        std::fill(std::begin(slots->last), std::end(slots->last), None);
        std::fill(std::begin(slots->occupied), std::end(slots->occupied), 0);
    }
    collect(beyond);
    std::sort(all.begin(), all.end(), [&](uint32_t a, uint32_t b) { return Earlier(nodes[a], nodes[b]); });
    cursor = now >> FineShift;
    count = 0;
    for (uint32_t n : all) {
        if (nodes[n].due <= now) {
            Append(ready, n);
        } else {
            ++count;
            Place(n);
        }
    }
}
