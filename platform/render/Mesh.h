#pragma once
// A triangle mesh built once in code and shared by every renderer that shows it. Vertices carry
// their own colour, so one mesh holds a whole multi-coloured look and draws in one call; the
// material's colour tints it on top. Never changed after it is made: renderers upload it once.

#include "platform/base/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MeshVertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    Color color{1};
    Vector2 uv{0};
};

class MeshBuilder;

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // Made the first time its data is read, by `make` filling a builder: a game without a screen
    // never builds what it would show (about 12 million instructions of the headless start-up).
    // The builder must copy what it uses (it runs later); reading is for the thread that draws.
    Mesh(std::string name, std::function<void(MeshBuilder&)> make);

    const std::string& name() const { return meshName; }
    const std::vector<MeshVertex>& vertices() const { return Made().vertexList; }
    const std::vector<uint32_t>& indices() const { return Made().indexList; }   // three per triangle
    const Vector3& boundsMin() const { return Made().low; }
    const Vector3& boundsMax() const { return Made().high; }
    size_t TriangleCount() const { return Made().indexList.size() / 3; }
    bool IsMade() const { return !make; }

private:
    const Mesh& Made() const {
        if (make) MakeNow();
        return *this;
    }
    void MakeNow() const;
    void Keep();  // drops triangles that point past the vertices, finds the bounds

    std::string meshName;
    mutable std::vector<MeshVertex> vertexList;
    mutable std::vector<uint32_t> indexList;
    mutable Vector3 low{0}, high{0};
    mutable std::function<void(MeshBuilder&)> make;
};

using MeshPtr = std::shared_ptr<const Mesh>;
