/*
 * Drives the event system with pointer presses, moves and releases at chosen screen points, and
 * compares the handler calls that follow with an exact list. Probe components on the pictures
 * write each call into the fixture's journal; taking the journal empties it, so a check sees only
 * what came after the previous take. The order of pictures matters: among siblings, the one made
 * later lies on top until a test moves it. The later part checks the raycast itself, comparing its
 * hit list point by point with a plain recursive walk of the canvases while the scene keeps
 * changing, and ends with a count of heap allocations during moves.
 */
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <functional>

using Routing = UiTest;
using Lines = std::vector<std::string>;

// "back" spans 100 to 300 both ways and "front" 150 to 350, so (200, 200) lies in both and shows
// which is on top, while (120, 120) lies in "back" alone.
TEST_F(Routing, TopmostBySiblingOrderThenByCanvasOrder) {
    Image* back = MakeImage("back", {100, 100, 200, 200});
    Image* front = MakeImage("front", {150, 150, 200, 200});
    AddProbe<PressProbe>(back->gameObject(), "back");
    AddProbe<PressProbe>(front->gameObject(), "front");

    events().Click({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"front.down", "front.up", "front.click"}));
    events().Click({120, 120});
    EXPECT_EQ(journal.Take(), (Lines{"back.down", "back.up", "back.click"}));

    // The first sibling is the lowest, so "front" now lies under "back" though neither rectangle
    // moved.
    front->transform()->SetAsFirstSibling();
    events().Click({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"back.down", "back.up", "back.click"}));

    // A canvas with a higher sorting order is above, wherever it stands in the hierarchy; with
    // equal orders the later root is above.
    Canvas* popup = MakeCanvas("Popup", 5);
    // Being the first root would put the popup at the bottom, so the click reaching the dialog
    // shows that sorting order 5 against 0 decides before hierarchy order does.
    popup->transform()->SetAsFirstSibling();
    AddProbe<PressProbe>(MakeImage("dialog", {0, 0, 400, 400}, popup->transform())->gameObject(), "dialog");
    events().Click({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"dialog.down", "dialog.up", "dialog.click"}));
    // This ties the popup with the fixture's canvas at 0. The popup is the earlier root, so it
    // drops below, and the very next click has to see the new value without a frame between.
    popup->sortingOrder = 0;
    events().Click({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"back.down", "back.up", "back.click"})) << "Canvas is the later root";

    // The full list runs from topmost to lowest: both pictures of the upper canvas come first, in
    // reverse sibling order, then the dialog of the popup.
    std::vector<RaycastResult> hits;
    events().RaycastAll({200, 200}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, back->gameObject());
    EXPECT_EQ(hits[1].gameObject, front->gameObject());
    EXPECT_EQ(hits[2].canvas, popup);
}

