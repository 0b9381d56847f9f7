/*
 * Holds a mesh's geometry, either given whole and checked by Keep at once, or left to a stored
 * function that MakeNow runs on the first read.
 */
#include "platform/render/Mesh.h"

#include "platform/render/MeshBuilder.h"

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : meshName(std::move(name)), vertexList(std::move(vertices)), indexList(std::move(indices)) {
    Keep();
}

Mesh::Mesh(std::string name, std::function<void(MeshBuilder&)> make) : meshName(std::move(name)), make(std::move(make)) {
    if (!this->make) this->make = [](MeshBuilder&) {};
}

void Mesh::MakeNow() const {
    MeshBuilder builder;
    // A moved-from std::function has an unspecified value and Made() tests make, so it is cleared
    // by hand, and before fill runs, so that a read during fill does not start over.
    const std::function<void(MeshBuilder&)> fill = std::move(make);
    make = nullptr;
    fill(builder);
    MeshPtr built = builder.Build(meshName);
    vertexList = built->vertexList;
    indexList = built->indexList;
    low = built->low;
    high = built->high;
}

void Mesh::Keep() {
    // An index past the vertices would read outside the buffer on the GPU: such triangles go.
    std::vector<uint32_t> kept;
    kept.reserve(indexList.size());
    // One or two leftover indices at the end are dropped: seven indices give at most two
    // triangles.
    for (size_t i = 0; i + 2 < indexList.size(); i += 3)
        if (indexList[i] < vertexList.size() && indexList[i + 1] < vertexList.size() &&
            indexList[i + 2] < vertexList.size())
            kept.insert(kept.end(), {indexList[i], indexList[i + 1], indexList[i + 2]});
    indexList = std::move(kept);
    if (vertexList.empty()) return;
    low = high = vertexList.front().position;
    for (const MeshVertex& v : vertexList) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
}
