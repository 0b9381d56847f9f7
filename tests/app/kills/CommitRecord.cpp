/*
 * Rebuilds the contents of two stores from a stream of text lines. Feed cuts the bytes at newlines
 * and hands whole lines to Line, which reads a kind, a frame number and then the changes under
 * each store's heading. An open line sets the starting values, a commit line makes a new newest
 * batch and moves the last one to before, and a hold line is only counted. The first bad line or
 * token stays in fault while reading goes on.
 */
#include "tests/app/kills/CommitRecord.h"

#include <charconv>

void CommitRecord::Feed(std::string_view bytes) {
    for (size_t newline; (newline = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(newline + 1)) {
        if (partial.empty()) {
            Line(bytes.substr(0, newline));
        } else {
            // An earlier call ended inside this line, so its start is joined on first.
            partial.append(bytes.substr(0, newline));
            Line(partial);
            partial.clear();
        }
    }
    partial.append(bytes);
}

void CommitRecord::Line(std::string_view line) {
    const size_t space = line.find(' ');
    const std::string_view kind = line.substr(0, space);
    // Without a space the whole line goes, as npos + 1 would wrap to 0 and remove nothing.
    line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
    const size_t end = line.find(' ');
    const std::string_view number = line.substr(0, end);
    uint64_t frame = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), frame).ec != std::errc() ||
        (kind != "open" && kind != "commit" && kind != "hold")) {
        if (fault.empty()) fault = "not a record: " + std::string(kind) + " " + std::string(number);
        return;
    }
    lastFrame = frame;
    if (kind == "hold") {
        ++holds;
        return;
    }
    if (kind == "open") {
        opened = true;
        open = {};
        commits = holds = 0;
    } else {
        before = commits > 0 ? newest : Batch{open, 0, 0};
        ++commits;
    }
    // A commit line lists changes only, so they are laid over a copy of the newest values.
    StoredValues values = kind == "open" ? StoredValues{} : newest.values;
    Values* store = nullptr;
    bool pays = false;
    bool wroteSave = false, wrotePreferences = false;
    for (line.remove_prefix(end == std::string_view::npos ? line.size() : end); !line.empty();) {
        line.remove_prefix(1);
        const std::string_view token = line.substr(0, line.find(' '));
        line.remove_prefix(token.size());
        // A value such as "Name=3:" ends with a colon too, so a heading must also have no equals
        // sign.
        if (token.ends_with(':') && token.find('=') == std::string_view::npos) {
            store = token == "Save:" ? &values.save : token == "Preference:" ? &values.preferences : nullptr;
            continue;
        }
        const size_t equals = token.find('=');
        if (!store || equals == std::string_view::npos) {
            if (fault.empty()) fault = "not a value: " + std::string(token);
            continue;
        }
        const std::string_view key = token.substr(0, equals), value = token.substr(equals + 1);
        (store == &values.save ? wroteSave : wrotePreferences) = true;
        if (value.starts_with("0:")) {
            if (const auto it = store->find(key); it != store->end()) store->erase(it);
            continue;
        }
        (*store)[std::string(key)] = std::string(value);
        // A station's slot filling: its paid amount rises and is not yet cleared by a level-up.
        const bool paid = key.ends_with("Paid1") || key.ends_with("Paid2") || key.ends_with("Paid3");
        pays = pays || (store == &values.save && paid && value != "1:0");
    }
    if (kind == "open") {
        open = values;
        newest = {values, frame, 0};
    } else {
        newest = {std::move(values), frame, Lines()};
        payments += pays;
        tied += wroteSave && wrotePreferences;
    }
}