// "cover" hides "below" completely, so the label in the journal tells whether the cover took the
// press. Each way of letting presses through is undone before the next one is tried, so that only
// one acts at a time.
TEST_F(Routing, HiddenDisabledAndNonRaycastGraphicsLetPressesThrough) {
    AddProbe<PressProbe>(MakeImage("below", {0, 0, 500, 500})->gameObject(), "below");
    Image* cover = MakeImage("cover", {0, 0, 500, 500});
    AddProbe<PressProbe>(cover->gameObject(), "cover");
    cover->color.a = 0;
    events().Click({10, 10});
    EXPECT_EQ(journal.Take(), (Lines{"cover.down", "cover.up", "cover.click"})) << "opacity does not matter";

    cover->raycastTarget = false;
    events().Click({10, 10});
    EXPECT_EQ(journal.Take(), (Lines{"below.down", "below.up", "below.click"}));
    cover->raycastTarget = true;

    cover->SetEnabled(false);
    events().Click({10, 10});
    EXPECT_EQ(journal.Take(), (Lines{"below.down", "below.up", "below.click"}));
    cover->SetEnabled(true);

    cover->gameObject()->SetActive(false);
    events().Click({10, 10});
    EXPECT_EQ(journal.Take(), (Lines{"below.down", "below.up", "below.click"}));
    cover->gameObject()->SetActive(true);

    // A hole lets presses through the cover over another rectangle, while it is enabled.
    Image* gap = MakeImage("gap", {0, 0, 50, 50});
    // The gap was made after the cover and lies above it. As a raycast target it would take the
    // press at (10, 10) itself; here it only lends its rectangle to the hole.
    gap->raycastTarget = false;
    RaycastHole* hole = cover->gameObject()->AddComponent<RaycastHole>();
    hole->area = gap->rectTransform();
    events().Click({10, 10});
    EXPECT_EQ(journal.Take(), (Lines{"below.down", "below.up", "below.click"}));
    // The hole spans 0 to 50, so (60, 60) is outside it but still on the cover.
    events().Click({60, 60});
    EXPECT_EQ(journal.Take(), (Lines{"cover.down", "cover.up", "cover.click"})) << "outside the hole";
    hole->SetEnabled(false);
    events().Click({10, 10});
    EXPECT_EQ(journal.Take(), (Lines{"cover.down", "cover.up", "cover.click"}));

    // A rectangle mask clips its children's hits to its own rectangle.
    Image* viewport = MakeImage("viewport", {0, 0, 100, 100});
    // With the viewport no target itself, a press inside it can only reach the row or what lies
    // underneath. The row is 300 wide but the mask 100, so (50, 50) hits the row and (200, 200),
    // though within the row's own rectangle, falls to the cover.
    viewport->raycastTarget = false;
    viewport->gameObject()->AddComponent<RectMask2D>();
    AddProbe<PressProbe>(MakeImage("row", {0, 0, 300, 300}, viewport->transform())->gameObject(), "row");
    events().Click({50, 50});
    EXPECT_EQ(journal.Take(), (Lines{"row.down", "row.up", "row.click"}));
    events().Click({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"cover.down", "cover.up", "cover.click"}));

    events().Click({900, 900});
    EXPECT_TRUE(journal.Take().empty()) << "nothing there";
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

// The three pictures are nested, area over base over knob, and all contain (200, 200). The probes
// take no clicks, which is why a press and release on one spot gives two entries rather than
// three.
TEST_F(Routing, EventsBubbleToTheNearestEnabledHandler) {
    Image* area = MakeImage("area", {0, 0, 600, 600});
    Image* base = MakeImage("base", {100, 100, 200, 200}, area->transform());
    Image* knob = MakeImage("knob", {150, 150, 100, 100}, base->transform());
    auto* areaProbe = AddProbe<DragProbe>(area->gameObject(), "area");
    auto* baseProbe = AddProbe<DragProbe>(base->gameObject(), "base");

    events().PointerDown({200, 200});  // on the knob, which has no handler
    events().PointerUp({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"base.down", "base.up"}));

    // A disabled handler is passed over as if absent, and the search goes on to the parent.
    baseProbe->SetEnabled(false);
    events().PointerDown({200, 200});
    events().PointerUp({200, 200});
    EXPECT_EQ(journal.Take(), (Lines{"area.down", "area.up"}));

    areaProbe->SetEnabled(false);
    events().PointerDown({200, 200});
    // The raw press keeps the object that was hit even when no enabled handler is found on it or
    // its ancestors; only the handler's entry stays null.
    EXPECT_EQ(events().pointerEventData().pointerPress.Get(), nullptr);
    EXPECT_EQ(events().pointerEventData().rawPointerPress.Get(), knob->gameObject());
    events().PointerUp({200, 200});
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(Routing, DragLifecycleStaysWithThePressedControl) {
    Image* stick = MakeImage("stick", {100, 100, 100, 100});
    auto* probe = AddProbe<DragProbe>(stick->gameObject(), "stick");
    AddProbe<PressProbe>(MakeImage("other", {600, 600, 200, 200})->gameObject(), "other");

    events().PointerDown({150, 150});
    // Five pixels from the press point start no drag; the next move, 20 pixels from it, does.
    events().PointerMove({155, 150});  // inside the drag threshold
    EXPECT_EQ(journal.Take(), (Lines{"stick.down"}));
    // The move that crosses the threshold sends both beginDrag and a first drag. With one more for
    // the jump to (700, 700) and none for the repeated position, that makes three entries.
    events().PointerMove({170, 150});
    events().PointerMove({700, 700});  // over another control: the drag stays
    events().PointerMove({700, 700});  // no movement, no drag event
    EXPECT_EQ(journal.Take(), (Lines{"stick.beginDrag", "stick.drag", "stick.drag"}));
    EXPECT_EQ(probe->lastDrag, Vector2(700, 700));
    EXPECT_TRUE(events().pointerEventData().dragging);

    // The release goes to the stick although the pointer is over "other", which gets nothing. A
    // handler sees up before endDrag, so state it clears on up is already gone when endDrag
    // arrives.
    events().PointerUp({700, 700});
    EXPECT_EQ(journal.Take(), (Lines{"stick.up", "stick.endDrag"}));
    EXPECT_FALSE(events().isPointerDown());

    // A tap without moving gets down and up only.
    events().PointerDown({150, 150});
    events().PointerUp({150, 150});
    EXPECT_EQ(journal.Take(), (Lines{"stick.down", "stick.up"}));

    // A cancelled press ends like a release, without a click.
    events().PointerDown({150, 150});
    // Moving 40 pixels starts a drag first, so the cancel has to send endDrag as well as up.
    events().PointerMove({190, 150});
    events().PointerCancel();
    EXPECT_EQ(journal.Take(), (Lines{"stick.down", "stick.beginDrag", "stick.drag", "stick.up", "stick.endDrag"}));

    // A second press while one is held releases the first where it is.
    events().PointerDown({150, 150});
    // Both presses come from the same pointer, so the first must end before the second begins:
    // stick.up precedes other.down. No endDrag appears, since the stick was never dragged.
    events().PointerDown({700, 700});
    events().PointerUp({700, 700});
    EXPECT_EQ(journal.Take(), (Lines{"stick.down", "stick.up", "other.down", "other.up", "other.click"}));
}

