/*
 * Builds one text line in a member string and sends it to a file descriptor. Begin starts the line
 * over, Store and Value append to it, and End adds the newline and writes it, so a record needs
 * its calls in that order.
 */
#include "platform/store/CommitTrace.h"

#include "platform/base/Compat.h"
#include "platform/store/StoreFile.h"

#include <cerrno>
#include <charconv>
#include <unistd.h>

void CommitTrace::Begin(std::string_view kind, uint64_t frame) {
    line.assign(kind);
    line += ' ';
    line += std::to_string(frame);
}

void CommitTrace::Store(std::string_view label) {
    line += ' ';
    line += label;
    line += ':';
}

void CommitTrace::Escaped(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as 0xE9 would be negative and index hex
        // out of bounds. As unsigned it gives 0xE and 9, so %E9.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '.' ||
            c == '+' || c == '-') {
            line += c;
        } else {
            line += '%';
            line += hex[u >> 4];
            line += hex[u & 15];
        }
    }
}

void CommitTrace::Value(std::string_view key, int type, int64_t integer, double real, std::string_view text) {
    line += ' ';
    Escaped(key);
    line += '=';
    line += std::to_string(type);
    line += ':';
    switch (type) {
    case 0: return;
    case int(ValueType::Float): {
        char digits[40];
        const auto end = std::to_chars(digits, digits + sizeof digits, real).ptr;  // the shortest that reads back the same
        line.append(digits, end);
        return;
    }
    case int(ValueType::Text): return Escaped(text);
    default: line += std::to_string(integer);
    }
}

void CommitTrace::End() {
    line += '\n';
    // A record cut short is worse than none: a harness reads only whole lines.
    for (size_t done = 0; done < line.size();) {
        // write may take fewer bytes than asked, so the loop goes on from done.
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}
