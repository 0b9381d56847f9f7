#include "content/LevelReader.h"

#include "content/JsonFields.h"
#include "platform/base/JsonText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

using nlohmann::json;

namespace {

// Only the text of the unknown-key message: ReadEntry compares the keys one by one itself, so a
// new key has to be added in both places.
constexpr const char* objectKeys = "name, prefab, tag, layer, active, position, rotation, scale, components, children";

std::string Quoted(const std::string& s) { return JsonText::Describe(json(s)); }

std::string Listed(const std::vector<std::string>& kinds) {
    std::string out;
    for (const std::string& kind : kinds) out += (out.empty() ? "" : ", ") + Quoted(kind);
    return out;
}

// [x, y, z] of finite numbers that fit a float; the problem or an empty text.
std::string VectorProblem(const json& value, Vector3& out) {
    // The size is settled first, so value[i] below exists for each i. out may be partly written
    // when a problem is returned; use it only after an empty text.
    if (!value.is_array() || value.size() != 3)
        return "should be [x, y, z] numbers, not " + JsonText::Describe(value) +
               (value.is_array() ? " of " + std::to_string(value.size()) : "");
    for (size_t i = 0; i < 3; ++i) {
        const json& item = value[i];
        // An item that is no number becomes NAN and fails the same test as one too large for a
        // float: 1e39 is finite as a double but infinite once narrowed.
        const double wide = item.is_number() ? item.get<double>() : NAN;
        const float narrow = float(wide);
        if (!std::isfinite(narrow))
            return "item " + std::to_string(i) + " should be a finite number, not " + JsonText::Describe(item);
        out[int(i)] = narrow;
    }
    return {};
}

// Makes the plan of one document; one per read.
class PlanMaker {
public:
    PlanMaker(Log& log, const Catalog& catalog, LevelPlan& plan, JsonText& doc)
        : log(log), catalog(catalog), plan(plan), doc(doc) {}

    // The checks that can fail the whole level come before the first Push, so a plan failed here
    // holds no objects. An unknown top-level key is only an Error and reading goes on.
    void Read() {
        json& root = doc.Root();
        if (!root.is_object())
            return Fail("should hold an object with \"version\" and \"objects\", not " + JsonText::Describe(root));
        Repeated(root, LevelPlan::none);
        for (const auto& [key, value] : root.items())
            if (key != "version" && key != "objects")
                Error("key '" + key + "': unknown key; a level has \"version\" and \"objects\"");
        const auto version = root.find("version");
        if (version == root.end())
            return Fail("has no \"version\"; this game reads version " + std::to_string(LevelReader::version));
        // The type is tested before the value is taken, so 1.0 or "1" is refused too. Comparing as
        // 64 bits keeps a huge number from wrapping round to the right version.
        if (!version->is_number_integer() || version->get<int64_t>() != LevelReader::version)
            return Fail("is version " + JsonText::Describe(*version) + "; this game reads version " +
                        std::to_string(LevelReader::version) + " only");
        const auto objects = root.find("objects");
        if (objects == root.end()) return Fail("has no \"objects\" list");
        if (!objects->is_array()) return Fail("key 'objects': should be a list of objects, not " + JsonText::Describe(*objects));
        Push(*objects, LevelPlan::none, 1);
        // A stack of entries still to read instead of recursion: any depth of file is safe.
        while (!todo.empty()) {
            const Todo next = todo.back();
            todo.pop_back();
            ReadEntry(next);
        }
        // Comes last, because the walk takes the repeated keys of the objects it reads, to name
        // them by object path. What remains lies where the walk did not ask, such as inside a
        // component entry refused for its type.
        for (const std::string& line : doc.Unclaimed()) Error(line + "; the last one counts");
    }

private:
    struct Todo {
        json* entry;
        uint32_t parent;
        uint32_t depth;
        size_t item;        // its place in the parent's list
    };

    void Error(const std::string& message) {
        ++plan.errors;
        log.Error(plan.Prefix() + message);
    }
    void Fail(const std::string& message) { plan.Fail(log, message); }
    // Messages name the object by its path, which is written out only when there is a message.
    std::string Where(uint32_t index) const {
        return index == LevelPlan::none ? std::string() : "object '" + plan.PathOf(index) + "', ";
    }
    void Repeated(const json& object, uint32_t index) {
        for (const JsonText::RepeatedKey& key : doc.TakeRepeatedKeys(object))
            Error(Where(index) + "key " + key.Said() + " is given twice; the last one counts");
    }

    void Push(json& list, uint32_t parent, uint32_t depth) {
        // Pushed from the back, because the stack hands out the last one first: items 0, 1, 2 go
        // in as 2, 1, 0 and are read as 0, 1, 2. An empty list pushes nothing.
        for (size_t i = list.size(); i-- > 0;) todo.push_back({&list[i], parent, depth, i});
    }

