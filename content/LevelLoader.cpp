#include "content/LevelLoader.h"

#include "content/JsonFields.h"

#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

bool ReadVector(const json& entry, const char* key, Vector3& out, JsonFields& fields, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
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
    if (objects == doc.end() || !objects->is_array()) fields.Error("has no list \"objects\"");
    else
        for (const json& entry : *objects) Build(entry, root->transform(), fields, "");
    fields.ResolveRefs(world, root->transform());
    errors = errors || fields.Failed();
    root->SetActive(true);
    return root;
}

void LevelLoader::Build(const json& entry, Transform* parent, JsonFields& fields, const std::string& path) {
    if (!entry.is_object()) return fields.Error("an entry under '" + path + "' is not an object");
    const std::string name = entry.value("name", std::string("GameObject"));
    const std::string here = path.empty() ? name : path + "/" + name;
    const std::string where = "object '" + here + "'";

    GameObject* go = nullptr;
    if (auto prefab = entry.find("prefab"); prefab != entry.end()) {
        const Catalog::PrefabBuilder* build = prefab->is_string() ? catalog.FindPrefab(*prefab) : nullptr;
        if (build) go = (*build)(world, parent);
        else fields.Error(where + ": unknown prefab " + prefab->dump());
    }
    if (!go) go = world.CreateGameObject(name, parent);
    go->name = name;
    if (auto tag = entry.find("tag"); tag != entry.end() && tag->is_string()) go->tag = *tag;
    if (auto layer = entry.find("layer"); layer != entry.end() && layer->is_number_integer()) go->SetLayer(*layer);
    Vector3 v;
    if (ReadVector(entry, "position", v, fields, where)) go->transform()->SetLocalPosition(v);
    if (ReadVector(entry, "rotation", v, fields, where)) go->transform()->SetLocalEulerAngles(v);
    if (ReadVector(entry, "scale", v, fields, where)) go->transform()->SetLocalScale(v);

    if (auto components = entry.find("components"); components != entry.end()) {
        for (const json& c : *components) {
            const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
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
    if (auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (const json& child : *children) Build(child, go->transform(), fields, here);
    if (auto active = entry.find("active"); active != entry.end() && active->is_boolean()) go->SetActive(*active);
}