// Each pointer (the mouse, each finger) has its own press and drag: a second finger's tap on a
// button clicks it and leaves the first finger's drag held; a cancel ends its own pointer's press,
// CancelAll every one.
TEST_F(Routing, EachPointerHasItsOwnPressAndDrag) {
    auto* stick = AddProbe<DragProbe>(MakeImage("stick", {100, 100, 100, 100})->gameObject(), "stick");
    AddProbe<PressProbe>(MakeImage("other", {600, 600, 200, 200})->gameObject(), "other");

    // The calls of fingers 1 and 2 are interleaved on purpose: the stick's second drag entry has
    // to land between other.down and other.up, and finger 2's move on its press point must add
    // nothing.
    events().PointerDown({150, 150}, 1);
    events().PointerMove({190, 150}, 1);
    events().PointerDown({700, 700}, 2);
    events().PointerMove({700, 700}, 2);
    events().PointerMove({200, 160}, 1);
    EXPECT_EQ(events().pointerEventData().pointerId, 1) << "the pointer of the latest event";
    events().PointerUp({700, 700}, 2);
    EXPECT_EQ(journal.Take(), (Lines{"stick.down", "stick.beginDrag", "stick.drag", "other.down", "stick.drag", "other.up",
                                     "other.click"}));
    EXPECT_TRUE(events().isPointerDown(1));
    EXPECT_FALSE(events().isPointerDown(2));
    events().PointerMove({210, 170}, 1);
    EXPECT_EQ(stick->lastDrag, Vector2(210, 170));
    events().PointerCancel(2);                 // not held: nothing
    events().PointerCancel(0);                 // the mouse is not held either
    EXPECT_EQ(journal.Take(), (Lines{"stick.drag"}));

    // Finger 1 is still dragging here and finger 3 only pressing, so the one call ends the stick
    // with up and endDrag and the button with up alone, without a click.
    events().PointerDown({700, 700}, 3);
    events().CancelAll();
    EXPECT_EQ(journal.Take(), (Lines{"other.down", "stick.up", "stick.endDrag", "other.up"}));
    EXPECT_FALSE(events().isPointerDown());

    // Beyond the pointers it can hold at once, a press is ignored, with one line.
    world.log.Clear();
    // The expected message names 9 fingers, one less than maxPointers. The loop thus presses with
    // one finger more than fits: all but the last write a down, and the last writes only the log
    // line.
    for (int finger = 1; finger <= int(EventSystem::maxPointers); ++finger) events().PointerDown({700, 700}, finger);
    EXPECT_EQ(journal.Take().size(), EventSystem::maxPointers - 1) << "the mouse's slot is the mouse's alone";
    ASSERT_EQ(world.log.Lines().size(), 1u);
    EXPECT_EQ(world.log.Lines()[0].text, "EventSystem: more than 9 fingers held; a press ignored");
    // Finger 77 fits as soon as finger 4 is lifted, so ids are not slot numbers and may be larger
    // than the number of pointers held at once.
    events().PointerUp({700, 700}, 4);
    events().PointerDown({700, 700}, 77);
    EXPECT_EQ(journal.Take(), (Lines{"other.up", "other.click", "other.down"})) << "a lifted finger's room is taken again";
}

