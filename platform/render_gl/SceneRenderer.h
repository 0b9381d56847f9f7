#pragma once
// Draws one frame of a World with OpenGL 3.3 core: the meshes of the enabled mesh renderers in
// instanced batches (one draw per mesh for the opaque ones), soft blob shadows, particles as
// billboards, world-space canvases (labels, health bars) facing where they were turned, then the
// screen canvases and an overlay on top. Lists and buffers are kept from frame to frame, so a
// steady frame allocates nothing of its own.
//     auto renderer = SceneRenderer::Create(SDL_GL_GetProcAddress, error);
//     renderer->Draw(world, width, height);

#include "platform/camera/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render_gl/FontSet.h"
#include "platform/render_gl/GlApi.h"
#include "platform/render_gl/TextureAtlas.h"
#include "platform/render_gl/UiBatcher.h"
#include "platform/scene/World.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;          // renderers drawn
    int triangles = 0;
    int shadows = 0;
    int particles = 0;
    int uiQuads = 0;
};

class SceneRenderer {
public:
    // None, with the reason in error, when the context lacks what the renderer needs.
    static std::unique_ptr<SceneRenderer> Create(Gl::ProcLookup lookup, std::string& error, std::string fontPath = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(World& world, int width, int height);
    // The overlay drawn last, in screen pixels: fill it after Draw, then DrawOverlay.
    UiBatcher& overlay() { return *ui; }
    void DrawOverlay(int width, int height);

    const RenderStats& stats() const { return frameStats; }
    const FontSet& fonts() const { return *fontSet; }
    // The pixels of the frame drawn (RGB, top row first), for screenshots.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgb) const;

    Color background{0.62f, 0.78f, 0.92f, 1};

private:
    SceneRenderer() = default;
    bool Init(std::string& error, std::string fontPath);

    struct GpuMesh {
        MeshPtr mesh;        // kept alive while its buffers live
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Instance {
        Matrix4 model;
        Color color;
        Vector4 picture;
    };
    struct Item {
        const Mesh* mesh;
        float depth;         // distance to the eye, for the transparent ones
        Instance instance;
    };
    GpuMesh& Upload(const MeshPtr& mesh);
    Camera* FindCamera(World& world);
    void CollectMeshes(World& world, const Vector3& eye);
    void DrawItems(const std::vector<Item>& items, size_t firstInstance);
    void CollectParticles(World& world);
    void DrawUi(const std::vector<UiVertex>& vertices, const Matrix4& viewProjection, bool depthTest);
    template <class T> void Stream(GLuint buffer, size_t& capacity, const std::vector<T>& data);

    std::unique_ptr<TextureAtlas> atlas;
    std::unique_ptr<FontSet> fontSet;
    std::unique_ptr<UiBatcher> ui;
    GLuint meshProgram = 0, shadowProgram = 0, particleProgram = 0, uiProgram = 0;
    GLuint instanceBuffer = 0, shadowVao = 0, shadowBuffer = 0, particleVao = 0, particleBuffer = 0;
    GLuint cornerBuffer = 0, uiVao = 0, uiBuffer = 0;
    size_t instanceCapacity = 0, shadowCapacity = 0, particleCapacity = 0, uiCapacity = 0;
    std::unordered_map<const Mesh*, GpuMesh> gpuMeshes;
    std::vector<Item> opaque, transparent;
    std::vector<Instance> instances;
    std::vector<Vector4> blobs;
    std::vector<Vector4> particleData;   // centre and size, then colour, per particle
    std::vector<Camera*> cameras;
    Ref<Camera> camera;
    Matrix4 viewProjection{1};
    RenderStats frameStats;
};