    // Adds one entry to the plan and queues its children. An item that is no object adds none and
    // is reported under its parent, having no path of its own.
    void ReadEntry(const Todo& t) {
        json& entry = *t.entry;
        if (!entry.is_object()) {
            return Error(Where(t.parent) + "key '" + (t.parent == LevelPlan::none ? "objects" : "children") + "': item " +
                         std::to_string(t.item) + " should be an object, not " + JsonText::Describe(entry));
        }
        // The index is the entry's identity from here on. A parent is added before its children
        // are queued, so a parent's index is lower than its children's.
        const uint32_t index = uint32_t(plan.objects.size());
        plan.objects.emplace_back();
        plan.objects[index].parent = t.parent;
        // The name and the prefab first: every later line names the object by them.
        std::string nameProblem, prefabProblem;
        // Problems are held back until both keys are read, since the path in the message is made
        // from the name or, without one, the prefab kind.
        if (auto name = entry.find("name"); name != entry.end()) {
            if (!name->is_string() || name->get_ref<const std::string&>().empty())
                nameProblem = "should be a text that is not empty, not " + JsonText::Describe(*name);
            else if (name->get_ref<const std::string&>().find('/') != std::string::npos)
                nameProblem = "should not hold '/', which separates the names of a path: " + JsonText::Describe(*name);
            else
                plan.objects[index].name = name->get<std::string>();
        }
        // An unknown kind leaves prefab null and prefabKind empty; the entry stays in the plan as
        // a bare object, and its other keys are still read.
        if (auto kind = entry.find("prefab"); kind != entry.end()) {
            const Catalog::Prefab* prefab = kind->is_string() ? catalog.FindPrefab(kind->get<std::string>()) : nullptr;
            if (prefab) {
                plan.objects[index].prefab = prefab;
                plan.objects[index].prefabKind = kind->get<std::string>();
            } else {
                prefabProblem = "no prefab kind " + JsonText::Describe(*kind) + "; the kinds are " +
                                Listed(catalog.PrefabKinds());
            }
        }
        if (!nameProblem.empty()) Error(Where(index) + "key 'name': " + nameProblem);
        if (!prefabProblem.empty()) Error(Where(index) + "key 'prefab': " + prefabProblem);
        Repeated(entry, index);

        // This reference holds through the loop because nothing below adds to plan.objects:
        // children are only queued by Push.
        LevelPlan::Object& o = plan.objects[index];
        // nlohmann::json walks keys in alphabetical order, not file order, so "components" comes
        // before "prefab". ReadComponent needs prefabKind, another reason why the prefab was read
        // above.
        for (auto& [key, value] : entry.items()) {
            if (key == "name" || key == "prefab") continue;
            // Called only when there is a problem, so a good key costs no path text. The key is
            // captured through a named reference because it is a structured binding.
            const auto at = [this, index, &name = key] { return Where(index) + "key '" + name + "': "; };
            if (key == "tag") {
                if (value.is_string()) o.tag = value.get<std::string>();
                else Error(at() + "should be a text, not " + JsonText::Describe(value));
            } else if (key == "layer") {
                // Ranged as 64 bits before narrowing to int; otherwise 4294967296 could wrap to 0
                // and pass as a layer.
                if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 31)
                    o.layer = value.get<int>();
                else Error(at() + "should be a whole number from 0 to 31, not " + JsonText::Describe(value));
            } else if (key == "active") {
                if (value.is_boolean()) o.active = value.get<bool>();
                else Error(at() + "should be true or false, not " + JsonText::Describe(value));
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vector3 v;
                const std::string problem = VectorProblem(value, v);
                if (!problem.empty()) Error(at() + problem);
                else (key == "position" ? o.position : key == "rotation" ? o.rotation : o.scale) = v;
            } else if (key == "components") {
                if (!value.is_array()) Error(at() + "should be a list of component entries, not " + JsonText::Describe(value));
                else
                    for (size_t i = 0; i < value.size(); ++i) ReadComponent(index, value[i], i);
            } else if (key == "children") {
                // Top entries have depth 1, so with deepest at 100 an entry at depth 100 may carry
                // an empty list but no children.
                if (!value.is_array()) Error(at() + "should be a list of object entries, not " + JsonText::Describe(value));
                else if (!value.empty() && t.depth >= LevelReader::deepest)
                    Error(at() + "object entries nest at most " + std::to_string(LevelReader::deepest) +
                          " deep; the objects below this one are left out");
                else Push(value, index, t.depth + 1);
            } else {
                Error(at() + "unknown key; an object entry has " + objectKeys);
            }
        }
    }

