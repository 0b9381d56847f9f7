/*
 * Sets component fields on ready-made objects from a JSON text, one section per component type.
 * ApplyFile only reads the file; ApplyText does the work in two stages. Trouble with the document
 * as a whole returns before any component is touched, while trouble within a section is logged and
 * the other sections still apply. The result is true only if nothing at all was reported.
 */
#include "content/SceneConfig.h"

#include "content/ContentRoot.h"
#include "content/JsonFields.h"
#include "platform/base/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

std::string SceneConfigPath() { return ContentPath("config/scene.json"); }

bool SceneConfig::ApplyFile(World& world, const std::string& path, const std::vector<GameObject*>& objects) {
    std::ifstream in(path);
    if (!in) {
        world.log.Error("scene config '" + path + "' cannot be read: the built-in values stay");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ApplyText(world, text.str(), path, objects);
}

bool SceneConfig::ApplyText(World& world, const std::string& text, const std::string& source,
                            const std::vector<GameObject*>& objects) {
    const std::string file = "scene config '" + source + "'";
    JsonText parsed(text);
    if (parsed.Failed()) {
        world.log.Error(file + " is not JSON (" + parsed.SyntaxError() + "): the built-in values stay");
        return false;
    }
    nlohmann::json& doc = parsed.Root();
    if (!doc.is_object()) {
        world.log.Error(file + " is not a JSON object: the built-in values stay");
        return false;
    }
    const auto given = doc.find("version");
    if (given == doc.end() || !given->is_number_integer() || given->get<int>() != version) {
        world.log.Error(file + " needs \"version\": " + std::to_string(version) + ": the built-in values stay");
        return false;
    }
    bool clean = true;
    // Every problem from here on goes through this, so none can be logged without also turning the
    // result false.
    const auto Error = [&](const std::string& message) {
        world.log.Error(file + " " + message);
        clean = false;
    };
    // Named, not a structured binding: clang 14 lambdas cannot capture one.
    for (auto& item : doc.items()) {
        const std::string type = item.key();
        auto& values = item.value();
        if (type == "version") continue;
        Component* component = nullptr;
        // The first match wins, by order of objects and then of components; a second component of
        // the same type is left as it is. The pointers in objects are used unchecked, so none may
        // be null.
        for (GameObject* go : objects)
            for (const auto& c : go->Components())
                if (!component && type == c->TypeName()) component = c.get();
        if (!component) {
            Error("has a section \"" + type + "\" for no component of the scene");
            continue;
        }
        if (!values.is_object()) {
            Error("section \"" + type + "\" should be an object of field values");
            continue;
        }
        // Has to run before Apply, which expects checked values: it takes the bad ones out of the
        // parsed document itself, and Apply sets what is left.
        JsonFields::Check(*component, values, [&](const std::string& field, const std::string& problem) {
            Error(type + "." + field + ": " + problem);
        });
        // The scene's own objects hold no references to set from here.
        for (const JsonFields::RefPath& ref : JsonFields::Apply(*component, values))
            Error(type + "." + ref.field + ": references cannot be set from the config");
    }
    // No repeated keys are taken while the sections are read, so those of the whole document are
    // reported here, and they too make the result false.
    for (const std::string& line : parsed.Unclaimed()) Error(line + "; the last one counts");
    return clean;
}
