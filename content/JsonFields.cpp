/*
 * Moves values from a JSON object into a component's fields by sending visitors through
 * VisitFields. Check reports what does not fit and erases it from the JSON, leaving the
 * component's fields alone. Apply then writes the remaining values, but hands references back as
 * paths, because a path needs an object found by the caller. SetRef takes such a path together
 * with that object and fills the one field. The first two passes judge values with the same
 * helpers, so they agree on what is acceptable.
 */
#include "content/JsonFields.h"

#include "platform/base/Compat.h"
#include "platform/base/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

using nlohmann::json;

namespace JsonFields {

namespace {

// A double holds every 32-bit int exactly, so comparing against these limits loses nothing.
constexpr FieldRange intRange =
    FieldRange::Between(double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));

// to_chars gives the shortest text that reads back as the same double: 0.1 becomes "0.1", where
// to_string would give "0.100000".
std::string Number(double v) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v);
    return error == std::errc{} ? std::string(text, end) : std::to_string(v);
}

// A whole number for an int field, within range; the problem or an empty text.
std::string WholeProblem(const json& value, const FieldRange& range, int& out) {
    const FieldRange accepted = range.Within(intRange);
    // The parser stores 5.0 and 1e3 as floating-point numbers, so both are refused here although
    // their values are whole.
    if (!value.is_number_integer()) return "should be " + DescribeRange(range, true) + ", not " + JsonText::Describe(value);
    double wide;
    // Large unsigned values are read as unsigned. As int64_t, 18446744073709551615 would turn into
    // -1 and could pass the range check.
    if (value.is_number_unsigned()) wide = double(value.get<uint64_t>());
    else wide = double(value.get<int64_t>());
    if (!accepted.Contains(wide))
        return "should be " + DescribeRange(accepted, true) + ", not " + JsonText::Describe(value);
    // Written only after the checks, so a refused value leaves out as it was. Applier relies on
    // this when it passes the field itself.
    out = int(value.get<int64_t>());
    return {};
}

// A finite number that fits a float, within range.
std::string RealProblem(const json& value, const FieldRange& range, float& out) {
    if (!value.is_number()) return "should be " + DescribeRange(range, false) + ", not " + JsonText::Describe(value);
    const double wide = value.get<double>();
    // The checks look at the float that will be stored. 1e39 is finite as a double but not as a
    // float, so it is refused; 1.00000001 rounds to 1 and passes a range that ends at 1.
    const float narrow = float(wide);
    if (!std::isfinite(wide) || !std::isfinite(narrow))
        return "should be a finite number no larger than " + Number(std::numeric_limits<float>::max()) + ", not " +
               JsonText::Describe(value);
    if (!range.Contains(narrow))
        return "should be " + DescribeRange(range, false) + ", not " + JsonText::Describe(value);
    out = narrow;
    return {};
}

// n picks the text in shapes, so it must be 2, 3 or 4. Items are written to out as they are read:
// [1, "a", 3] sets out[0] before item 1 fails. Callers therefore pass a scratch array and not the
// field.
std::string VectorProblem(const json& value, size_t n, float* out) {
    static const char* const shapes[] = {"", "", "[x, y]", "[x, y, z]", "[r, g, b, a]"};
    if (!value.is_array() || value.size() != n)
        return std::string("should be ") + shapes[n] + " numbers, not " + JsonText::Describe(value) +
               (value.is_array() ? " of " + std::to_string(value.size()) : "");
    for (size_t i = 0; i < n; ++i) {
        std::string problem = RealProblem(value[i], {}, out[i]);
        if (!problem.empty()) return "item " + std::to_string(i) + " " + problem;
    }
    return {};
}

