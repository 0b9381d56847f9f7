#pragma once
// Follows the record a game writes of its stores' commits (SMASHFIELD_COMMIT_TRACE) as it comes,
// line by line: what the stores held when opened, and after each batch handed to the writer. A kill
// leaves the files holding the state after the newest batch or the one before, never another; a
// line cut short by the kill is no line (the game writes each one before its commit starts).

#include "tests/app/kills/StoredValues.h"

#include <cstdint>
#include <string>
#include <string_view>

class CommitRecord {
public:
    void Feed(std::string_view bytes);   // complete lines are taken in; a partial one waits

    struct Batch {
        StoredValues values;             // what the stores held once it was made
        uint64_t frame = 0;
        int line = 0;                    // of the commit and hold lines, from 1; 0 the open state
    };

    bool Opened() const { return opened; }
    const StoredValues& OpenValues() const { return open; }
    const Batch& Newest() const { return newest; }
    const Batch* BeforeNewest() const { return commits > 0 ? &before : nullptr; }  // the open state before the first batch
    uint64_t LastFrame() const { return lastFrame; }       // of any line
    int Commits() const { return commits; }
    int Holds() const { return holds; }
    int Lines() const { return commits + holds; }       // frame ends with writes to commit
    int Payments() const { return payments; }            // batches that pay into a station
    int Tied() const { return tied; }                    // batches that write both stores
    std::string_view Fault() const { return fault; }     // a line that is not a record

private:
    void Line(std::string_view line);

    std::string partial;
    bool opened = false;
    StoredValues open;
    Batch newest, before;
    uint64_t lastFrame = 0;
    int commits = 0, holds = 0, payments = 0, tied = 0;
    std::string fault;
};
