#include "platform/base/JsonText.h"

#include <algorithm>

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

// Builds the document from parser events on a stack of its own, and notes repeated keys.
class Builder final : public nlohmann::json_sax<json> {
public:
    explicit Builder(json& root) : root(root) {}

    struct Place {
        std::string pointer;
        std::string key;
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
            if (repeated.size() < keptPlaces) repeated.push_back({Pointer(), slot->first});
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
    std::string Pointer() const {
        std::string out;
        for (size_t i = 1; i < stack.size(); ++i) {
            const Step& step = stack[i].step;
            out += "/" + (step.key ? PointerStep(*step.key) : std::to_string(step.item));
        }
        return out;
    }

    json& root;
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
    Builder builder(root);
    const bool parsed = json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) {
        // The parser counts the character it stopped at.
        const size_t offset = builder.errorPosition > 0 ? builder.errorPosition - 1 : 0;
        syntaxError = LineAndColumn(text, offset) + ": " + Plain(builder.errorText);
        root = nullptr;
        return;
    }
    for (const Builder::Place& place : builder.repeated) {
        const json* object = &root.at(json::json_pointer(place.pointer));
        Repeated& r = repeated[object];
        r.pointer = place.pointer;
        if (std::find(r.keys.begin(), r.keys.end(), place.key) == r.keys.end()) r.keys.push_back(place.key);
    }
    if (builder.repeatedCount > builder.repeated.size()) {
        // More than were kept: name the rest by their number, at the document.
        Repeated& r = repeated[nullptr];
        r.pointer = "(further places)";
        r.keys.push_back(std::to_string(builder.repeatedCount - builder.repeated.size()) + " more");
    }
}

std::vector<std::string> JsonText::TakeRepeatedKeys(const json& object) {
    auto it = repeated.find(&object);
    if (it == repeated.end()) return {};
    std::vector<std::string> keys = std::move(it->second.keys);
    repeated.erase(it);
    return keys;
}

std::vector<std::string> JsonText::Unclaimed() const {
    std::vector<std::string> lines;
    for (const auto& [object, r] : repeated) {
        std::string at = r.pointer.empty() ? "/" : r.pointer;
        if (at.size() > 80) at = at.substr(0, 40) + "..." + at.substr(at.size() - 37);
        for (const std::string& key : r.keys)
            lines.push_back(object ? "key '" + key + "' (at " + at + ") is given twice"
                                   : "keys are given twice in " + key + " places");
    }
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
