/*
 * Fills a catalog with the component types and prefab kinds that a level can name, and keeps one
 * filled catalog for the whole process. AddGameTypes does the filling for whatever catalog it is
 * given; GameCatalog calls it once, on a local one, and from then on hands out the same constant
 * object.
 */
#include "content/GameTypes.h"

#include "content/Catalog.h"
#include "content/prefabs/Prefabs.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localization.h"
#include "game/world/CFX_AutoDestructShurikenOne.h"
#include "game/world/PathChild.h"
#include "game/world/Paths.h"
#include "game/world/Rotation.h"
#include "game/world/TextScale.h"
#include "game/world/UiRotate.h"
#include "game/world/Up.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/All.h"
#include "platform/ui/All.h"
#include "game/ads/AdMiddleware.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PangolinManager.h"
#include "game/player/GameControl.h"
#include "game/core/Save.h"
#include "game/economy/Arms.h"
#include "game/economy/ArmsLevelUp.h"
#include "game/economy/BlindBoxControl.h"
#include "game/economy/BlindBoxManager.h"
#include "game/economy/Finally.h"
#include "game/economy/Gun.h"
#include "game/economy/GunLevelUp.h"
#include "game/hud/UIManager.h"
#include "game/meta/EventBtn.h"
#include "game/meta/EventManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SignIn.h"
#include "game/player/DragBgController.h"
#include "game/player/DragController.h"
#include "game/player/FailWait.h"
#include "game/player/JoystickFit.h"
#include "game/player/Ordinary.h"
#include "game/player/ParticleCollisionInstance.h"
#include "game/player/PlayerManager.h"
#include "game/player/PoliceManager.h"
#include "game/player/Projectile.h"
#include "game/world/Bed.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"

// Each call stores a maker under the type's own typeName, so T needs a default constructor and
// must derive from Component. The name in a level has to equal that typeName exactly. If two types
// shared one, the later line would replace the earlier without a message. Otherwise the order of
// the lines has no effect, since the catalog keeps its entries sorted by name.
void AddGameTypes(Catalog& c) {
    // game/core
    c.AddComponent<Save>();
    c.AddComponent<GameControl>();
    // game/economy
    c.AddComponent<UIManager>();
    c.AddComponent<BlindBoxManager>();
    c.AddComponent<ArmsLevelUp>();
    c.AddComponent<GunLevelUp>();
    c.AddComponent<Finally>();
    c.AddComponent<Arms>();
    c.AddComponent<Gun>();
    c.AddComponent<BlindBoxControl>();
    // game/world
    c.AddComponent<Good>();
    c.AddComponent<Bed>();
    c.AddComponent<Fence>();
    c.AddComponent<Disappear>();
    // game/player
    c.AddComponent<PlayerManager>();
    c.AddComponent<Ordinary>();
    c.AddComponent<PoliceManager>();
    c.AddComponent<Projectile>();
    c.AddComponent<ParticleCollisionInstance>();
    c.AddComponent<FailWait>();
    c.AddComponent<DragController>();
    c.AddComponent<DragBgController>();
    c.AddComponent<JoystickFit>();
    // game/meta
    c.AddComponent<EventManager>();
    c.AddComponent<EventBtn>();
    c.AddComponent<SignIn>();
    c.AddComponent<MissionManager>();
    // game/ads
    c.AddComponent<AdsManager>();
    c.AddComponent<AdMobManager>();
    c.AddComponent<AdMiddleware>();
    c.AddComponent<PangolinManager>();
    // content: the scene's own kinds, and the engine parts a level file may add
    AddPrefabs(c);
    // Prefabs and component types sit in separate maps, so a prefab kind and a type may have the
    // same name without displacing each other.
    c.AddComponent<AudioManager>();
    c.AddComponent<DataManager>();
    c.AddComponent<Localization>();
    c.AddComponent<Up>();
    c.AddComponent<Paths>();
    c.AddComponent<PathChild>();
    c.AddComponent<Rotation>();
    c.AddComponent<UiRotate>();
    c.AddComponent<TextScale>();
    c.AddComponent<CFX_AutoDestructShurikenOne>();
    c.AddComponent<Animator>();
    c.AddComponent<AudioSource>();
    c.AddComponent<Camera>();
    c.AddComponent<FollowCamera>();
    c.AddComponent<Rigidbody>();
    c.AddComponent<BoxCollider>();
    c.AddComponent<CapsuleCollider>();
    c.AddComponent<SphereCollider>();
    c.AddComponent<MeshCollider>();
    c.AddComponent<ParticleSystem>();
    c.AddComponent<Canvas>();
    c.AddComponent<RectTransform>();
    c.AddComponent<Image>();
    c.AddComponent<Text>();
    c.AddComponent<Button>();
    c.AddComponent<Toggle>();
    c.AddComponent<LocalizedText>();
}

// The reference stays good until the process ends its static objects, so callers may hold on to
// it.
const Catalog& GameCatalog() {
    // A local static is set up on the first call, and the language makes other threads wait until
    // that is done. Filling a plain Catalog inside the lambda lets the kept one be const.
    static const Catalog catalog = [] {
        Catalog c;
        AddGameTypes(c);
        return c;
    }();
    return catalog;
}
