/*
 * Draws a world in a fixed order: opaque meshes first, then blended shadows, see-through meshes
 * and particles, then the canvases. Create loads the GL functions before Init builds the programs,
 * vertex arrays and the shared square. Each Draw picks a camera, has the collect methods fill the
 * member vectors, streams those into buffers and issues the draws from them, so collecting must
 * come before streaming and streaming before drawing. Passes depend on the blend, depth and cull
 * state left by the one before, which makes their order matter. DrawOverlay belongs after Draw,
 * whose clear would otherwise wipe it.
 */
#include "platform/render_gl/SceneRenderer.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render_gl/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstddef>

namespace {

const Vector3 toLight = glm::normalize(Vector3(-0.45f, 1.0f, -0.35f));
const Vector3 sunlight{0.78f, 0.74f, 0.66f};
const Vector3 sky{0.62f, 0.66f, 0.76f};
const Vector3 groundBounce{0.36f, 0.33f, 0.3f};
constexpr float labelDistance = 20;   // a world label's usual distance from the eye, for its glyph size

// Describes one attribute of the buffer now bound to GL_ARRAY_BUFFER and records it in the bound
// vertex array, so both must be bound before the call. Divisor 0 steps the attribute per vertex, 1
// per instance.
void Attribute(GLuint index, GLint count, GLenum type, GLboolean normalized, GLsizei stride, size_t offset,
               GLuint divisor) {
    Gl::EnableVertexAttribArray(index);
    Gl::VertexAttribPointer(index, count, type, normalized, stride, reinterpret_cast<const void*>(offset));
    Gl::VertexAttribDivisor(index, divisor);
}

// The program must already be in use, since glUniform calls write to the current program whatever
// name the location came from. The matrix goes over untransposed because glm stores it by columns,
// as GL expects.
void SetMatrix(GLuint program, const char* name, const Matrix4& m) {
    Gl::UniformMatrix4fv(Gl::GetUniformLocation(program, name), 1, GL_FALSE, &m[0][0]);
}

void SetVector(GLuint program, const char* name, const Vector3& v) {
    Gl::Uniform3fv(Gl::GetUniformLocation(program, name), 1, &v[0]);
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(Gl::ProcLookup lookup, std::string& error, std::string fontPath) {
    if (!Gl::Load(lookup, error)) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    if (!renderer->Init(error, std::move(fontPath))) return nullptr;
    return renderer;
}

bool SceneRenderer::Init(std::string& error, std::string fontPath) {
    GLint major = 0, minor = 0;
    Gl::GetIntegerv(GL_MAJOR_VERSION, &major);
    Gl::GetIntegerv(GL_MINOR_VERSION, &minor);
    // Version 3.3 becomes 33 and 4.1 becomes 41, so a single comparison orders them.
    if (major * 10 + minor < Gl::neededVersion) {
        error = std::string(Gl::neededName) + " is needed; the context offers " + std::to_string(major) + "." +
                std::to_string(minor);
        return false;
    }
    // Each program is built only if the one before it was, so building stops at the first failure
    // and a nonzero uiProgram means that all four exist.
    meshProgram = Gl::Program(Shaders::meshVertex, Shaders::meshFragment, error);
    shadowProgram = meshProgram ? Gl::Program(Shaders::shadowVertex, Shaders::shadowFragment, error) : 0;
    particleProgram = shadowProgram ? Gl::Program(Shaders::particleVertex, Shaders::particleFragment, error) : 0;
    uiProgram = particleProgram ? Gl::Program(Shaders::uiVertex, Shaders::uiFragment, error) : 0;
    if (!uiProgram) return false;

    // The font set and the batcher are built on the atlas, so it comes first. The members are
    // declared in the same order and so are destroyed in reverse, the atlas last.
    atlas = std::make_unique<TextureAtlas>();
    fontSet = std::make_unique<FontSet>(*atlas, std::move(fontPath));
    ui = std::make_unique<UiBatcher>(*atlas, *fontSet);

    Gl::GenBuffers(1, &instanceBuffer);
    // One square of corners (-1..1) shared by shadows and particles, as two triangles.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    Gl::GenBuffers(1, &cornerBuffer);
    Gl::BindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    Gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    Gl::GenVertexArrays(1, &shadowVao);
    Gl::GenBuffers(1, &shadowBuffer);
    Gl::BindVertexArray(shadowVao);
    Gl::BindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    // Attribute 0 is a corner of the shared square, two floats per vertex; attribute 1 is one
    // Vector4 of blobs, the same for all six corners of an instance.
    Attribute(0, 2, GL_FLOAT, GL_FALSE, 8, 0, 0);
    Gl::BindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
    Attribute(1, 4, GL_FLOAT, GL_FALSE, 16, 0, 1);

    Gl::GenVertexArrays(1, &particleVao);
    Gl::GenBuffers(1, &particleBuffer);
    Gl::BindVertexArray(particleVao);
    Gl::BindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    Attribute(0, 2, GL_FLOAT, GL_FALSE, 8, 0, 0);
    Gl::BindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    // A particle is 32 bytes: centre and size in the first 16, colour in the next 16.
    // CollectParticles must push its two vectors in that order.
    Attribute(1, 4, GL_FLOAT, GL_FALSE, 32, 0, 1);
    Attribute(2, 4, GL_FLOAT, GL_FALSE, 32, 16, 1);

    Gl::GenVertexArrays(1, &uiVao);
    Gl::GenBuffers(1, &uiBuffer);
    Gl::BindVertexArray(uiVao);
    Gl::BindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, position), 0);
    Attribute(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, uv), 0);
    // Normalized bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
    Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), offsetof(UiVertex, color), 0);
    Gl::BindVertexArray(0);

    opaque.reserve(1024);
    transparent.reserve(256);
    // Room for the opaque and transparent items together, 1024 + 256; particleData below takes two
    // vectors for each of 2048 particles.
    instances.reserve(1280);
    blobs.reserve(128);
    particleData.reserve(2 * 2048);
    return true;
}

