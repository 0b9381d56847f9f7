#include "content/LevelLoader.h"

#include "content/JsonFields.h"

#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

bool ReadVector(const json& entry, const char* key, Vector3& out, JsonFields& fields, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        fields.Error(where + "." + key + " should be [x, y, z]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

}  // namespace

GameObject* LevelLoader::LoadFile(const std::string& path, const std::string& rootName) {
    std::ifstream in(path);
    if (!in) {
        world.log.Error("level '" + path + "' cannot be read");
        errors = true;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, rootName);
}

GameObject* LevelLoader::LoadText(const std::string& text, const std::string& source, const std::string& rootName) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        world.log.Error("level '" + source + "' is not valid JSON: nothing built");
        errors = true;
        return nullptr;
    }
    JsonFields fields(world.log, "level '" + source + "'");
    // Built inactive, so that every field and reference is in place before the first Awake.
    GameObject* root = world.CreateGameObject(rootName);
    root->SetActive(false);
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        fields.Error("has no list \"objects\"");
    else
        for (const json& entry : *objects) Build(entry, root->transform(), fields, "");
    fields.ResolveRefs(world, root->transform());
    errors = errors || fields.Failed();
    root->SetActive(true);
    return root;
}

void LevelLoader::Build(const json& entry, Transform* parent, JsonFields& fields, const std::string& path) {
    if (!entry.is_object()) return fields.Error("an entry under '" + path + "' is not an object");
    std::string name = "GameObject";
    bool named = false;
    if (auto given = entry.find("name"); given != entry.end()) {
        named = given->is_string();
        if (named)
            name = *given;
        else
            fields.Error("an entry under '" + path + "' has a name that is not a text: " + given->dump());
    }
    auto At = [&path](const std::string& n) { return path.empty() ? n : path + "/" + n; };

    GameObject* go = nullptr;
    const Catalog::Prefab* prefab = nullptr;
    if (auto kind = entry.find("prefab"); kind != entry.end()) {
        prefab = kind->is_string() ? catalog.FindPrefab(*kind) : nullptr;
        if (prefab)
            go = prefab->build(world, parent);
        else
            fields.Error("object '" + At(name) + "': unknown prefab " + kind->dump());
    }
    if (!go) {
        prefab = nullptr;
        go = world.CreateGameObject(name, parent);
    }
    // A prefab keeps its own name (the game finds some objects by name) unless the entry gives one.
    if (!prefab || named) go->name = name;
    const std::string here = At(go->name);
    const std::string where = "object '" + here + "'";
    if (auto tag = entry.find("tag"); tag != entry.end() && tag->is_string()) go->tag = *tag;
    if (auto layer = entry.find("layer"); layer != entry.end() && layer->is_number_integer()) go->SetLayer(*layer);
    Vector3 v;
    if (ReadVector(entry, "position", v, fields, where)) go->transform()->SetLocalPosition(v);
    if (ReadVector(entry, "rotation", v, fields, where)) go->transform()->SetLocalEulerAngles(v);
    if (ReadVector(entry, "scale", v, fields, where)) go->transform()->SetLocalScale(v);

    if (auto components = entry.find("components"); components != entry.end()) {
        for (const json& c : *components) {
            const auto given = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || given == c.end() || !given->is_string()) {
                fields.Error(where + ": a component entry needs a \"type\" text, not " + c.dump());
                continue;
            }
            const std::string type = *given;
            Component* component = nullptr;
            for (const auto& existing : go->Components())
                if (type == existing->TypeName()) component = existing.get();
            if (!component) {
                std::unique_ptr<Component> made = catalog.MakeComponent(type);
                if (!made) {
                    fields.Error(where + ": unknown component type '" + type + "'");
                    continue;
                }
                component = go->AddComponent(std::move(made));
            }
            fields.Apply(*component, c, where + "/" + type);
            if (auto enabled = c.find("enabled"); enabled != c.end() && enabled->is_boolean())
                component->SetEnabled(*enabled);
        }
    }
    if (prefab && prefab->placed) prefab->placed(*go);
    if (auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (const json& child : *children) Build(child, go->transform(), fields, here);
    if (auto active = entry.find("active"); active != entry.end() && active->is_boolean()) go->SetActive(*active);
}
