#pragma once
// A triangle mesh built once in code and shared by every renderer that shows it. Vertices carry
// their own colour, so one mesh holds a whole multi-coloured look and draws in one call; the
// material's colour tints it on top. Never changed after it is made: renderers upload it once.

#include "platform/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MeshVertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    Color color{1};
    Vector2 uv{0};
};

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::string& name() const { return meshName; }
    const std::vector<MeshVertex>& vertices() const { return vertexList; }
    const std::vector<uint32_t>& indices() const { return indexList; }   // three per triangle
    const Vector3& boundsMin() const { return low; }
    const Vector3& boundsMax() const { return high; }
    size_t TriangleCount() const { return indexList.size() / 3; }

private:
    std::string meshName;
    std::vector<MeshVertex> vertexList;
    std::vector<uint32_t> indexList;
    Vector3 low{0}, high{0};
};

using MeshPtr = std::shared_ptr<const Mesh>;