SceneRenderer::~SceneRenderer() {
    // Init makes its vertex arrays and buffers only after uiProgram is set, so zero here means
    // there are none to delete. Otherwise the GL context must still be current.
    if (!uiProgram) return;
    for (auto& [key, gpu] : gpuMeshes) {
        Gl::DeleteVertexArrays(1, &gpu.vao);
        Gl::DeleteBuffers(1, &gpu.vertices);
        Gl::DeleteBuffers(1, &gpu.indices);
    }
    const GLuint arrays[] = {shadowVao, particleVao, uiVao};
    Gl::DeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {instanceBuffer, shadowBuffer, particleBuffer, cornerBuffer, uiBuffer};
    Gl::DeleteBuffers(5, buffers);
    for (GLuint program : {meshProgram, shadowProgram, particleProgram, uiProgram}) Gl::DeleteProgram(program);
}

// Copies data into buffer and leaves it bound to GL_ARRAY_BUFFER. The capacity is in bytes and
// must be the one kept for this same buffer. It at least doubles when it grows: from 1000, a need
// of 1200 gives 2000 and a need of 5000 gives 5000. Vertex arrays refer to the buffer by name, so
// they stay valid when its store is replaced.
template <class T>
void SceneRenderer::Stream(GLuint buffer, size_t& capacity, const std::vector<T>& data) {
    Gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // A fresh store each frame: the driver need not wait for the last frame's draws.
    Gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    if (bytes) Gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data.data());
}

// Returns the buffers of a mesh, creating them on first sight. The key is the mesh's address,
// which is why the entry also holds the MeshPtr: a freed mesh's address could be reused by
// another. A mesh already in the map is not read again, so later changes to its vertices do not
// reach the GPU through here.
SceneRenderer::GpuMesh& SceneRenderer::Upload(const MeshPtr& mesh) {
    auto it = gpuMeshes.find(mesh.get());
    if (it != gpuMeshes.end()) return it->second;
    GpuMesh gpu;
    gpu.mesh = mesh;
    gpu.indexCount = GLsizei(mesh->indices().size());
    Gl::GenVertexArrays(1, &gpu.vao);
    Gl::GenBuffers(1, &gpu.vertices);
    Gl::GenBuffers(1, &gpu.indices);
    Gl::BindVertexArray(gpu.vao);
    Gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    Gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices().size() * sizeof(MeshVertex)), mesh->vertices().data(),
                   GL_STATIC_DRAW);
    // Attributes 0 to 3 come from the mesh and are set once; 4 to 9 come from the instance buffer
    // and are set by DrawItems for each batch.
    Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, position), 0);
    Attribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, normal), 0);
    Attribute(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, color), 0);
    Attribute(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, uv), 0);
    // The index buffer binding is part of the vertex array, so it has to be made while gpu.vao is
    // bound.
    Gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    Gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices().size() * sizeof(uint32_t)),
                   mesh->indices().data(), GL_STATIC_DRAW);
    Gl::BindVertexArray(0);
    return gpuMeshes.emplace(mesh.get(), gpu).first->second;
}

