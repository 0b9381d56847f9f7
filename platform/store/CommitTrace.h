#pragma once
// A record of what a pair of tied stores holds and hands its writer, one line a frame end, for a
// harness that kills the program and then compares the files with what they were promised to hold.
// Each line goes out in one write(2), before the commit it names starts, so whatever a killed
// process had its writer commit is already in the record:
//   open 0 Save: KEY=TYPE:VALUE ... Preference: ...   what each store holds once opened
//   commit FRAME Save: ... Preference: ...            the writes handed to the writer
//   hold FRAME                                        writes left pending for a later commit
// TYPE is the stored ValueType, 0 a deletion (with no value); a real number has the fewest digits that read back the same; every byte
// of a key or value but letters, digits and "_.+-" is %XX. FRAME counts the leader's frame ends.

#include <cstdint>
#include <string>
#include <string_view>

class CommitTrace {
public:
    explicit CommitTrace(int fd) : fd(fd) {}

    void Begin(std::string_view kind, uint64_t frame);
    void Store(std::string_view label);
    void Value(std::string_view key, int type, int64_t integer, double real, std::string_view text);
    void End();  // writes the line

private:
    void Escaped(std::string_view bytes);

    const int fd;
    std::string line;
};
