/*
 * Builds HUD rectangles in layers: Box makes and places the rectangle, Picture puts an image on
 * it, and Press, AdPress and Decor refine that image, while Label puts text on a Box. Objects join
 * their parent at once, so the order of calls is the sibling order, and later siblings draw above
 * earlier ones. Some builders read back a rectangle's size, so a parent needs its final size
 * before its contents are added.
 */
#include "content/hud/HudKit.h"

#include "content/hud/Pictures.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CloseControl.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace HudKit {

// The position runs from the anchor to the pivot: topRight with (-24, -24) puts the top right
// corner 24 in and 24 down. On a stretched anchor the size is added to the parent's, so (-24, 0)
// means 24 narrower.
RectTransform* Box(World& world, const std::string& name, Transform* parent, const Anchor& anchor, Vector2 position,
                   Vector2 size, bool active) {
    RectTransform* rect = RectTransform::Create(world, name, parent);
    // Anchors, pivot and size first: each keeps the anchored position, which is set last.
    rect->SetAnchors(anchor.min, anchor.max);
    rect->SetPivot(anchor.pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    rect->gameObject()->SetActive(active);
    return rect;
}

// A sprite the atlas does not know keeps the size at zero.
Image* Picture(World& world, const std::string& name, Transform* parent, const std::string& sprite,
               const Anchor& anchor, Vector2 position, Vector2 size, bool active) {
    // Only a rectangle anchored to a point has a size of its own; a stretched one fills its parent.
    if (size == Vector2(0) && anchor.min == anchor.max)
        if (const SpriteInfo* info = world.Get<SpriteAtlas>().Find(sprite)) size = info->size;
    RectTransform* rect = Box(world, name, parent, anchor, position, size, active);
    Image* image = rect->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    return image;
}

Text* Label(World& world, const std::string& name, Transform* parent, const Anchor& anchor, Vector2 position,
            Vector2 size, int fontSize, const char* term, const std::string& text) {
    RectTransform* rect = Box(world, name, parent, anchor, position, size);
    Text* label = rect->gameObject()->AddComponent<Text>();
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(1, 1, 1, 1);
    label->raycastTarget = false;
    label->text = text;
    if (term) rect->gameObject()->AddComponent<LocalizedText>()->SetTerm(term);
    return label;
}

Button* Press(World& world, const std::string& name, Transform* parent, const std::string& sprite, const Anchor& anchor,
              Vector2 position, const char* term, Vector2 size) {
    Image* face = Picture(world, name, parent, sprite, anchor, position, size);
    Button* button = face->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    if (sprite == Sprites::closeButton) face->gameObject()->AddComponent<CloseControl>();  // Escape presses it
    if (term) {
        // Read back from the rectangle, since a size of zero was replaced by the native one. A
        // face 84 tall gets a caption of int(30.24) = 30.
        const Vector2 box = face->rectTransform()->rect().size();
        Label(world, "Text", face->transform(), stretch, Vector2(0, 4), Vector2(-24, 0), int(box.y * 0.36f), term);
    }
    return button;
}

Button* AdPress(World& world, const std::string& name, Transform* parent, const Anchor& anchor, Vector2 position,
                const char* term, Vector2 size) {
    Button* button = Press(world, name, parent, Sprites::adButton, anchor, position, nullptr, size);
    Transform* t = button->transform();
    const Vector2 box = button->GetComponent<RectTransform>()->rect().size();
    Decor(world, "Icon", t, Sprites::adPlay, left, Vector2(box.y * 0.3f, 4), Vector2(box.y * 0.5f))
        ->rectTransform()
        ->SetPivot(Vector2(0, 0.5f));
    // Shifted right to make room for the icon: on a 210 x 84 face the caption is 75.6 narrower and
    // 25.2 off centre, so it spans 63 to 197.4.
    Text* caption = Label(world, "Text", t, stretch, Vector2(box.y * 0.3f, 4), Vector2(-box.y * 0.9f, 0),
                          int(box.y * 0.34f), term);
    caption->raycastTarget = false;
    Decor(world, "AdMark", t, Sprites::adMark, topRight, Vector2(12, 12), Vector2(0), false);
    return button;
}

Image* Decor(World& world, const std::string& name, Transform* parent, const std::string& sprite, const Anchor& anchor,
             Vector2 position, Vector2 size, bool active) {
    Image* image = Picture(world, name, parent, sprite, anchor, position, size, active);
    image->raycastTarget = false;
    return image;
}

Text* Title(World& world, GameObject* panel, const char* term) {
    Transform* t = panel->transform();
    const float width = panel->GetComponent<RectTransform>()->rect().size().x;
    // The ribbon comes before the text, which draws over it. A panel 800 wide gets a ribbon of 680
    // and a title of 600; one of 960 reaches the limits, 720 and 640.
    Decor(world, "header", t, Sprites::header, top, Vector2(0, 44), Vector2(std::min(width - 120, 720.0f), 110));
    return Label(world, "Title", t, top, Vector2(0, 40), Vector2(std::min(width - 200, 640.0f), 96), 52, term);
}

GameObject* Panel(World& world, const std::string& name, Transform* parent, Vector2 size, bool active) {
    // Two thirds up a taller screen, less what puts it on the square's centre where the square
    // and the strip fill the height (landscape): on a portrait phone it rises clear of the joystick.
    constexpr float rise = 2.0f / 3;
    const Anchor place{{0.5f, rise}, {0.5f, rise}, {0.5f, 0.5f}};
    // 100 + 540 - 786.7 = -146.7. On a canvas 1180 tall the centre lands at 640, the middle of the
    // square; on one 1920 tall at 1280 - 146.7 = 1133.3.
    const float onSquare = bannerRoom + layoutSide / 2 - rise * layoutSize.y;
    RectTransform* rect = Box(world, name, parent, place, Vector2(0, onSquare), size, active);
    rect->transform()->SetLocalScale(Vector3(0));
    rect->gameObject()->AddComponent<FocusGroup>();  // keyboard and gamepad step through its buttons
    // First child, so the dialog's contents draw over it. Unlike a Decor it still takes presses,
    // which keeps them from the HUD behind.
    Picture(world, "bg", rect->transform(), Sprites::frame, stretch, Vector2(0), Vector2(0));
    return rect->gameObject();
}

}  // namespace HudKit
