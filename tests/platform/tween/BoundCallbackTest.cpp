#include "tests/platform/tween/TweenFixture.h"

#include <functional>
#include <string>

namespace {

// Counts its calls outside itself, so a call made after it is freed would still show.
struct Listener : ComponentOf<Listener> {
    int* calls = nullptr;
    void Hit() { ++*calls; }
};

struct BoundCase {
    const char* name;
    std::function<Tween(World&, Transform*, Listener*)> make;
};

}  // namespace

// Each way a callback can belong to a component: once the component is destroyed (the object
// stays), the callback never runs and its tween stops quietly.
TEST_F(TweenTest, ABoundCallbackDiesWithItsComponent) {
    const BoundCase cases[] = {
        {"OnComplete with a method",
         [](World&, Transform* t, Listener* l) { return Tweens::ScaleUniform(t, 2, 0.5f).OnComplete(l, &Listener::Hit); }},
        {"OnComplete with a lambda",
         [](World&, Transform* t, Listener* l) { return Tweens::MoveX(t, 1, 0.5f).OnComplete(l, [l] { l->Hit(); }); }},
        {"OnUpdate", [](World&, Transform* t, Listener* l) { return Tweens::MoveY(t, 1, 0.5f).OnUpdate(l, &Listener::Hit); }},
        {"OnStepComplete of an endless value",
         [](World& w, Transform*, Listener* l) {
             return Tweens::Value(w, 0, 1, 0.05f, [](float) {}).SetLoops(-1).OnStepComplete(l, &Listener::Hit);
         }},
        {"OnComplete of a real-time tween",
         [](World&, Transform* t, Listener* l) {
             return Tweens::MoveZ(t, 1, 0.5f).SetRealTime().SetEase(Ease::InOutBack).OnComplete(l, &Listener::Hit);
         }},
        {"DelayedCall", [](World& w, Transform*, Listener* l) { return Tweens::DelayedCall(w, 0.3f, l, [l] { l->Hit(); }); }},
        {"AppendCallback", [](World& w, Transform* t, Listener* l) {
             return Tweens::Sequence(w).Append(Tweens::MoveX(t, 1, 0.3f)).AppendCallback(l, &Listener::Hit);
         }},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make();
        auto* listener = t->gameObject()->AddComponent<Listener>();
        int calls = 0;
        listener->calls = &calls;
        Tween tween = c.make(world, t, listener);
        Step(0.1);
        world.Destroy(listener);
        Step(0.1);   // the component goes at the end of this frame
        calls = 0;
        Step(1);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(Active(), 0u);
        world.Destroy(t->gameObject());
        Step(0.1);
    }
}

TEST_F(TweenTest, ABoundCallbackRunsWhileItsOwnerLivesAndOneTweenHasOneOwner) {
    Transform* t = Make();
    auto* first = t->gameObject()->AddComponent<Listener>();
    auto* second = Make("other")->gameObject()->AddComponent<Listener>();
    int calls = 0, others = 0;
    first->calls = &calls;
    second->calls = &others;
    Tween tween = Tweens::MoveX(t, 1, 0.2f).SetLoops(2).OnStepComplete(first, &Listener::Hit).OnComplete(first, &Listener::Hit);
    tween.OnUpdate(second, &Listener::Hit);   // refused: it would outlive a tween bound to first only
    EXPECT_TRUE(world.log.Contains("belong to one owner"));
    Step(0.5);
    EXPECT_EQ(calls, 3) << "two loop ends and the completion";
    EXPECT_EQ(others, 0);
    // Bound to the tween's own target: no other owner needed.
    Tweens::ScaleUniform(t, 2, 0.1f).OnComplete(t, [&others] { ++others; }).OnUpdate(first, &Listener::Hit);
    Step(0.2);
    EXPECT_EQ(others, 1);
    EXPECT_GT(calls, 3);
}
