/*
 * Drives buttons, toggles, images and texts through simulated input and checks what their events
 * and fields do. A typical test builds an image through the fixture, adds a control, binds
 * listeners to onClick or onValueChanged, clicks a point inside the image and reads back a counter
 * or a list of calls. Listeners come in two kinds that behave differently on removal, destruction
 * and copying: a component with a method, and a function, which may have an owner. Where a
 * listener's component is destroyed, the world is stepped before the next click, because deletion
 * is deferred.
 */
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

using Controls = UiTest;

namespace {

// Listener target with one method per event signature: Count takes no argument and fits onClick,
// Take accepts the bool of onValueChanged. Binding by component and method pointer lets an event
// find the entry again for removal and redirect it when a template is copied, which a lambda does
// not offer.
class Counter : public ComponentOf<Counter> {
public:
    int clicks = 0;
    bool lastValue = false;
    void Count() { ++clicks; }
    void Take(bool value) { lastValue = value; }
    FIELDS(Counter, clicks)
};

}  // namespace

TEST_F(Controls, ButtonClicksOnlyWhileInteractable) {
    Image* image = MakeImage("ad", {0, 0, 200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    // A child of the button, last in order. The check after the locked click shows that being
    // locked adds nothing behind it and does not reorder the children.
    GameObject* marker = world.CreateGameObject("lock", image->transform());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    button->interactable = false;
    events().Click({100, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->transform()->GetChild(image->transform()->childCount() - 1)->gameObject(), marker);

    // Interactable is read at click time, so unlocking needs no new binding: the listener added
    // before the lock runs on the next click.
    button->interactable = true;
    events().Click({100, 50});
    EXPECT_EQ(clicks, 1);

    button->SetEnabled(false);
    events().Click({100, 50});
    EXPECT_EQ(clicks, 1) << "a disabled button takes no events";
}

TEST_F(Controls, ClickActionsAreAddedAndRemoved) {
    auto* button = MakeImage("b", {0, 0, 100, 100})->gameObject()->AddComponent<Button>();
    auto* counter = world.CreateGameObject("counter")->AddComponent<Counter>();
    std::vector<std::string> calls;
    const ListenerId first = button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    button->onClick.AddListener(counter, &Counter::Count);
    EXPECT_EQ(button->onClick.ListenerCount(), 3u);

    events().Click({50, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(counter->clicks, 1);

    // An id works once: the second removal finds nothing and returns false. The component's entry
    // has no stored id here and is found by its component and method pair instead.
    EXPECT_TRUE(button->onClick.RemoveListener(first));
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    EXPECT_TRUE(button->onClick.RemoveListener(counter, &Counter::Count));
    calls.clear();
    events().Click({50, 50});
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(counter->clicks, 1);

    // The usual reset: remove every action, then add the one wanted.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(counter, &Counter::Count);
    calls.clear();
    events().Click({50, 50});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(counter->clicks, 2);

    // A method action whose component is gone is skipped.
    world.Destroy(counter->gameObject());
    world.Step(0.016);
    events().Click({50, 50});
    // The dead entry is skipped but still counted, so ListenerCount is the number of bindings, not
    // of listeners that would run. The counter itself must not be read after the step, as it has
    // been deleted.
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
}

// A dialog's button is bound again at every opening: once it has had its actions, or room was
// made for them, removing them and binding as many again touches no heap.
TEST_F(Controls, RebindingAnEventKeepsItsRoom) {
    auto* counter = world.CreateGameObject("counter")->AddComponent<Counter>();
    UiEvent<> used, reserved;
    used.AddListener(counter, &Counter::Count);
    used.AddListener(counter, &Counter::Count);
    // One event gets its room from earlier listeners, the other from Reserve alone. Both happen
    // before counting starts, since these are the steps that may allocate.
    reserved.Reserve(2);
    AllocationCounter::Reset();
    {
        AllocationCounter::Scope counting;
        for (UiEvent<>* event : {&used, &reserved})
            for (int opening = 0; opening < 3; ++opening) {
                event->RemoveAllListeners();
                event->AddListener(counter, &Counter::Count);
                event->AddListener(counter, &Counter::Count);
                event->Invoke();
            }
    }
    EXPECT_EQ(AllocationCounter::Count(), 0u);
    // Two events, three openings each and two bindings per opening give 2 * 3 * 2 = 12 calls. A
    // binding that survived RemoveAllListeners would push the number higher.
    EXPECT_EQ(counter->clicks, 12);
    EXPECT_EQ(reserved.ListenerCount(), 2u);
}

// A function that belongs to a component runs only while the component lives, like its methods;
// an unbound one goes on.
TEST_F(Controls, ABoundActionDiesWithItsComponent) {
    auto* button = MakeImage("b", {0, 0, 100, 100})->gameObject()->AddComponent<Button>();
    auto* toggle = MakeImage("t", {200, 0, 100, 100})->gameObject()->AddComponent<Toggle>();
    GameObject* holder = world.CreateGameObject("holder");
    auto* counter = holder->AddComponent<Counter>();
    int clicks = 0, changes = 0, free = 0;
    // Both functions read the counter through a raw pointer, so running one after the counter's
    // deletion would touch freed memory. Passing the counter as owner is what prevents that. While
    // it lives, its clicks stay 0, so one button press adds 0 + 1.
    button->onClick.AddListener(counter, [counter, &clicks] { clicks += counter->clicks + 1; });
    toggle->onValueChanged.AddListener(counter, [counter, &changes](bool on) { changes += on ? 1 : 2; counter->Take(on); });
    button->onClick.AddListener([&free] { ++free; });
    // A null owner is refused with id 0, which therefore never names a real listener, rather than
    // being treated as an unbound function.
    EXPECT_EQ(button->onClick.AddListener(nullptr, [] {}), 0u) << "an owner is needed";
    events().Click({50, 50});
    events().Click({250, 50});
    EXPECT_EQ(clicks, 1);
    // The toggle starts on, so its first click reports false and adds 2, not 1.
    EXPECT_EQ(changes, 2);

    world.Destroy(counter);   // its object stays
    world.Step(0.016);
    events().Click({50, 50});
    events().Click({250, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(free, 2);
}

// Listeners may edit the event that is calling them. A removal counts at once, even for an entry
// not reached yet, while an addition waits for the next Invoke.
TEST_F(Controls, ActionsChangedWhileRunningTakeEffectNextRun) {
    UiEvent<> event;
    std::vector<std::string> calls;
    ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);                       // not run this time
        event.AddListener([&] { calls.push_back("late"); });  // nor this one
    });
    // The id is filled in after the first listener is bound but before Invoke. The lambda captures
    // the variable by reference, so it sees the real id.
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    calls.clear();
    event.RemoveAllListeners();
    const ListenerId self = event.AddListener([&] { calls.push_back("once"); });
    // Runs after the listener it removes, so that one gets its first call. The second Invoke then
    // finds only this remover, whose repeated removal does nothing.
    event.AddListener([&] { event.RemoveListener(self); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));

    calls.clear();
    event.RemoveAllListeners();
    event.AddListener([&] {
        calls.push_back("clears");
        event.RemoveAllListeners();  // removes itself while running
    });
    // The first run empties the list from inside its own callback, so the second has nothing to
    // call and "clears" appears once.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clears"}));
    EXPECT_EQ(event.ListenerCount(), 0u);
}

// Instantiating remaps a method binding when its component lies inside the copied object, and
// keeps the original target when it lies outside. Here the copy's click raises its own Counter and
// the shared manager, while the template's Counter stays at 0.
TEST_F(Controls, CopiesOfATemplateCallTheirOwnComponents) {
    Image* image = MakeImage("eventButton", {0, 0, 100, 100});
    auto* own = image->gameObject()->AddComponent<Counter>();
    auto* outside = world.CreateGameObject("manager")->AddComponent<Counter>();
    auto* button = image->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(own, &Counter::Count);
    button->onClick.AddListener(outside, &Counter::Count);
    int lambdaCalls = 0;
    button->onClick.AddListener([&] { ++lambdaCalls; });

    GameObject* copy = world.Instantiate(*image->gameObject(), canvas->transform());
    // Moved away from the template so that a click at (550, 550) can reach the copy alone.
    copy->transform()->SetPosition({500, 500, 0});
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->onClick.ListenerCount(), 2u) << "function actions stay with the template";

    events().Click({550, 550});
    EXPECT_EQ(copy->GetComponent<Counter>()->clicks, 1);
    EXPECT_EQ(own->clicks, 0);
    EXPECT_EQ(outside->clicks, 1);
    EXPECT_EQ(lambdaCalls, 0);
}

TEST_F(Controls, ToggleFlipsAndShowsItsMark) {
    Image* box = MakeImage("music", {0, 0, 100, 100});
    Image* mark = MakeImage("check", {0, 0, 50, 50}, box->transform());
    // The mark lies over the box, so it is taken out of raycasting and clicks land on the box
    // itself.
    mark->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark;
    auto* counter = world.CreateGameObject("settings")->AddComponent<Counter>();
    toggle->onValueChanged.AddListener(counter, &Counter::Take);
    int changes = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++changes; });

    // Preset to true so that the false read after the click can only come from the toggle's call
    // to Take.
    counter->lastValue = true;
    events().Click({50, 50});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(counter->lastValue);
    EXPECT_FALSE(mark->enabled());
    events().Click({50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(changes, 2);

    // Setting the value it already has raises no event. The silent setter does change the value
    // and still hides the mark, so changes stays at 2 although the picture follows.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(mark->enabled());
}

TEST_F(Controls, ImageFillAmountStaysWithinRangeAndNativeSizeComesFromTheAtlas) {
    Image* bar = MakeImage("progress", {0, 0, 300, 30});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Pairs of value set and value read. NAN needs its own case because comparisons with it are
    // false, so a plain min and max clamp may let it through; it must read as 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-2, 0}, {NAN, 0}, {INFINITY, 1}};
    for (auto [set, read] : cases) {
        bar->SetFillAmount(set);
        EXPECT_EQ(bar->fillAmount(), read) << "set " << set;
    }

    world.Get<SpriteAtlas>().Add("gun2", {64, 48});
    RectTransform* rt = bar->rectTransform();
    // Anchors spread across the parent's width tie the width to the parent. SetNativeSize has to
    // bring them together again for the rectangle to be exactly 64 by 48.
    rt->SetAnchors({0, 0}, {1, 0});
    bar->sprite = "gun2";
    bar->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), Vector2(64, 48));
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());

    bar->sprite = "missing";
    // An unknown sprite is logged and leaves the size from the previous sprite in place.
    bar->SetNativeSize();
    EXPECT_TRUE(world.log.Contains("no picture 'missing' in the atlas"));
    EXPECT_EQ(rt->rect().size(), Vector2(64, 48));
}

TEST_F(Controls, TextKeepsUtf8AndCopiesWithItsFields) {
    RectTransform* rt = RectTransform::Create(world, "title", canvas->transform());
    auto* text = rt->gameObject()->AddComponent<Text>();
    // Multi-byte characters beside plain letters: the copy must keep the string byte for byte,
    // along with the size, alignment and colour set below.
    text->text = "设置 設置 Settings";
    text->fontSize = 36;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 0, 0, 0.5f};
    auto* copy = world.Instantiate(*rt->gameObject(), canvas->transform())->GetComponent<Text>();
    EXPECT_EQ(copy->text, "设置 設置 Settings");
    EXPECT_EQ(copy->fontSize, 36);
    EXPECT_EQ(copy->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(copy->color, Color(1, 0, 0, 0.5f));
}