// Looks each field up in values; the base gives the lookup and the bookkeeping of seen keys.
class FieldReader : public FieldVisitor {
public:
    explicit FieldReader(const json& values) : values(values) {}
    std::set<std::string, std::less<>> seen;

protected:
    const json* Find(const char* name) {
        // Noted before the lookup, so seen holds the names of the fields visited, whether or not
        // the JSON has them.
        seen.insert(name);
        auto it = values.find(name);
        return it == values.end() ? nullptr : &*it;
    }
    const json& values;
};

// Refers to the same JSON twice: the base reads it as const, and owned is used to erase from it.
// Converted values go into scratch variables, so the component's fields stay unchanged.
class Checker final : public FieldReader {
public:
    Checker(json& values, const Report& report) : FieldReader(values), owned(values), report(report) {}

    void Visit(const char* name, bool& v) override {
        if (const json* value = Find(name); value && !value->is_boolean())
            Bad(name, "should be true or false, not " + JsonText::Describe(*value));
    }
    void Visit(const char* name, int& v) override { VisitNumber(name, v, {}); }
    void Visit(const char* name, float& v) override { VisitNumber(name, v, {}); }
    void VisitNumber(const char* name, int& v, const FieldRange& range) override {
        int scratch;
        if (const json* value = Find(name)) Bad(name, WholeProblem(*value, range, scratch));
    }
    void VisitNumber(const char* name, float& v, const FieldRange& range) override {
        float scratch;
        if (const json* value = Find(name)) Bad(name, RealProblem(*value, range, scratch));
    }
    void Visit(const char* name, std::string& v) override {
        if (const json* value = Find(name); value && !value->is_string())
            Bad(name, "should be a text, not " + JsonText::Describe(*value));
    }
    void Visit(const char* name, Vector2& v) override { CheckVector(name, 2); }
    void Visit(const char* name, Vector3& v) override { CheckVector(name, 3); }
    void Visit(const char* name, Vector4& v) override { CheckVector(name, 4); }
    void Visit(const char* name, Quaternion& v) override { CheckVector(name, 3); }  // Euler angles in degrees
    void Visit(const char* name, std::vector<int>& v) override { VisitNumber(name, v, {}); }
    void Visit(const char* name, std::vector<float>& v) override { VisitNumber(name, v, {}); }
    void VisitNumber(const char* name, std::vector<int>& v, const FieldRange& range) override {
        CheckList(name, [&](const json& item) {
            int scratch;
            return WholeProblem(item, range, scratch);
        });
    }
    void VisitNumber(const char* name, std::vector<float>& v, const FieldRange& range) override {
        CheckList(name, [&](const json& item) {
            float scratch;
            return RealProblem(item, range, scratch);
        });
    }
    void Visit(const char* name, std::vector<std::string>& v) override {
        CheckList(name, [](const json& item) {
            return item.is_string() ? std::string() : "should be a text, not " + JsonText::Describe(item);
        });
    }
    // Only the form is checked here. Whether the path leads to a fitting object comes out later,
    // in SetRef.
    void VisitRef(const char* name, RefBase&, const RefTarget&) override {
        if (const json* value = Find(name); value && !value->is_string() && !value->is_null())
            Bad(name, "should be a path text or null, not " + JsonText::Describe(*value));
    }
    void VisitRefs(const char* name, const RefList&) override {
        CheckList(name, [](const json& item) {
            return item.is_string() || item.is_null() ? std::string()
                                                      : "should be a path text or null, not " + JsonText::Describe(item);
        });
    }