// A click needs the press and the release to lead to the same handler, not to the same picture.
// The label spans 10 to 60, so (20, 20) hits it and bubbles to "a", while (80, 80) hits "a"
// directly.
TEST_F(Routing, ClickOnlyWhenReleasedOverThePressedControl) {
    Image* a = MakeImage("a", {0, 0, 100, 100});
    MakeImage("label", {10, 10, 50, 50}, a->transform());
    AddProbe<PressProbe>(a->gameObject(), "a");
    AddProbe<PressProbe>(MakeImage("b", {200, 0, 100, 100})->gameObject(), "b");

    events().PointerDown({50, 50});
    events().PointerMove({250, 50});
    events().PointerUp({250, 50});
    EXPECT_EQ(journal.Take(), (Lines{"a.down", "a.up"})) << "released over b: no click anywhere";

    events().PointerDown({20, 20});  // on the label, a child of a
    events().PointerMove({80, 80});  // off the label, still on a
    events().PointerUp({80, 80});
    EXPECT_EQ(journal.Take(), (Lines{"a.down", "a.up", "a.click"}));
}

TEST_F(Routing, PressingSelectsAnInteractableControlAndClearsOtherwise) {
    Image* ok = MakeImage("ok", {0, 0, 100, 100});
    auto* okButton = ok->gameObject()->AddComponent<Button>();
    Image* locked = MakeImage("locked", {200, 0, 100, 100});
    locked->gameObject()->AddComponent<Button>()->interactable = false;
    MakeImage("backdrop", {0, 500, 500, 500});

    GameObject* selectedInClick = nullptr;
    // The listener records the selection during the click itself, which shows that it was set
    // before the click was sent; checking afterwards could not tell the order.
    okButton->onClick.AddListener([&] { selectedInClick = events().currentSelectedGameObject(); });
    events().Click({50, 50});
    EXPECT_EQ(selectedInClick, ok->gameObject()) << "the click sees the control just pressed";
    EXPECT_EQ(events().currentSelectedGameObject(), ok->gameObject());

    // "ok" is still selected from the click before, so reading null shows that pressing a locked
    // control also clears an older selection.
    events().Click({250, 50});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr) << "a locked control takes no selection";

    // Selects "ok" again first, so that the press on the backdrop, which has no control, has
    // something to clear.
    events().Click({50, 50});
    events().Click({100, 700});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);

    events().Click({50, 50});
    // Destruction takes effect at the end of a frame, hence the step before the selection is read.
    world.Destroy(ok->gameObject());
    world.Step(0.016);
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr) << "a destroyed selection reads as none";
}

// Calls back into the event system while its own press is still being delivered, trying to release
// the pointer from inside the handler.
class Reentrant : public ComponentOf<Reentrant>, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { world().Get<EventSystem>().PointerUp({0, 0}); }
};

TEST_F(Routing, HandlersCannotInjectInput) {
    Image* image = MakeImage("image", {0, 0, 100, 100});
    image->gameObject()->AddComponent<Reentrant>();
    events().PointerDown({50, 50});
    EXPECT_TRUE(world.log.Contains("EventSystem::PointerUp called from a pointer handler"));
    // The pointer still being down shows that the nested release was refused and not just logged.
    // The release after it, made outside a handler, works as usual.
    EXPECT_TRUE(events().isPointerDown());
    events().PointerUp({50, 50});
    EXPECT_FALSE(events().isPointerDown());
}

