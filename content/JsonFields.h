#pragma once
// Sets a component's listed fields from a JSON object by field name. References are given as
// paths ("Player/Target", from the root of the level) and resolved afterwards, once every object
// of the level exists. Every bad value is one clear log line; the field keeps its value.

#include "platform/scene/All.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct PendingRef {
    RefBase* ref;              // inside a live component of the level being built
    const RefTarget* target;
    std::string path;
    std::string where;         // for messages: "object 'Node'/Good.bad"
};

class JsonFields {
public:
    JsonFields(Log& log, std::string source) : log(log), source(std::move(source)) {}

    // Applies values to component; unknown names are reported. where names the component for messages.
    void Apply(Component& component, const nlohmann::json& values, const std::string& where);
    // Resolves the references collected by Apply, from under root (or from the world's roots).
    void ResolveRefs(World& world, Transform* root);
    bool Failed() const { return failed; }
    void Error(const std::string& message);

private:
    friend class JsonFieldReader;
    Log& log;
    std::string source;
    std::vector<PendingRef> pending;
    bool failed = false;
};