    // The keys that name no field; after the visit.
    void ReportUnknown(const std::string& typeName) {
        // Unknown keys are gathered first, because erasing one while items() is being walked would
        // invalidate the iterator. Rejected values are erased last, by the names that Bad
        // collected.
        std::vector<std::string> unknown;
        for (const auto& [key, value] : owned.items())
            if (!seen.count(key)) unknown.push_back(key);
        for (const std::string& key : unknown) {
            report(key, typeName + " has no such field");
            owned.erase(key);
        }
        for (const std::string& key : bad) owned.erase(key);
    }

private:
    void Bad(const char* name, const std::string& problem) {
        // An empty problem means the value fits, so callers can pass a helper's result straight
        // in.
        if (problem.empty()) return;
        report(name, problem);
        bad.emplace_back(name);
    }
    void CheckVector(const char* name, size_t n) {
        float scratch[4];
        if (const json* value = Find(name)) Bad(name, VectorProblem(*value, n, scratch));
    }
    template <class F>
    void CheckList(const char* name, F itemProblem) {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) return Bad(name, "should be a list, not " + JsonText::Describe(*value));
        for (size_t i = 0; i < value->size(); ++i) {
            const std::string problem = itemProblem((*value)[i]);
            // The first bad item ends the check, and the whole list is dropped. For a list of
            // ints, [1, "x", "y"] gives one report, about item 1.
            if (!problem.empty()) return Bad(name, "item " + std::to_string(i) + " " + problem);
        }
    }

    json& owned;
    const Report& report;
    std::vector<std::string> bad;
};

// Sets what Check let through; anything else is skipped.
class Applier final : public FieldReader {
public:
    explicit Applier(const json& values) : FieldReader(values) {}
    std::vector<RefPath> refs;

    void Visit(const char* name, bool& v) override {
        if (const json* value = Find(name); value && value->is_boolean()) v = value->get<bool>();
    }
    void Visit(const char* name, int& v) override { VisitNumber(name, v, {}); }
    void Visit(const char* name, float& v) override { VisitNumber(name, v, {}); }
    void VisitNumber(const char* name, int& v, const FieldRange& range) override {
        // The returned problem can be ignored, since v changes only when the value is accepted.
        if (const json* value = Find(name)) WholeProblem(*value, range, v);
    }
    void VisitNumber(const char* name, float& v, const FieldRange& range) override {
        if (const json* value = Find(name)) RealProblem(*value, range, v);
    }
    void Visit(const char* name, std::string& v) override {
        if (const json* value = Find(name); value && value->is_string()) v = value->get<std::string>();
    }
    void Visit(const char* name, Vector2& v) override { SetVector(name, &v.x, 2); }
    // Passing &v.x relies on the components lying next to each other in memory as floats.
    void Visit(const char* name, Vector3& v) override { SetVector(name, &v.x, 3); }
    void Visit(const char* name, Vector4& v) override { SetVector(name, &v.x, 4); }
    void Visit(const char* name, Quaternion& v) override {
        Vector3 euler;
        // The file gives three angles, which become a quaternion only if all three could be read.
        if (SetVector(name, &euler.x, 3)) v = Math::Euler(euler);
    }
    void Visit(const char* name, std::vector<int>& v) override { VisitNumber(name, v, {}); }
    void Visit(const char* name, std::vector<float>& v) override { VisitNumber(name, v, {}); }
    void VisitNumber(const char* name, std::vector<int>& v, const FieldRange& range) override {
        SetList(name, v, [&](const json& item, int& out) { return WholeProblem(item, range, out).empty(); });
    }
    void VisitNumber(const char* name, std::vector<float>& v, const FieldRange& range) override {
        SetList(name, v, [&](const json& item, float& out) { return RealProblem(item, range, out).empty(); });
    }
    void Visit(const char* name, std::vector<std::string>& v) override {
        SetList(name, v, [](const json& item, std::string& out) {
            if (item.is_string()) out = item.get<std::string>();
            return item.is_string();
        });
    }
    // A missing key keeps the present reference and null clears it. A text is only queued in refs,
    // for the caller to resolve.
    void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
        const json* value = Find(name);
        if (!value) return;
        // A path that cannot be resolved leaves what was there (a prefab's own part).
        if (value->is_null()) ref.SetId({});
        else if (value->is_string()) refs.push_back({name, RefPath::notInList, value->get<std::string>()});
    }
    void VisitRefs(const char* name, const RefList& list) override {
        const json* value = Find(name);
        if (!value || !value->is_array()) return;
        // The list gets its full length now and its old entries are cleared, so each path can keep
        // its position. ["a", null, "b"] makes three empty entries and queues paths for indexes 0
        // and 2.
        list.resize(list.list, value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            list.at(list.list, i).SetId({});
            if ((*value)[i].is_string()) refs.push_back({name, i, (*value)[i].get<std::string>()});
        }
    }

