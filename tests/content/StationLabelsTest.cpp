// The labels over every station of the level, seen from the game's own camera: no part of the
// station stands between the eye and any label, from the pad or a few steps round it, and the
// labels are on screen in portrait and in landscape while the hero stands on the pad, where the
// hero is in view too.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "game/economy/PayStation.h"
#include "game/player/PlayerManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/content/GameSceneFixture.h"

#include <array>
#include <set>

namespace {

using Triangle = std::array<Vector3, 3>;

// The segment from the eye to the point passes through the triangle (Moller and Trumbore).
bool Blocks(const Triangle& t, const Vector3& eye, const Vector3& point) {
    const Vector3 along = point - eye, e1 = t[1] - t[0], e2 = t[2] - t[0];
    const Vector3 p = glm::cross(along, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return false;
    const Vector3 s = eye - t[0];
    const float u = glm::dot(s, p) / det;
    if (u < 0 || u > 1) return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(along, q) / det;
    if (v < 0 || u + v > 1) return false;
    const float share = glm::dot(e2, q) / det;
    return share > 1e-4f && share < 1 - 1e-4f;
}

// The world-space triangles of every mesh the object shows now.
std::vector<Triangle> Shapes(GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    std::vector<Triangle> out;
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh || !r->enabled()) continue;
        const Matrix4& m = r->transform()->localToWorldMatrix();
        const auto& v = r->mesh->vertices();
        const auto& index = r->mesh->indices();
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
            Triangle t;
            for (int k = 0; k < 3; ++k) t[size_t(k)] = Vector3(m * Vector4(v[index[i + size_t(k)]].position, 1));
            out.push_back(t);
        }
    }
    return out;
}

// Every picture and text drawn on the object's world-space canvases, whichever level's group shows.
std::vector<Graphic*> Labels(GameObject& root) {
    std::vector<Graphic*> graphics, out;
    root.GetComponentsInChildren(graphics, true);
    for (Graphic* g : graphics)
        if (const Canvas* canvas = g->canvas(); canvas && canvas->renderMode == RenderMode::WorldSpace)
            out.push_back(g);
    return out;
}

// Points over a label's rectangle: its corners, its edges and its middle.
std::vector<Vector3> Samples(const Graphic& label) {
    const auto c = label.rectTransform()->GetWorldCorners();  // bottom left, top left, top right, bottom right
    std::vector<Vector3> out;
    for (int i = 0; i <= 8; ++i)
        for (int k = 0; k <= 2; ++k) {
            const float x = float(i) / 8, y = float(k) / 2;
            out.push_back(c[0] + (c[3] - c[0]) * x + (c[1] - c[0]) * y);
        }
    return out;
}

std::string PathOf(const GameObject& go, const GameObject& root) {
    std::string path = go.name;
    for (const Transform* t = go.transform()->parent(); t && t != root.transform(); t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

struct StationLabelsTest : GameSceneFixture {
    std::vector<PayStation*> Stations() {
        std::vector<PayStation*> stations;
        world.FindObjectsOfType(stations);
        return stations;
    }
};

}  // namespace

TEST_F(StationLabelsTest, NoPartOfAStationHidesItsLabelsFromTheCamera) {
    Boot();
    const Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    const FollowCamera* follow = camera->GetComponent<FollowCamera>();
    ASSERT_NE(follow, nullptr);
    const std::vector<PayStation*> stations = Stations();
    EXPECT_EQ(stations.size(), 3u) << "the level's two weapon stations and its final station";
    // On the pad, and a few steps in front of it, behind it and to each side.
    const Vector3 spots[] = {{0, 0, 0}, {0, 0, -3}, {0, 0, 3}, {-3, 0, 0}, {3, 0, 0}};
    for (PayStation* station : stations) {
        GameObject& root = *station->gameObject();
        const std::vector<Triangle> shapes = Shapes(root);
        const std::vector<Graphic*> labels = Labels(root);
        ASSERT_FALSE(shapes.empty()) << root.name;
        EXPECT_GE(labels.size(), 3u) << root.name;
        for (const Vector3& spot : spots) {
            const Vector3 eye = root.transform()->position() + spot + follow->offset;
            for (const Graphic* label : labels) {
                int hidden = 0, seen = 0;
                for (const Vector3& point : Samples(*label)) {
                    ++seen;
                    for (const Triangle& t : shapes)
                        if (Blocks(t, eye, point)) {
                            ++hidden;
                            break;
                        }
                }
                EXPECT_EQ(hidden, 0) << root.name << ": " << hidden << " of " << seen << " points of "
                                     << PathOf(*label->gameObject(), root) << " are hidden with the hero at "
                                     << spot.x << ", " << spot.z << " from the pad";
            }
        }
    }
}

TEST_F(StationLabelsTest, AStationsLabelsAreOnScreenInBothOrientations) {
    Boot();
    Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    const Vector3 offset = camera->GetComponent<FollowCamera>()->offset;
    for (PayStation* station : Stations()) {
        GameObject& root = *station->gameObject();
        // The hero on the pad, the camera where it follows the hero to.
        camera->transform()->SetPosition(root.transform()->position() + offset);
        for (const float aspect : {720.0f / 1280.0f, 1280.0f / 720.0f}) {
            const Frustum view = camera->ViewFrustum(aspect);
            for (const Graphic* label : Labels(root))
                for (const Vector3& corner : label->rectTransform()->GetWorldCorners())
                    EXPECT_TRUE(view.Overlaps(corner, -0.3f))
                        << root.name << ": " << PathOf(*label->gameObject(), root) << " runs off a screen "
                        << aspect << " wide to its height";
        }
    }
}

// The player sees the hero pay: from the camera following it, nothing of the station covers the
// hero from the middle of its body up.
TEST_F(StationLabelsTest, TheHeroOnAPadIsInView) {
    Boot();
    const Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    const Vector3 offset = camera->GetComponent<FollowCamera>()->offset;
    std::vector<PlayerManager*> heroes;
    world.FindObjectsOfType(heroes);
    ASSERT_EQ(heroes.size(), 1u);
    const MeshRenderer* look = heroes[0]->GetComponent<MeshRenderer>();
    ASSERT_TRUE(look && look->mesh);
    const float height = look->mesh->boundsMax().y;
    for (PayStation* station : Stations()) {
        GameObject& root = *station->gameObject();
        const std::vector<Triangle> shapes = Shapes(root);
        const Vector3 pad = root.transform()->position();
        for (const float share : {0.5f, 0.6f, 0.7f, 0.8f, 0.9f}) {
            const Vector3 point = pad + Vector3(0, height * share, 0);
            int covering = 0;
            for (const Triangle& t : shapes) covering += Blocks(t, pad + offset, point);
            EXPECT_EQ(covering, 0) << root.name << " covers the hero on its pad at " << point.y - pad.y << " m";
        }
    }
}

// The level's pay stations are the only kinds that carry labels of their own: a kind that came
// to have some would need its place in the checks above.
TEST(StationLabels, OnlyTheStationKindsCarryWorldLabels) {
    std::set<std::string> labelled;
    {
        World world{{.echoLog = false}};
        const Catalog& catalog = GameCatalog();
        for (const std::string& kind : catalog.PrefabKinds()) {
            GameObject* go = catalog.BuildPrefab(kind, world);
            ASSERT_NE(go, nullptr) << kind;
            for (const Graphic* g : Labels(*go))
                if (dynamic_cast<const Text*>(g)) labelled.insert(kind);
        }
    }
    EXPECT_EQ(labelled, (std::set<std::string>{"arms-station", "gun-station", "final-station"}));
}
