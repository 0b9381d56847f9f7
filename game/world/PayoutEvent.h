#pragma once
// What the random events do to the payouts of nodes and characters, asked by the layers below
// them: the events (EventManager) implement it and provide it to the game model when they register.

class PayoutEvent {
public:
    virtual bool IsDouble() const = 0;   // payouts of characters and nodes are doubled now

protected:
    ~PayoutEvent() = default;
};
