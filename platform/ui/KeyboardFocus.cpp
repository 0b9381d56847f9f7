/*
 * Picks the dialog drawn on top, lists its interactable controls in reading order and turns key
 * steps and presses into pointer clicks. Refresh does the finding and sorting; Step and Press work
 * on what it left, and Back refreshes for itself. The list holds plain pointers, so Refresh must
 * run again before Step once controls may have been destroyed. The group and the focused control
 * are weak references, and the focus is handed over through the group's lastFocused when the top
 * dialog changes.
 */
#include "platform/ui/KeyboardFocus.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CloseControl.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Where an object comes in drawing order: its canvas's sorting order, then its sibling indices
// from the root down. Later draws above.
struct DrawOrder {
    int sorting = 0;
    std::array<int, 24> path{};
    int depth = 0;
};

DrawOrder OrderOf(Transform* t) {
    DrawOrder order;
    std::array<int, 24> reversed{};
    int n = 0;
    for (Transform* at = t; at && n < int(reversed.size()); at = at->parent()) {
        reversed[size_t(n++)] = at->GetSiblingIndex();
        // Overwritten on the way up, so the canvas nearest the root decides the sorting order, not
        // a nested one.
        if (Canvas* c = at->gameObject()->GetComponent<Canvas>()) order.sorting = c->sortingOrder;
    }
    for (int i = 0; i < n; ++i) order.path[size_t(i)] = reversed[size_t(n - 1 - i)];
    order.depth = n;
    return order;
}

bool DrawnAfter(const DrawOrder& a, const DrawOrder& b) {
    if (a.sorting != b.sorting) return a.sorting > b.sorting;
    for (int i = 0; i < std::min(a.depth, b.depth); ++i)
        if (a.path[size_t(i)] != b.path[size_t(i)]) return a.path[size_t(i)] > b.path[size_t(i)];
    // One path begins with the other, as 0,2 and 0,2,1: the deeper object is a descendant and
    // draws over its ancestor.
    return a.depth > b.depth;
}

Vector2 CenterOf(const Selectable& s) {
    const RectTransform* rt = s.gameObject()->GetComponent<RectTransform>();
    if (!rt) return Vector2(s.transform()->position());
    const auto corners = rt->GetWorldCorners();
    // Opposite corners, so the midpoint is the centre even when the rectangle is rotated.
    return (Vector2(corners[0]) + Vector2(corners[2])) * 0.5f;
}

}  // namespace

FocusGroup* KeyboardFocus::FindTop() {
    groups.clear();
    world.FindObjectsOfType(groups);
    FocusGroup* top = nullptr;
    DrawOrder topOrder;
    modalShown = false;
    for (FocusGroup* g : groups) {
        // A dialog still growing from nothing, or shrinking away, is not yet (or no longer) shown.
        if (g->gameObject()->IsDoomed() || g->transform()->lossyScale().x < 0.05f) continue;
        // Gathered over every shown group, so a modal dialog counts even when one that is not
        // modal lies above it.
        modalShown = modalShown || g->modal;
        const DrawOrder order = OrderOf(g->transform());
        if (!top || DrawnAfter(order, topOrder)) {
            top = g;
            topOrder = order;
        }
    }
    return top;
}

bool KeyboardFocus::Refresh() {
    FocusGroup* top = FindTop();
    controls.clear();
    // Must come before focusedControl is replaced below; it also keeps the focus when no dialog is
    // left.
    if (FocusGroup* was = topGroup.Get(); was && was != top) was->lastFocused = focusedControl;
    if (!top) {
        topGroup = nullptr;
        focusedControl = nullptr;
        return false;
    }
    if (topGroup.Get() != top) focusedControl = top->lastFocused;
    topGroup = top;
    found.clear();
    top->gameObject()->GetComponentsInChildren(found);
    for (Selectable* s : found)
        if (s->IsInteractable()) controls.push_back(s);
    // Reading order; rows a few pixels apart still read as one row. An insertion sort keeps equals
    // in hierarchy order without the heap buffer a stable sort takes.
    const auto before = [](const Selectable* a, const Selectable* b) {
        const Vector2 pa = CenterOf(*a), pb = CenterOf(*b);
        // With y 300 and 295 the two share a row and x decides; with 300 and 290 the upper one
        // comes first.
        if (std::abs(pa.y - pb.y) > 8) return pa.y > pb.y;
        return pa.x < pb.x;
    };
    for (size_t i = 1; i < controls.size(); ++i)
        for (size_t k = i; k > 0 && before(controls[k], controls[k - 1]); --k) std::swap(controls[k - 1], controls[k]);
    // Catches a focus that was destroyed, disabled or never set: it falls to the first control.
    if (std::find(controls.begin(), controls.end(), focusedControl.Get()) == controls.end())
        focusedControl = controls.empty() ? nullptr : controls.front();
    // Also false for a shown dialog without interactable controls; topGroup stays set then, which
    // Back relies on to tell NotClosable from NothingOpen.
    return !controls.empty();
}

void KeyboardFocus::Step(int by) {
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), focusedControl.Get());
    const int n = int(controls.size());
    const int index = at == controls.end() ? 0 : int(at - controls.begin());
    // The remainder of a negative number is negative, hence the added n: from 0 of 3 by -1 gives
    // -1, then 2, the last control.
    focusedControl = controls[size_t(((index + by) % n + n) % n)];
}

void KeyboardFocus::Press() {
    // Checked again because the control may have been disabled since Refresh. The click goes by
    // position, so it lands on whatever is topmost at the centre.
    if (const Selectable* s = focusedControl.Get(); s && s->IsInteractable()) world.Get<EventSystem>().Click(CenterOf(*s));
}

KeyboardFocus::BackOutcome KeyboardFocus::Back() {
    Refresh();
    if (!topGroup) return BackOutcome::NothingOpen;
    // Only interactable controls are listed, so a disabled close control gives NotClosable.
    for (Selectable* s : controls)
        if (s->GetComponent<CloseControl>()) {
            world.Get<EventSystem>().Click(CenterOf(*s));
            return BackOutcome::Closed;
        }
    return BackOutcome::NotClosable;
}

bool KeyboardFocus::FocusedRect(Vector2& min, Vector2& max) const {
    const Selectable* s = focusedControl.Get();
    const RectTransform* rt = s ? s->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt || !s->isActiveAndEnabled()) return false;
    const auto corners = rt->GetWorldCorners();
    // A flipped or turned rectangle can have its corners swapped, so min and max are sorted per
    // axis.
    min = glm::min(Vector2(corners[0]), Vector2(corners[2]));
    max = glm::max(Vector2(corners[0]), Vector2(corners[2]));
    return true;
}