    // Plans one component of entry index, or leaves it out whole with one Error. Once past the
    // checks it is planned even if none of its values survive.
    void ReadComponent(uint32_t index, json& item, size_t i) {
        const auto listed = [this, index, i] {
            return Where(index) + "key 'components': item " + std::to_string(i) + " ";
        };
        if (!item.is_object()) return Error(listed() + "should be an object with a \"type\", not " + JsonText::Describe(item));
        const auto given = item.find("type");
        if (given == item.end() || !given->is_string())
            return Error(listed() + "should have a \"type\" text, not " +
                         (given == item.end() ? std::string("none") : JsonText::Describe(*given)));
        const std::string type = given->get<std::string>();
        Component* scratch = Scratch(type);
        if (!scratch) return Error(listed() + "names no component type " + Quoted(type));
        // Must come before item is moved from below, while it is still the object that was parsed.
        for (const JsonText::RepeatedKey& key : doc.TakeRepeatedKeys(item))
            Error(Where(index) + type + "." + key.key + ": is given twice (line " + std::to_string(key.line) +
                  "); the last one counts");
        LevelPlan::Object& o = plan.objects[index];
        // No owners means the type may go on any object. Otherwise the entry's prefab kind must be
        // among them, which a bare object or one with an unknown prefab does not meet.
        const std::vector<std::string> owners = catalog.KindsOwning(type);
        if (!owners.empty() && std::find(owners.begin(), owners.end(), o.prefabKind) == owners.end())
            return Error(listed() + type + " comes only with the prefab " + Listed(owners) + "; left out");
        // Here the first wins, unlike a repeated key, where the last does.
        for (const LevelPlan::Component& earlier : o.components)
            if (earlier.type == type) return Error(listed() + type + " is listed twice; only the first counts");

        // Leaves item empty, so given is no longer usable; type was copied out above for this
        // reason.
        LevelPlan::Component planned{type, std::move(item), {}};
        planned.values.erase("type");
        if (auto enabled = planned.values.find("enabled"); enabled != planned.values.end()) {
            if (enabled->is_boolean()) planned.enabled = enabled->get<bool>();
            else Error(Where(index) + type + ".enabled: should be true or false, not " + JsonText::Describe(*enabled));
            // Erased even when it was wrong, or Check would meet "enabled" among the field values.
            planned.values.erase(enabled);
        }
        JsonFields::Check(*scratch, planned.values, [&](const std::string& field, const std::string& problem) {
            Error(Where(index) + type + "." + field + ": " + problem);
        });
        plan.objects[index].components.push_back(std::move(planned));
    }

    // One component of each type, outside any world, whose fields say what values fit.
    Component* Scratch(const std::string& type) {
        // A null from the catalog is kept too, so an unknown type is asked for once however often
        // the file names it. The map owns the component; callers only borrow it.
        auto it = scratch.find(type);
        if (it == scratch.end()) it = scratch.emplace(type, catalog.MakeComponent(type)).first;
        return it->second.get();
    }

    Log& log;
    const Catalog& catalog;
    LevelPlan& plan;
    JsonText& doc;
    std::vector<Todo> todo;
    std::map<std::string, std::unique_ptr<Component>> scratch;
};

}  // namespace

// The size is asked before any text is allocated, so an oversized file is turned away unread.
LevelPlan LevelReader::ReadFile(const std::string& path) {
    LevelPlan plan;
    plan.source = path;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string problem;
    if (error) problem = "cannot be read: " + error.message();
    else if (size > largestFile) problem = "is larger than " + std::to_string(largestFile >> 20) + " MB";
    std::ifstream in(path, std::ios::binary);
    if (problem.empty() && !in) problem = "cannot be read";
    if (!problem.empty()) {
        plan.Fail(log, problem);
        return plan;
    }
    std::string text(size, '\0');
    in.read(text.data(), std::streamsize(size));
    // Cut to what was really read, in case the file became shorter after its size was taken.
    text.resize(size_t(in.gcount()));
    return ReadText(text, path);
}

LevelPlan LevelReader::ReadText(std::string_view text, const std::string& source) {
    LevelPlan plan;
    plan.source = source;
    // Checked again for callers that bring their own text and never pass through ReadFile.
    if (text.size() > largestFile) {
        plan.Fail(log, "is larger than " + std::to_string(largestFile >> 20) + " MB");
        return plan;
    }
    JsonText doc(text);
    if (doc.Failed()) {
        plan.Fail(log, doc.SyntaxError());
        return plan;
    }
    PlanMaker(log, catalog, plan, doc).Read();
    return plan;
}
