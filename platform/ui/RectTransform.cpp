#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace {

// Rectangles whose size or reference point depends on the given one: its children with a
// rectangle, and theirs. A child without a rectangle breaks the chain.
void CollectDependents(const Transform& t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* child : t.Children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) {
            out.emplace_back(rt, rt->anchoredPosition());
            CollectDependents(*child, out);
        }
    }
}

// The dependents of the rectangles being changed, kept between changes so that a change allocates
// nothing once the UI has been laid out. Each change uses the end of the list it found.
std::vector<std::pair<RectTransform*, Vector2>>& KeptDependents() {
    static std::vector<std::pair<RectTransform*, Vector2>> kept;
    return kept;
}

}  // namespace

RectTransform* RectTransform::Create(World& world, std::string name, Transform* parent) {
    GameObject* go = world.CreateGameObject(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Ensure(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform()->parent();
    // A destroyed rectangle counts as gone at once, as GetComponent sees it.
    if (parent != seenParent || seenAt != changeCount || (seenParentRect && seenParentRect->IsDoomed())) {
        seenParent = parent;
        seenAt = changeCount;
        seenParentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return seenParentRect;
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->rect().size() : Vector2(0);
    const Vector2 size = parentSize * (anchorHigh - anchorLow) + sizeExtra;
    return {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2(0);
    const Rect parent = p->rect();
    return parent.min() + parent.size() * glm::mix(anchorLow, anchorHigh, pivotPoint);
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(transform()->localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Vector2 at = AnchorReference() + value;
    transform()->SetLocalPosition({at.x, at.y, transform()->localPosition().z});
}

template <class Change>
void RectTransform::Relayout(Change change) {
    std::vector<std::pair<RectTransform*, Vector2>>& kept = KeptDependents();
    const size_t first = kept.size();
    CollectDependents(*transform(), kept);
    const Vector2 own = anchoredPosition();
    change();
    ++changeCount;
    SetAnchoredPosition(own);
    // Rectangles depend on sizes only, never on positions, so the order of these does not matter.
    for (size_t i = first; i < kept.size(); ++i) kept[i].first->SetAnchoredPosition(kept[i].second);
    kept.resize(first);
}

// A value that is already there changes nothing, and laying out again could only add rounding.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (value != anchorLow) Relayout([&] { anchorLow = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value != anchorHigh) Relayout([&] { anchorHigh = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorLow && max == anchorHigh) return;
    Relayout([&] {
        anchorLow = min;
        anchorHigh = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    if (value != pivotPoint) Relayout([&] { pivotPoint = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value != sizeExtra) Relayout([&] { sizeExtra = value; });
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const RectTransform* p = parentRect();
    const float parentSize = p ? p->rect().size()[i] : 0;
    Vector2 delta = sizeExtra;
    delta[i] = size - parentSize * (anchorHigh[i] - anchorLow[i]);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = transform()->TransformPoint(c);
    return corners;
}

void RectTransform::VisitFields(FieldVisitor& visitor) {
    ++changeCount;  // a visitor may write the values
    VisitField(visitor, "anchorMin", anchorLow);
    VisitField(visitor, "anchorMax", anchorHigh);
    VisitField(visitor, "pivot", pivotPoint);
    VisitField(visitor, "sizeDelta", sizeExtra);
}

void RectTransform::CopyFieldsFrom(const Component& source) {
    const auto& from = static_cast<const RectTransform&>(source);
    ++changeCount;
    anchorLow = from.anchorLow;
    anchorHigh = from.anchorHigh;
    pivotPoint = from.pivotPoint;
    sizeExtra = from.sizeExtra;
}
