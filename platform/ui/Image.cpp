/*
 * Keeps an image's fill amount usable and sizes its rectangle from the atlas. The raw fill is
 * visited and copied as stored, and is clamped again on each read through fillAmount().
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"

#include <cmath>

namespace {

// NaN is caught first because every ordered comparison with it is false, so clamping by comparison
// could let it through.
float ClampFill(float amount) { return std::isnan(amount) ? 0.0f : Math::Clamp01(amount); }

}  // namespace

float Image::fillAmount() const { return ClampFill(fill); }

void Image::SetFillAmount(float amount) { fill = ClampFill(amount); }

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    const SpriteAtlas* atlas = world().Find<SpriteAtlas>();
    const SpriteInfo* info = atlas ? atlas->Find(sprite) : nullptr;
    if (!info) {
        world().log.Warning("image '" + gameObject()->name + "': no picture '" + sprite + "' in the atlas; size kept");
        return;
    }
    RectTransform* rt = RectTransform::Ensure(*gameObject());
    // Closing the anchors takes the parent's size out of the sum. Anchors 0 to 1 in a 400 wide
    // parent would make a 100 wide picture 500 wide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(info->size);
}

void Image::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    VisitField(visitor, "sprite", sprite);
    VisitField(visitor, "type", type);
    VisitField(visitor, "fillMethod", fillMethod);
    VisitField(visitor, "fillOrigin", fillOrigin);
    VisitField(visitor, "fillClockwise", fillClockwise);
    VisitField(visitor, "preserveAspect", preserveAspect);
    VisitField(visitor, "fillAmount", fill, FieldRange::Between(0, 1));
}

// The source must be an Image; the cast does not check.
void Image::CopyFieldsFrom(const Component& source) {
    Graphic::CopyFieldsFrom(source);
    const auto& from = static_cast<const Image&>(source);
    sprite = from.sprite;
    type = from.type;
    fillMethod = from.fillMethod;
    fillOrigin = from.fillOrigin;
    fillClockwise = from.fillClockwise;
    preserveAspect = from.preserveAspect;
    fill = from.fill;
}
