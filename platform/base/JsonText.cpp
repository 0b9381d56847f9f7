#include "platform/base/JsonText.h"

#include <algorithm>
#include <iterator>

using nlohmann::json;

namespace {

// Where to stop keeping the places of repeated keys: each place is as long as its depth.
constexpr size_t keptPlaces = 32;
constexpr size_t describedLength = 40;

std::string PointerStep(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Reads the text for the parser and leaves where it has read to, so that a parser event can be
// given its line.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    const char** reached;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        *reached = ++at;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
};

// Builds the document from parser events on a stack of its own, and notes repeated keys.
class Builder final : public nlohmann::json_sax<json> {
public:
    Builder(json& root, std::string_view text, const char* const& reached) : root(root), text(text), reached(reached) {}

    struct Place {
        std::string pointer;
        std::string key;
        size_t line = 0;
        bool replaced = false;   // it was inside a value that a later value of the same key replaced
    };
    std::vector<Place> repeated;
    size_t repeatedCount = 0;
    size_t errorPosition = 0;
    std::string errorText;

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool v) override { return Add(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Add(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Add(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Add(v) != nullptr; }
    bool string(string_t& v) override { return Add(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Add(json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // The value's slot is made with its key, in one look-up: a repeated key finds the slot its
    // first value is in, and the last value counts, as everywhere else.
    bool key(string_t& k) override {
        Frame& top = stack.back();
        auto [slot, added] = top.value->get_ref<json::object_t&>().try_emplace(std::move(k));
        if (!added) {
            ++repeatedCount;
            std::string at = Pointer();
            // The earlier value goes, and with it the objects its own repeats were noted in.
            const std::string gone = at + "/" + PointerStep(slot->first);
            for (Place& place : repeated)
                if (place.pointer.compare(0, gone.size(), gone) == 0 &&
                    (place.pointer.size() == gone.size() || place.pointer[gone.size()] == '/'))
                    place.replaced = true;
            if (repeated.size() < keptPlaces) repeated.push_back({std::move(at), slot->first, Line()});
        }
        top.key = &slot->first;
        top.slot = &slot->second;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        errorPosition = position;
        errorText = ex.what();
        return false;
    }

private:
    // How the parent reaches a value: by its key (held by the parent object, so it stays put)
    // or by its place in the parent list. Written out as a pointer only for a repeated key.
    struct Step {
        const std::string* key = nullptr;
        size_t item = 0;
    };
    struct Frame {
        json* value;
        Step step;                          // how the parent reaches it
        const std::string* key = nullptr;   // an object's key whose value comes next
        json* slot = nullptr;               // and where that value goes
    };

    json* Add(json value) {
        if (stack.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = stack.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(value));
            return &top.value->back();
        }
        *top.slot = std::move(value);
        return top.slot;
    }
    bool Open(json value) {
        Step step;
        if (!stack.empty()) {
            const Frame& top = stack.back();
            if (top.value->is_array()) step.item = top.value->size();
            else step.key = top.key;
        }
        json* added = Add(std::move(value));
        stack.push_back({added, step});
        return true;
    }
    bool Close() {
        stack.pop_back();
        return true;
    }
    // The key has just been read, and a key holds no line break: the line it ends on is its own.
    size_t Line() const {
        const size_t read = std::min(size_t(reached - text.data()), text.size());
        return 1 + size_t(std::count(text.begin(), text.begin() + read, '\n'));
    }
    std::string Pointer() const {
        std::string out;
        for (size_t i = 1; i < stack.size(); ++i) {
            const Step& step = stack[i].step;
            out += "/" + (step.key ? PointerStep(*step.key) : std::to_string(step.item));
        }
        return out;
    }

    json& root;
    std::string_view text;
    const char* const& reached;
    std::vector<Frame> stack;
};

// "line 3, column 14: " for a byte offset, counting characters rather than bytes.
std::string LineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// text with every byte that is not part of well-formed UTF-8 shown as U+FFFD, so that a message
// quoting a broken file is itself readable text.
std::string WellFormed(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = n > 0 && i + n <= text.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// The parser's own words without its prefix: "syntax error while parsing value - invalid
// literal; last read: 'tru,'" becomes "invalid literal; last read: 'tru,'".
std::string Plain(const std::string& what) {
    std::string detail = what;
    if (const size_t at = detail.find("syntax error while parsing "); at != std::string::npos) {
        detail = detail.substr(at);
        if (const size_t dash = detail.find(" - "); dash != std::string::npos) detail = detail.substr(dash + 3);
    } else if (const size_t colon = detail.find(": "); colon != std::string::npos) {
        detail = detail.substr(colon + 2);
    }
    if (const size_t last = detail.find("; last read: "); last != std::string::npos && detail.size() - last > 60)
        detail = detail.substr(0, last + 60) + "...'";
    return WellFormed(detail);
}

}  // namespace

JsonText::JsonText(std::string_view text) {
    const char* reached = text.data();
    Builder builder(root, text, reached);
    const bool parsed = json::sax_parse(CountingIterator{text.data(), &reached},
                                        CountingIterator{text.data() + text.size(), &reached}, &builder);
    if (!parsed) {
        // The parser counts the character it stopped at.
        const size_t offset = builder.errorPosition > 0 ? builder.errorPosition - 1 : 0;
        syntaxError = LineAndColumn(text, offset) + ": " + Plain(builder.errorText);
        root = nullptr;
        return;
    }
    for (Builder::Place& place : builder.repeated) {
        const json::json_pointer at(place.pointer);
        if (place.replaced || !root.contains(at)) {
            replaced.push_back({std::move(place.pointer), {{std::move(place.key), place.line}}});
            continue;
        }
        Repeated& r = repeated[&root.at(at)];
        r.pointer = place.pointer;
        const auto same = [&](const RepeatedKey& k) { return k.key == place.key; };
        if (std::none_of(r.keys.begin(), r.keys.end(), same)) r.keys.push_back({place.key, place.line});
    }
    if (builder.repeatedCount > builder.repeated.size()) {
        // More than were kept: name the rest by their number, at the document.
        Repeated& r = repeated[nullptr];
        r.pointer = "(further places)";
        r.keys.push_back({std::to_string(builder.repeatedCount - builder.repeated.size()) + " more", 0});
    }
}

std::string JsonText::RepeatedKey::Said() const { return "'" + key + "' (line " + std::to_string(line) + ")"; }

std::vector<JsonText::RepeatedKey> JsonText::TakeRepeatedKeys(const json& object) {
    auto it = repeated.find(&object);
    if (it == repeated.end()) return {};
    std::vector<RepeatedKey> keys = std::move(it->second.keys);
    repeated.erase(it);
    return keys;
}

std::vector<std::string> JsonText::Unclaimed() const {
    std::vector<std::string> lines;
    const auto list = [&lines](const Repeated& r, bool counted) {
        std::string at = r.pointer.empty() ? "/" : r.pointer;
        if (at.size() > 80) at = at.substr(0, 40) + "..." + at.substr(at.size() - 37);
        for (const RepeatedKey& k : r.keys)
            lines.push_back(counted ? "keys are given twice in " + k.key + " places"
                                    : "key '" + k.key + "' (line " + std::to_string(k.line) + ", at " + at +
                                          ") is given twice");
    };
    for (const auto& [object, r] : repeated) list(r, object == nullptr);
    for (const Repeated& r : replaced) list(r, false);
    return lines;
}

std::string JsonText::Describe(const json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.size() <= describedLength) return value.dump(-1, ' ', false, json::error_handler_t::replace);
        return json(s.substr(0, describedLength)).dump(-1, ' ', false, json::error_handler_t::replace) + "...";
    }
    return value.dump();
}