// Keeps last frame's camera while it is enabled and not doomed, and searches only when it is not.
// A camera tagged MainCamera that appears later therefore does not take over from a usable one.
// Null when no camera is active.
Camera* SceneRenderer::FindCamera(World& world) {
    if (Camera* c = camera.Get(); c && c->isActiveAndEnabled() && !c->gameObject()->IsDoomed()) return c;
    cameras.clear();
    world.FindObjectsOfType(cameras);
    Camera* best = nullptr;
    // The first active camera is taken, then replaced by any tagged one: of untagged A, tagged B
    // and untagged C, B is chosen. Among several tagged ones the last wins.
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled() && (!best || c->gameObject()->CompareTag("MainCamera"))) best = c;
    camera = best;
    return best;
}

// Sorts the renderers into opaque and transparent items and gathers their shadows. The lists are
// emptied before the early return, so a world without a RenderList does not repeat the last
// frame's meshes.
void SceneRenderer::CollectMeshes(World& world, const Vector3& eye) {
    opaque.clear();
    transparent.clear();
    blobs.clear();
    const RenderList* list = world.Find<RenderList>();
    if (!list) return;
    for (MeshRenderer* r : list->Renderers()) {
        if (!r->mesh || r->gameObject()->IsDoomed()) continue;
        const Material* material = r->firstMaterial();
        const Color color = material ? material->color : Color(1);
        // An all but invisible mesh is dropped here, and its shadow with it.
        if (color.a <= 0.002f) continue;
        Transform* t = r->transform();
        // Depth stays 0 for opaque items, which are not sorted by it, and the picture stays all
        // zero unless the atlas has a place for the material's picture.
        Item item{r->mesh.get(), 0, {t->localToWorldMatrix(), color, Vector4(0)}};
        if (material && !material->picture.empty())
            if (const Vector4* uv = ui->PictureUv(material->picture)) item.instance.picture = *uv;
        // Done for each item kept, so that DrawItems can look its mesh up without checking.
        Upload(r->mesh);
        if (r->castShadow) {
            const Vector3 at = t->position();
            const Vector3 scale = t->lossyScale();
            // Ground position x and z, radius, strength. The radius follows the larger horizontal
            // scale: 0.5 with scale (2, 1, 3) gives 1.5. An alpha of 0.5 weakens the strength to
            // 0.225.
            blobs.emplace_back(at.x, at.z, r->shadowRadius * std::max(scale.x, scale.z), 0.45f * color.a);
        }
        if (color.a < 0.999f) {
            // Column 3 of the model matrix is its translation, so the distance is taken to the
            // object's origin, not to its nearest surface.
            item.depth = glm::length(Vector3(item.instance.model[3]) - eye);
            transparent.push_back(item);
        } else {
            opaque.push_back(item);
        }
    }
    // Sorting by address only serves to put equal meshes side by side for batching; the order
    // between different meshes means nothing.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
    // Farthest first, because blending needs what lies behind to be drawn already.
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Must follow both sorts: item i of opaque sits at i and item i of transparent at
    // opaque.size() + i, and DrawItems relies on that.
    instances.clear();
    for (const Item& item : opaque) instances.push_back(item.instance);
    for (const Item& item : transparent) instances.push_back(item.instance);
    frameStats.meshes = int(instances.size());
    frameStats.shadows = int(blobs.size());
}

// Draws each run of neighbouring items with the same mesh in one call. A, A, B takes two draws; A,
// B, A takes three, as happens with transparent items, whose depth order must be kept. The
// instance buffer must already be filled, and firstInstance is where this list starts in it.
void SceneRenderer::DrawItems(const std::vector<Item>& items, size_t firstInstance) {
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin + 1;
        while (end < items.size() && items[end].mesh == items[begin].mesh) ++end;
        const GpuMesh& gpu = gpuMeshes.find(items[begin].mesh)->second;
        Gl::BindVertexArray(gpu.vao);
        Gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // OpenGL 3.3 has no draw call with a base instance, so the attributes are pointed at the
        // run's first instance instead. With 96-byte instances and 3 opaque items, the second
        // transparent item starts at (3 + 1) * 96 = 384.
        const size_t base = (firstInstance + begin) * sizeof(Instance);
        // A matrix attribute fills four slots, one per column: 4 to 7.
        for (GLuint column = 0; column < 4; ++column)
            Attribute(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                      base + offsetof(Instance, model) + column * sizeof(Vector4), 1);
        Attribute(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), base + offsetof(Instance, color), 1);
        Attribute(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), base + offsetof(Instance, picture), 1);
        Gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - begin));
        ++frameStats.drawCalls;
        frameStats.triangles += int(gpu.indexCount / 3) * int(end - begin);
        begin = end;
    }
}