namespace {

// The hits as a walk of every root canvas's whole tree finds them: canvases by sorting order (the
// scenes below give each root its own), within one the later in the hierarchy first.
void WalkHits(Transform& t, Canvas* root, Vector2 p, std::vector<RaycastResult>& out) {
    GameObject* go = t.gameObject();
    // Returning here drops the whole subtree. The doomed test matters between a Destroy and the
    // end of that frame, when the object still exists but must take no presses.
    if (!go->activeInHierarchy() || go->IsDoomed()) return;
    std::vector<Graphic*> graphics;
    go->GetComponents<Graphic>(graphics);
    // The walk tests no mask or hole itself, so any clipping in the reference comes from Raycast.
    for (Graphic* g : graphics)
        if (g->enabled() && g->raycastTarget && g->Raycast(p)) out.push_back({go, g, root});
    // Parents are added before their children and siblings in order, so the list grows from bottom
    // to top; ReferenceHits turns it round.
    for (Transform* child : t.Children()) WalkHits(*child, root, p, out);
}

std::vector<RaycastResult> ReferenceHits(World& world, Vector2 p) {
    std::vector<Canvas*> roots;
    // Nested canvases are left out as roots because WalkHits passes through them anyway and
    // reports their graphics under the root; taking them here too would list those hits twice.
    for (Canvas* c : world.Get<Screen>().canvases())
        if (c->renderMode == RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<RaycastResult> out;
    for (Canvas* root : roots) {
        const size_t first = out.size();
        WalkHits(*root->transform(), root, p, out);
        // Reverses only what this root added. With two hits already there from a higher canvas and
        // panel, row, icon just added, the result is those two, then icon, row, panel.
        std::reverse(out.begin() + ptrdiff_t(first), out.end());
    }
    return out;
}

std::string Describe(const std::vector<RaycastResult>& hits) {
    std::string text;
    for (const RaycastResult& h : hits)
        text += h.gameObject->name + "/" + h.graphic->TypeName() + "@" + h.canvas->gameObject()->name + " ";
    return text;
}

}  // namespace

// The raycast looks only at graphics under the pointer; what it finds, and in which order, is what
// a walk of the whole tree finds, through every change a running game makes to its UI.
TEST_F(Routing, RaycastFindsWhatAWalkOfTheTreeFindsThroughChanges) {
    Image* panel = MakeImage("panel", {100, 100, 600, 800});
    Image* row = MakeImage("row", {150, 150, 300, 200}, panel->transform());
    Text* caption = row->gameObject()->AddComponent<Text>();  // two graphics on one object
    Image* icon = MakeImage("icon", {200, 200, 100, 100}, row->transform());
    Image* stretched = MakeImage("stretched", {0, 0, 10, 10}, panel->transform());
    auto* stretchedRect = stretched->GetComponent<RectTransform>();
    // Anchored to the panel's corners, it takes the panel's size less 40 each way, 560 by 760 at
    // first, so resizing the panel also moves the edges of a picture that was not touched itself.
    stretchedRect->SetAnchors({0, 0}, {1, 1});
    stretchedRect->SetSizeDelta({-40, -40});
    stretchedRect->SetAnchoredPosition({0, 0});
    Image* viewport = MakeImage("viewport", {500, 500, 200, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("clipped", {450, 450, 400, 400}, viewport->transform());
    Canvas* nested = viewport->gameObject()->AddComponent<Canvas>();  // part of the screen canvas
    Canvas* popup = MakeCanvas("popup", 4);
    Image* dialog = MakeImage("dialog", {300, 300, 400, 400}, popup->transform());
    Canvas* labels = MakeCanvas("labels", 2);
    // World-space canvases are outside this raycast, so the label counts only once a later change
    // turns its canvas into an overlay.
    labels->renderMode = RenderMode::WorldSpace;
    Image* label = MakeImage("label", {0, 0, 1080, 1920}, labels->transform());
    Image* hidden = MakeImage("hidden", {0, 0, 1080, 1920});
    hidden->gameObject()->SetActive(false);

    // The changes add up: each works on the scene the earlier ones left, so their order matters
    // and inserting one alters all the checks after it. The first does nothing and checks the
    // scene as built; a failure names the change by its index, from 0.
    const std::function<void()> changes[] = {
        [] {},
        [&] { row->gameObject()->SetActive(false); },
        [&] { row->gameObject()->SetActive(true); },
        [&] { caption->SetEnabled(false); },
        [&] { caption->SetEnabled(true); icon->raycastTarget = false; },
        [&] { icon->raycastTarget = true; row->transform()->SetAsFirstSibling(); },
        [&] { panel->GetComponent<RectTransform>()->SetSizeDelta({900, 1000}); },
        [&] { icon->transform()->SetPosition({520, 520, 0}); },
        [&] { row->transform()->SetLocalEulerAngles({0, 0, 45}); },
        [&] { panel->transform()->SetLocalScale({0.5f, 0.5f, 1}); },
        [&] { icon->transform()->SetParent(viewport->transform()); },
        [&] { viewport->GetComponent<RectMask2D>()->SetEnabled(false); },
        [&] { nested->SetEnabled(false); popup->sortingOrder = -1; },
        [&] { dialog->transform()->SetParent(canvas->transform()); },
        [&] { labels->renderMode = RenderMode::ScreenSpaceOverlay; },
        [&] { popup->SetEnabled(false); hidden->gameObject()->SetActive(true); },
        [&] {  // its children lose their frame
            world.Destroy(panel->GetComponent<RectTransform>());
            // The frame has to end for the rectangle to be gone before the grid is checked.
            world.Step(0.016);
        },
        [&] { world.Destroy(panel->gameObject()); },  // gone for presses at once, deleted at the frame's end
        [&] { world.Step(0.016); },
        [&] { MakeImage("late", {0, 0, 540, 960}, label->transform()); label->transform()->SetAsFirstSibling(); },
        [&] { world.Get<Screen>().SetSize(1920, 1080); },
    };
    // One list serves all the calls, so RaycastAll must replace its old contents rather than add
    // to them.
    std::vector<RaycastResult> hits;
    for (size_t step = 0; step < std::size(changes); ++step) {
        // No frame is stepped between a change and its checks unless the change does so itself, so
        // the raycast must notice changes at once.
        changes[step]();
        // Tries 43 by 43 points, from 10 to 1900 both ways. The square covers the portrait screen
        // and the landscape one set by the last change, and so includes points off the screen.
        for (float x = 10; x < 1920; x += 45)
            for (float y = 10; y < 1920; y += 45) {
                events().RaycastAll({x, y}, hits);
                const std::vector<RaycastResult> expected = ReferenceHits(world, {x, y});
                // Compares text first so that a failure prints readable lists. Names need not be
                // unique, so the pointers are compared as well.
                ASSERT_EQ(Describe(hits), Describe(expected)) << "change " << step << " at " << x << ", " << y;
                ASSERT_TRUE(std::equal(hits.begin(), hits.end(), expected.begin(), expected.end(),
                                       [](const RaycastResult& a, const RaycastResult& b) {
                                           return a.gameObject == b.gameObject && a.graphic == b.graphic &&
                                                  a.canvas == b.canvas;
                                       }));
            }
    }
}

TEST_F(Routing, MovingAHeldPointerAllocatesNothing) {
    Image* stick = MakeImage("stick", {100, 100, 300, 300});
    AddProbe<DragProbe>(stick->gameObject(), "stick");
    // The pictures start 20 pixels apart and are 200 wide, so about ten of them overlap at any
    // point the moves below visit, and the hit lists are not trivially short.
    for (int i = 0; i < 40; ++i) MakeImage("decor" + std::to_string(i), {float(i * 20), 50, 200, 200});
    events().PointerDown({200, 200});
    events().PointerMove({260, 200});  // the drag starts; the scratch lists reach their size
    journal.Take();
    // Whatever the setup and the first move allocated must not count, so the counter is reset only
    // after them.
    AllocationCounter::Reset();
    {
        // The inner braces end the scope before the count is read.
        AllocationCounter::Scope counting;
        // x changes on every pass, running from 200 to 249 and round again, so no move repeats the
        // position before it.
        for (int i = 0; i < 200; ++i) events().PointerMove({200 + float(i % 50), 200 + float(i % 30)});
    }
    EXPECT_EQ(AllocationCounter::Count(), 0u);
    events().PointerUp({200, 200});
}
