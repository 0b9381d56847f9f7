#include "platform/time/TimerWheel.h"

#include <algorithm>


// Slots are made with the first node: most clocks of a test never wait for anything.
uint32_t TimerWheel::NewNode() {
    if (!slots) slots = std::make_unique<Slots>();
    nodes.emplace_back();
    return uint32_t(nodes.size() - 1);
}

// Earlier than the slot's last: after the first or from the last placed, when that is earlier.
void TimerWheel::InsertWithin(List& list, uint32_t& last, uint32_t node) {
    Node* all = nodes.data();
    const Entry& e = all[node].entry;
    if (Earlier(e, all[list.head].entry)) {
        all[node].next = list.head;
        list.head = node;
        last = node;
        return;
    }
    uint32_t at = last != None && !Earlier(e, all[last].entry) ? last : list.head;
    while (!Earlier(e, all[all[at].next].entry)) at = all[at].next;
    all[node].next = all[at].next;
    all[at].next = node;
    last = node;
}

// Later than the fine slots reach, so never in the cursor's own coarse slot.
void TimerWheel::PlaceFar(uint32_t node) {
    const Ticks coarseSlot = nodes[node].entry.due >> CoarseShift;
    if (coarseSlot - (cursor >> FineBits) < CoarseSlots) Append(slots->coarse[coarseSlot & (CoarseSlots - 1)], node);
    else Append(beyond, node);
}

void TimerWheel::Spread(List& list) {
    uint32_t node = list.head;
    list = {};
    while (node != None) {
        const uint32_t next = nodes[node].next;
        Place(node);
        node = next;
    }
}

void TimerWheel::EnterCoarseSlot() {
    const Ticks coarseSlot = cursor >> FineBits;
    if ((coarseSlot & (CoarseSlots - 1)) == 0) Spread(beyond);
    Spread(slots->coarse[coarseSlot & (CoarseSlots - 1)]);
}

void TimerWheel::TakeDue(Ticks now) {
    const Ticks target = now >> FineShift;
    if (count == 0) {
        cursor = std::max(cursor, target);
        return;
    }
    if (ready.head == None) ready.tail = None;
    if (target - cursor > FineSlots * CoarseSlots) return Rebuild(now);
    Node* all = nodes.data();
    while (count > 0) {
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
            for (uint32_t n = slot.head; n != None && all[n].entry.due <= now; n = all[n].next) {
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
            if (slot.head == None) slot.tail = None;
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
void TimerWheel::Rebuild(Ticks now) {
    std::vector<uint32_t> all;
    auto collect = [&](List& list) {
        for (uint32_t n = list.head; n != None; n = nodes[n].next) all.push_back(n);
        list = {};
    };
    if (slots) {
        for (List& list : slots->fine) collect(list);
        for (List& list : slots->coarse) collect(list);
        std::fill(std::begin(slots->last), std::end(slots->last), None);
    }
    collect(beyond);
    std::sort(all.begin(), all.end(), [&](uint32_t a, uint32_t b) { return Earlier(nodes[a].entry, nodes[b].entry); });
    cursor = now >> FineShift;
    count = 0;
    for (uint32_t n : all) {
        if (nodes[n].entry.due <= now) {
            Append(ready, n);
        } else {
            ++count;
            Place(n);
        }
    }
}