void SceneRenderer::CollectParticles(World& world) {
    particleData.clear();
    const ParticleWorld* particles = world.Find<ParticleWorld>();
    if (!particles) return;
    for (const ParticleSystem* system : particles->Systems()) {
        if (!system || system->gameObject()->IsDoomed()) continue;
        for (const Particle& p : system->Particles()) {
            const float left = p.lifetime - p.age;
            // Fades a particle out over its last 0.3 seconds, or half its lifetime if that is
            // shorter. With a lifetime of 2 and an age of 1.85, 0.15 is left and the fade is 0.5.
            // The floor of 0.05 keeps the divisor away from zero.
            const float fade = Math::Clamp01(left / std::max(0.05f, std::min(0.3f, p.lifetime * 0.5f)));
            const Vector3 at = system->WorldPosition(p);
            particleData.emplace_back(at, p.size);
            particleData.emplace_back(Vector3(p.color), p.color.a * fade);
        }
    }
    frameStats.particles = int(particleData.size() / 2);
}

// Draws a whole list in one call. Blending, depth writes and culling are left to the caller; only
// the depth test is set here.
void SceneRenderer::DrawUi(const std::vector<UiVertex>& vertices, const Matrix4& vp, bool depthTest) {
    if (vertices.empty()) return;
    if (depthTest) Gl::Enable(GL_DEPTH_TEST);
    else Gl::Disable(GL_DEPTH_TEST);
    Gl::UseProgram(uiProgram);
    SetMatrix(uiProgram, "uViewProjection", vp);
    Gl::Uniform1i(Gl::GetUniformLocation(uiProgram, "uAtlas"), 0);
    atlas->Bind(0);
    // All the canvas lists share this one buffer. Stream gives it a new store each time, so an
    // earlier draw keeps its data.
    Stream(uiBuffer, uiCapacity, vertices);
    Gl::BindVertexArray(uiVao);
    Gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    ++frameStats.drawCalls;
}

