#pragma once
// Reads the JSON of data files. A syntax error comes back as one line with its line and column
// ("line 3, column 14: ..."), and a key given twice in one object is kept, with its line, as a
// mistake for the caller to name (the last value counts), instead of the first value vanishing
// unseen. Neither
// reading nor freeing a document recurses, so a deeply nested file cannot exhaust the stack;
// callers keep to the same (no dump or copy of what they did not check).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class JsonText {
public:
    // Parses text; Failed() tells whether it held one JSON value.
    explicit JsonText(std::string_view text);

    bool Failed() const { return !syntaxError.empty(); }
    const std::string& SyntaxError() const { return syntaxError; }
    nlohmann::json& Root() { return root; }

    struct RepeatedKey {
        std::string key;
        size_t line = 0;                           // where it is given the second time
        std::string Said() const;                  // "'k' (line 3)"
    };
    // The keys given more than once in object, each once; they are forgotten once asked for,
    // so that what no one asked for can be listed by Unclaimed().
    std::vector<RepeatedKey> TakeRepeatedKeys(const nlohmann::json& object);
    // What TakeRepeatedKeys was not asked for, and repeats inside a value that a repeated key
    // replaced: one "key 'k' (line 3, at /objects/0) is given twice" each.
    std::vector<std::string> Unclaimed() const;

    // A value for a message: a number, true, false, null or a text as written (a long text cut),
    // a list or an object by its kind only.
    static std::string Describe(const nlohmann::json& value);

private:
    struct Repeated {
        std::string pointer;                       // where the object is, as a JSON pointer
        std::vector<RepeatedKey> keys;
    };

    nlohmann::json root;
    std::string syntaxError;
    std::map<const nlohmann::json*, Repeated> repeated;
    std::vector<Repeated> replaced;                // in values that a later value of their key replaced
};
