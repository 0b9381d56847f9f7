/*
 * Reads a level and builds it in one go, adding the errors of both steps to a count kept across
 * loads.
 */
#include "content/LevelLoader.h"

GameObject* LevelLoader::LoadFile(const std::string& path, const std::string& rootName) {
    return Build(LevelReader(world.log, catalog).ReadFile(path), rootName);
}

GameObject* LevelLoader::LoadText(std::string_view text, const std::string& source, const std::string& rootName) {
    return Build(LevelReader(world.log, catalog).ReadText(text, source), rootName);
}

GameObject* LevelLoader::Build(LevelPlan plan, const std::string& rootName) {
    if (!plan.Buildable()) {
        // No builder is made here, so the reader's errors are counted directly.
        errors += plan.errors;
        return nullptr;
    }
    LevelBuilder builder(world, catalog, std::move(plan), rootName);
    GameObject* root = builder.Finish();
    errors += builder.Errors();  // the file's and the build's
    return root;
}