void SceneRenderer::Draw(World& world, int width, int height) {
    frameStats = {};
    // A minimized window can have no height, which would divide by zero in the aspect ratio.
    width = std::max(1, width);
    height = std::max(1, height);
    Gl::Viewport(0, 0, width, height);
    Gl::ClearColor(background.r, background.g, background.b, 1);
    // The clear obeys the depth mask, and the previous frame ended with depth writes off. Without
    // this the old depths would stay.
    Gl::DepthMask(GL_TRUE);
    Gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Colour mixes by source alpha, but alpha itself adds up as coverage: 0.5 over 1 gives 0.5 + 1
    // * 0.5 = 1, so the cleared alpha of 1 is not eaten away.
    Gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Camera* eye = FindCamera(world);
    float labelPixels = 20;
    if (eye) {
        Transform* t = eye->transform();
        const Vector3 position = t->position();
        const Quaternion rotation = t->rotation();
        const float aspect = float(width) / float(height);
        // The clamps keep the projection finite: the field of view stays between 0 and 180
        // degrees, the near plane above zero and the far plane at least 1 beyond it.
        const float fov = Math::Clamp(eye->fieldOfView, 1, 179) * Math::Deg2Rad;
        const float nearPlane = std::max(eye->nearClipPlane, 0.01f);
        const float farPlane = std::max(eye->farClipPlane, nearPlane + 1);
        // Built from position and rotation alone, so a scaled parent does not distort the view.
        const Matrix4 view = glm::inverse(glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation));
        viewProjection = glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane) * view;
        // Pixels per world unit at labelDistance. At 720 pixels and 60 degrees the view is 2 *
        // 0.577 * 20 = 23.1 units high there, which gives about 31.
        labelPixels = float(height) / (2 * std::tan(fov * 0.5f) * labelDistance);

        CollectMeshes(world, position);
        CollectParticles(world);
        Gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        Stream(instanceBuffer, instanceCapacity, instances);

        // Opaque meshes: triangles face out with (b - a) x (c - a), which the view shows clockwise.
        Gl::Enable(GL_DEPTH_TEST);
        Gl::DepthFunc(GL_LEQUAL);
        Gl::Enable(GL_CULL_FACE);
        Gl::FrontFace(GL_CW);
        Gl::CullFace(GL_BACK);
        Gl::Disable(GL_BLEND);
        Gl::UseProgram(meshProgram);
        SetMatrix(meshProgram, "uViewProjection", viewProjection);
        SetVector(meshProgram, "uToLight", toLight);
        SetVector(meshProgram, "uLight", sunlight);
        SetVector(meshProgram, "uSky", sky);
        SetVector(meshProgram, "uGround", groundBounce);
        SetVector(meshProgram, "uEye", position);
        SetVector(meshProgram, "uFogColor", Vector3(background));
        Gl::Uniform2f(Gl::GetUniformLocation(meshProgram, "uFog"), 45, 140);
        Gl::Uniform1i(Gl::GetUniformLocation(meshProgram, "uAtlas"), 0);
        atlas->Bind(0);
        DrawItems(opaque, 0);

        // Blended from here on, testing depth but not writing it.
        Gl::Enable(GL_BLEND);
        Gl::DepthMask(GL_FALSE);
        Gl::Disable(GL_CULL_FACE);
        // Shadows go before the transparent meshes, so that those blend over them.
        if (!blobs.empty()) {
            Gl::UseProgram(shadowProgram);
            SetMatrix(shadowProgram, "uViewProjection", viewProjection);
            Stream(shadowBuffer, shadowCapacity, blobs);
            Gl::BindVertexArray(shadowVao);
            Gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(blobs.size()));
            ++frameStats.drawCalls;
        }
        if (!transparent.empty()) {
            // The shadow pass may have switched programs. The uniforms set for the opaque pass
            // stay with meshProgram and need no second setting.
            Gl::UseProgram(meshProgram);
            DrawItems(transparent, opaque.size());
        }
        if (!particleData.empty()) {
            Gl::UseProgram(particleProgram);
            SetMatrix(particleProgram, "uViewProjection", viewProjection);
            // The camera's own right and up axes in world space, which let the squares be spread
            // facing the view.
            SetVector(particleProgram, "uRight", rotation * Math::Right);
            SetVector(particleProgram, "uUp", rotation * Math::Up);
            Stream(particleBuffer, particleCapacity, particleData);
            Gl::BindVertexArray(particleVao);
            Gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(particleData.size() / 2));
            ++frameStats.drawCalls;
        }
    }
    // Set again because without a camera the whole block above is skipped, while the screen
    // canvases are still drawn.
    Gl::Enable(GL_BLEND);
    Gl::DepthMask(GL_FALSE);
    Gl::Disable(GL_CULL_FACE);
    // Must run before either list is drawn, and after labelPixels is known.
    ui->Build(world, labelPixels);
    if (eye) DrawUi(ui->worldSpace(), viewProjection, true);
    // One unit is one pixel, with the origin at the bottom left and y upwards.
    const Matrix4 pixels = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
    DrawUi(ui->screen(), pixels, false);
    frameStats.uiQuads = int(ui->QuadCount());
    Gl::BindVertexArray(0);
}

// Sets only blending itself and uses the viewport, blend function, depth mask and culling that
// Draw left, so it needs the same size as Draw. Its draw call is added to that frame's stats.
void SceneRenderer::DrawOverlay(int width, int height) {
    const Matrix4 pixels = glm::ortho(0.0f, float(std::max(1, width)), 0.0f, float(std::max(1, height)), -1.0f, 1.0f);
    Gl::Enable(GL_BLEND);
    DrawUi(ui->overlay(), pixels, false);
    Gl::BindVertexArray(0);
}

// Reads the framebuffer bound for reading, so call it before the buffers are swapped. Alpha is
// dropped on the way: in a 4 by 3 picture the pixel at x 1 of GL's row 0 moves from byte 4 to byte
// (2 * 4 + 1) * 3 = 27.
void SceneRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgb) const {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    Gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    rgb.resize(size_t(width) * size_t(height) * 3);
    // GL rows come bottom first; pictures are stored top first.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3 + size_t(c)] =
                    rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)];
}
