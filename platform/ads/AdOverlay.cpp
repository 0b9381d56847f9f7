/*
 * Builds the ad screens in code: a full-screen overlay with a countdown and a close control, and
 * the banner strip. Both sit on root canvases of their own and are filled while inactive. AdsSdk
 * builds the overlay when an ad is shown, then passes it each new second and the end of the
 * countdown. A press on the close control goes back to AdsSdk, which destroys the overlay. The
 * strip is returned inactive, and AdsSdk switches it on and off.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/AdTerms.h"
#include "platform/ads/AdsSdk.h"
#include "platform/i18n/Localize.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/All.h"

#include <string>

namespace {

// The size is added to the area the anchors span: with anchors 0 to 1 and size 0 the box fills its
// parent, and with both anchors on one point it is exactly that size.
RectTransform* Box(World& world, const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(world, name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A null term leaves the text for the caller to write. Captions take no raycasts, so a press on
// one lands on the graphic behind it, such as the face of the close button.
Text* Caption(World& world, const char* name, Transform* parent, Vector2 position, Vector2 size, int fontSize,
              const char* term) {
    RectTransform* rect = Box(world, name, parent, Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), position, size);
    Text* text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1, 1);
    text->raycastTarget = false;
    if (term) rect->gameObject()->AddComponent<LocalizedText>()->SetTerm(term);
    return text;
}

// A root canvas of its own, drawn above the game's, kept across scene loads.
Transform* Root(World& world, const char* name, int sortingOrder) {
    RectTransform* rect = RectTransform::Create(world, name);
    rect->SetSizeDelta(Vector2(1080, 1920));
    Canvas* canvas = rect->gameObject()->AddComponent<Canvas>();
    canvas->referenceResolution = Vector2(1080, 1920);
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    canvas->sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(rect->gameObject());
    return rect->transform();
}

// Fills in only the first {0}; a translation without it is returned unchanged.
std::string Format(World& world, const char* term, int seconds) {
    std::string text(world.Get<Localize>().Translate(term));
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

}  // namespace

AdOverlay* AdOverlay::Build(World& world, AdKind kind) {
    Transform* root = Root(world, "AdOverlay", AdsSdk::overlayOrder);
    root->gameObject()->SetActive(false);
    AdOverlay* overlay = root->gameObject()->AddComponent<AdOverlay>();
    // Set before ShowSecondsLeft below, which picks its text by kind.
    overlay->kind = kind;
    // Keyboard and gamepad players reach its close control too; the dialog below loses the focus.
    root->gameObject()->AddComponent<FocusGroup>();

    // Takes every press: no handler below it, and nothing under it is reached.
    RectTransform* shade = Box(world, "Shade", root, Vector2(0), Vector2(1), Vector2(0.5f), Vector2(0), Vector2(0));
    shade->gameObject()->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.96f);
    Caption(world, "Title", root, Vector2(0, 700), Vector2(900, 100), 64, AdTerms::title);
    Caption(world, "Body", root, Vector2(0, 100), Vector2(900, 500), 56, AdTerms::body);
    overlay->countdown = Caption(world, "Countdown", root, Vector2(0, -400), Vector2(900, 90), 48, nullptr);

    RectTransform* closeRect =
        Box(world, "Close", root, Vector2(1), Vector2(1), Vector2(1), Vector2(-30, -30), Vector2(220, 110));
    Image* face = closeRect->gameObject()->AddComponent<Image>();
    face->color = Color(1, 1, 1, 0.25f);
    Button* button = closeRect->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    button->onClick.AddListener(overlay, &AdOverlay::Close);
    closeRect->gameObject()->AddComponent<CloseControl>();
    Caption(world, "Text", closeRect->transform(), Vector2(0), Vector2(220, 110), 40, AdTerms::close);
    overlay->close = button;

    // Starts at 5, the value Show also puts in secondsShown, so the SDK's first update comes when
    // the count reaches 4.
    overlay->ShowSecondsLeft(int(AdsSdk::countdownSeconds));
    root->gameObject()->SetActive(true);
    return overlay;
}

void AdOverlay::ShowSecondsLeft(int seconds) {
    if (countdown)
        countdown->text = Format(world(), kind == AdKind::Rewarded ? AdTerms::rewardIn : AdTerms::endsIn, seconds);
}

// A rewarded ad swaps the count for the earned text; an interstitial has nothing to announce, so
// its line is hidden.
void AdOverlay::CountdownOver() {
    if (!countdown) return;
    if (kind == AdKind::Rewarded) countdown->text = world().Get<Localize>().Translate(AdTerms::rewarded);
    else countdown->gameObject()->SetActive(false);
}

// CloseShowing destroys this overlay's object, so nothing here may use the members after the call.
void AdOverlay::Close() {
    if (AdsSdk* sdk = world().Find<AdsSdk>()) sdk->CloseShowing();
}

GameObject* BuildBannerStrip(World& world) {
    // One below the overlay, so a full-screen ad covers the banner.
    Transform* root = Root(world, "AdBanner", AdsSdk::overlayOrder - 1);
    root->gameObject()->SetActive(false);
    // Anchored to both bottom corners: the width follows the canvas, and the height is
    // bannerHeight.
    RectTransform* strip = Box(world, "Strip", root, Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 0), Vector2(0),
                                Vector2(0, AdsSdk::bannerHeight));
    strip->gameObject()->AddComponent<Image>()->color = Color(0.12f, 0.12f, 0.16f, 1);
    Text* text = Caption(world, "Text", strip->transform(), Vector2(0), Vector2(900, AdsSdk::bannerHeight - 40), 44,
                         AdTerms::title);
    text->color = Color(0.9f, 0.9f, 0.9f, 1);
    return root->gameObject();
}