private:
    bool SetVector(const char* name, float* out, size_t n) {
        const json* value = Find(name);
        // Read into a local array first, so a vector with one bad item leaves the field whole.
        float read[4];
        if (!value || !VectorProblem(*value, n, read).empty()) return false;
        for (size_t i = 0; i < n; ++i) out[i] = read[i];
        return true;
    }
    template <class T, class F>
    void SetList(const char* name, std::vector<T>& field, F read) {
        const json* value = Find(name);
        if (!value || !value->is_array()) return;
        // Built aside and moved in only when every item was read, so a failure partway leaves the
        // old list in place. An empty JSON list does empty the field.
        std::vector<T> out(value->size());
        for (size_t i = 0; i < value->size(); ++i)
            if (!read((*value)[i], out[i])) return;
        field = std::move(out);
    }
};

class RefSetter final : public FieldVisitor {
public:
    RefSetter(const RefPath& ref, GameObject& target) : ref(ref), target(target) {}
    // Stays as the answer when no visited field matches; Set clears it on success or replaces it
    // with a closer reason.
    std::string problem = "names no reference field";

    void VisitRef(const char* name, RefBase& field, const RefTarget& type) override {
        if (ref.field == name && ref.index == RefPath::notInList) Set(field, type);
    }
    void VisitRefs(const char* name, const RefList& list) override {
        // The entry must already exist, which is why Apply, which sizes the list, has to come
        // before SetRef.
        if (ref.field == name && ref.index < list.size(list.list)) Set(list.at(list.list, ref.index), list.target);
    }

private:
    void Set(RefBase& field, const RefTarget& type) {
        // When the target has nothing of the wanted type, the field keeps the id it had.
        if (Object* picked = type.pick(target)) {
            field.SetId(picked->Id());
            problem.clear();
        } else {
            problem = "'" + ref.path + "' has no " + type.typeName;
        }
    }
    const RefPath& ref;
    GameObject& target;
};

}  // namespace

// values should be an object, since erasing by key throws for other JSON types. Unknown names can
// be told only after the visit, once seen is complete.
void Check(Component& component, json& values, const Report& report) {
    Checker checker(values, report);
    component.VisitFields(checker);
    checker.ReportUnknown(component.TypeName());
}

std::vector<RefPath> Apply(Component& component, const json& values) {
    Applier applier(values);
    component.VisitFields(applier);
    // refs is a member, which return would copy; the move hands the list over.
    return std::move(applier.refs);
}

// An empty text means the reference was set.
std::string SetRef(Component& component, const RefPath& ref, GameObject& target) {
    RefSetter setter(ref, target);
    component.VisitFields(setter);
    return setter.problem;
}

// An infinite bound counts as no bound and is left out of the text. With min 0 and max 1 the
// result is "a number from 0 to 1", or "a number above 0 and at most 1" when aboveMin is set.
std::string DescribeRange(const FieldRange& range, bool whole) {
    std::string kind = whole ? "a whole number" : "a number";
    const bool low = std::isfinite(range.min);
    const bool high = std::isfinite(range.max);
    if (low && high && !range.aboveMin) return kind + " from " + Number(range.min) + " to " + Number(range.max);
    if (low && high) return kind + " above " + Number(range.min) + " and at most " + Number(range.max);
    if (low) return kind + (range.aboveMin ? " above " : " of at least ") + Number(range.min);
    if (high) return kind + " of at most " + Number(range.max);
    return kind;
}

}  // namespace JsonFields
