#include "content/JsonFields.h"

#include <set>

using nlohmann::json;

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(JsonFields& owner, const json& values, const std::string& where)
        : owner(owner), values(values), where(where) {}

    std::set<std::string> seen;

    void Visit(const char* name, bool& v) override { Read(name, v, &json::is_boolean); }
    void Visit(const char* name, int& v) override { Read(name, v, &json::is_number_integer); }
    void Visit(const char* name, float& v) override { Read(name, v, &json::is_number); }
    void Visit(const char* name, std::string& v) override { Read(name, v, &json::is_string); }
    void Visit(const char* name, Vector2& v) override { ReadVector(name, &v.x, 2); }
    void Visit(const char* name, Vector3& v) override { ReadVector(name, &v.x, 3); }
    void Visit(const char* name, Vector4& v) override { ReadVector(name, &v.x, 4); }
    void Visit(const char* name, Quaternion& v) override {
        Vector3 euler = Math::EulerAngles(v);
        if (ReadVector(name, &euler.x, 3)) v = Math::Euler(euler);  // given as Euler angles in degrees
    }
    void Visit(const char* name, std::vector<int>& v) override { ReadList(name, v, &json::is_number_integer); }
    void Visit(const char* name, std::vector<float>& v) override { ReadList(name, v, &json::is_number); }
    void Visit(const char* name, std::vector<std::string>& v) override { ReadList(name, v, &json::is_string); }

    void VisitRef(const char* name, RefBase& ref, const RefTarget& target) override {
        const json* value = Find(name);
        if (!value) return;
        if (value->is_null()) ref.SetId({});
        else if (value->is_string()) owner.pending.push_back({&ref, &target, value->get<std::string>(), Where(name)});
        else Bad(name, "a path text or null");
    }
    void VisitRefs(const char* name, const RefList& refs) override {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) return Bad(name, "a list of path texts");
        refs.resize(refs.list, value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            const json& item = (*value)[i];
            RefBase& ref = refs.at(refs.list, i);
            ref.SetId({});
            if (item.is_string())
                owner.pending.push_back({&ref, &refs.target, item.get<std::string>(),
                                         Where(name) + "[" + std::to_string(i) + "]"});
            else if (!item.is_null()) Bad(name, "a list of path texts");
        }
    }

private:
    const json* Find(const char* name) {
        seen.insert(name);
        auto it = values.find(name);
        return it == values.end() ? nullptr : &*it;
    }
    std::string Where(const char* name) const { return where + "." + name; }
    void Bad(const char* name, const char* expected) { owner.Error(Where(name) + " should be " + expected); }

    template <class T>
    void Read(const char* name, T& field, bool (json::*is)() const noexcept) {
        const json* value = Find(name);
        if (!value) return;
        if (!((*value).*is)()) return Bad(name, TypeWord<T>());
        field = value->get<T>();
    }
    template <class T>
    void ReadList(const char* name, std::vector<T>& field, bool (json::*is)() const noexcept) {
        const json* value = Find(name);
        if (!value) return;
        if (!value->is_array()) return Bad(name, "a list");
        std::vector<T> out;
        for (const json& item : *value) {
            if (!(item.*is)()) return Bad(name, "a list of values of one type");
            out.push_back(item.get<T>());
        }
        field = std::move(out);
    }
    bool ReadVector(const char* name, float* out, size_t n) {
        const json* value = Find(name);
        if (!value) return false;
        if (!value->is_array() || value->size() != n) {
            Bad(name, n == 2 ? "[x, y]" : n == 3 ? "[x, y, z]" : "[r, g, b, a]");
            return false;
        }
        for (const json& item : *value)
            if (!item.is_number()) {
                Bad(name, "a list of numbers");
                return false;
            }
        for (size_t i = 0; i < n; ++i) out[i] = (*value)[i].get<float>();
        return true;
    }
    template <class T>
    static const char* TypeWord() {
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        else if constexpr (std::is_same_v<T, int>) return "a whole number";
        else if constexpr (std::is_same_v<T, float>) return "a number";
        else return "a text";
    }

    JsonFields& owner;
    const json& values;
    const std::string& where;
};

void JsonFields::Error(const std::string& message) {
    failed = true;
    log.Error(source + ": " + message);
}

void JsonFields::Apply(Component& component, const json& values, const std::string& where) {
    if (!values.is_object()) return Error(where + " should be an object of field values");
    JsonFieldReader reader(*this, values, where);
    component.VisitFields(reader);
    for (const auto& [key, value] : values.items())
        if (!reader.seen.count(key) && key != "type" && key != "enabled")
            Error(where + " has no field '" + key + "'");
}

void JsonFields::ResolveRefs(World& world, Transform* root) {
    for (const PendingRef& p : pending) {
        Transform* found = root ? root->Find(p.path) : nullptr;
        if (!found) {
            // A path may also start at a root of the world.
            const size_t slash = p.path.find('/');
            for (Transform* r : world.ActiveScene().roots)
                if (r->gameObject()->name == p.path.substr(0, slash)) {
                    found = slash == std::string::npos ? r : r->Find(p.path.substr(slash + 1));
                    if (found) break;
                }
        }
        if (!found) {
            Error(p.where + ": no object at '" + p.path + "'");
            continue;
        }
        Object* target = p.target->pick(*found->gameObject());
        if (!target) {
            Error(p.where + ": '" + p.path + "' has no " + p.target->typeName);
            continue;
        }
        p.ref->SetId(target->Id());
    }
    pending.clear();
}
