/*
 * Checks which renderers the render list holds, what a copied renderer shares, and how a fade
 * changes opacity. The fixture's helper creates objects that show one shared cube, and the tests
 * then hide, disable, destroy, copy or fade them. List membership is read straight from the world,
 * so no drawing takes place.
 */
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderTweens.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct MeshRendererTest : ::testing::Test {
    World world{{.echoLog = false}};

    MeshRenderer* Shown(const char* name, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        auto* r = go->AddComponent<MeshRenderer>();
        // The library is asked for the same key each time, so renderers made here share one mesh.
        r->mesh = world.Get<MeshLibrary>().Get("cube", [](MeshBuilder& b) { b.Box(Vector3(0), Vector3(1), Color(1)); });
        return r;
    }
    bool Listed(MeshRenderer* r) {
        const auto& list = world.Get<RenderList>().Renderers();
        return std::find(list.begin(), list.end(), r) != list.end();
    }
};

}  // namespace

// What is drawn is what is shown: a hidden parent, a disabled renderer and a destroyed object
// all leave the list the renderer walks, and come back when shown again.
TEST_F(MeshRendererTest, TheDrawListFollowsShowingAndHiding) {
    GameObject* parent = world.CreateGameObject("parent");
    MeshRenderer* child = Shown("child", parent->transform());
    MeshRenderer* other = Shown("other");
    EXPECT_TRUE(Listed(child));
    parent->SetActive(false);
    EXPECT_FALSE(Listed(child));
    parent->SetActive(true);
    EXPECT_TRUE(Listed(child));
    child->SetEnabled(false);
    EXPECT_FALSE(Listed(child));
    // Destruction waits for the end of the frame, hence the step. The child is still disabled, so
    // the list is then empty.
    world.Destroy(other->gameObject());
    world.Step(1.0 / 60);
    EXPECT_EQ(world.Get<RenderList>().Renderers().size(), 0u);

    // Leaving from the middle moves the last one into the gap; it must still be found there.
    MeshRenderer* row[] = {Shown("a"), Shown("b"), Shown("c")};
    // From a, b, c, removing a moves c into slot 0 and gives c, b. Removing c must then look in
    // slot 0, not in its old slot 2, and leaves b.
    row[0]->SetEnabled(false);
    row[2]->SetEnabled(false);
    EXPECT_EQ(world.Get<RenderList>().Renderers(), std::vector<MeshRenderer*>{row[1]});
    // Enabled again, a joins at the end as b, a; removing b moves it to the front.
    row[0]->SetEnabled(true);
    row[1]->SetEnabled(false);
    EXPECT_EQ(world.Get<RenderList>().Renderers(), std::vector<MeshRenderer*>{row[0]});
}

TEST_F(MeshRendererTest, CopiesShareTheMeshAndOwnTheirMaterial) {
    MeshRenderer* original = Shown("crate");
    original->material().color = Color(1, 0, 0, 1);
    GameObject* copy = world.Instantiate(*original->gameObject());
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, original->mesh);
    // Changing the copy's alpha must not reach the original, and an alpha below 1 is enough to
    // make a renderer transparent.
    r->material().color.a = 0.5f;
    EXPECT_EQ(original->material().color.a, 1);
    EXPECT_TRUE(r->IsTransparent());
    EXPECT_FALSE(original->IsTransparent());
    EXPECT_EQ(world.Get<MeshLibrary>().Count(), 1u) << "one mesh, built once";
}

TEST_F(MeshRendererTest, FadeDrivesTheFirstMaterialsOpacity) {
    MeshRenderer* r = Shown("door");
    bool done = false;
    RenderTweens::Fade(r, 0, 0.3f).OnComplete([&done] { done = true; });
    // Half of the 0.3 seconds has passed. The wide limits ask only that the fade is under way, not
    // which curve it follows.
    world.RunFor(0.15);
    EXPECT_GT(r->material().color.a, 0.05f);
    EXPECT_LT(r->material().color.a, 0.95f);
    // Now 0.35 seconds have passed, beyond the end, and the opacity must rest on the target
    // exactly rather than overshoot.
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(r->material().color.a, 0);
    EXPECT_TRUE(done);
    // Without a renderer there is nothing to fade, and the caller gets an inactive tween back
    // instead of a crash.
    EXPECT_FALSE(RenderTweens::Fade(nullptr, 0, 1).IsActive());
}
