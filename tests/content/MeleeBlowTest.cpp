// The road of one melee blow on a resource node, in the game scene as the application boots it,
// driven only by pointer events: the joystick steers the hero to a node, the melee search finds
// it, the attack clip's Tap strikes, the node squashes and pays its share, spawns its label and
// its burst, and the counter, the save store and Save agree at every hit, through the breaking
// hit, the daily "Object" counter and the node's return.

#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/DragController.h"
#include "game/player/PlayerManager.h"
#include "game/world/Good.h"
#include "game/world/Paths.h"
#include "game/world/Up.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/physics/MeshCollider.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/All.h"
#include "tests/content/GameSceneFixture.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Sits on the hero beside PlayerManager and hears every Tap the attack clip sends.
class TapProbe : public ComponentOf<TapProbe> {
public:
    int taps = 0;
    void Tap() { ++taps; }
    MESSAGES(TapProbe, Tap)
};

struct MeleeBlowTest : GameSceneFixture {
    size_t heard = 0;

    // The shown objects of a pool key, by id.
    std::unordered_set<ObjectId, ObjectIdHash> Shown(const std::string& key) const {
        std::unordered_set<ObjectId, ObjectIdHash> out;
        if (const auto* list = ObjectPool::Instance(world).List(key))
            for (const Ref<GameObject>& go : *list)
                if (go && go->activeSelf()) out.insert(go->Id());
        return out;
    }
    static GameObject* NewOne(const std::unordered_set<ObjectId, ObjectIdHash>& before,
                              const std::unordered_set<ObjectId, ObjectIdHash>& after) {
        for (ObjectId id : after)
            if (!before.count(id)) return static_cast<GameObject*>(Object::Resolve(id));
        return nullptr;
    }
    std::vector<std::string> SoundsSinceLastAsked() {
        auto& shots = static_cast<NullAudioBackend&>(world.Get<AudioSystem>().Backend()).oneShots;
        std::vector<std::string> out;
        for (; heard < shots.size(); ++heard) out.push_back(shots[heard].clip);
        return out;
    }
};

TEST_F(MeleeBlowTest, TheJoystickWalksTheHeroToANodeAndEveryBlowPaysThroughTheCounter) {
    ClaimTodaysSignIn();  // no calendar opens and no reward moves the counter
    Boot();
    StartPlaying();
    UIManager* ui = UIManager::Instance(world);
    PlayerManager* hero = PlayerManager::Instance(world);
    Save* save = Save::Instance(world);
    ASSERT_TRUE(ui && hero && save);
    TapProbe* probe = hero->gameObject()->AddComponent<TapProbe>();
    Animator* anim = hero->anim;
    DragController* knob = hero->touch;
    GameObject* node = ObjectAt("Level/Area1/Atm");
    ASSERT_NE(node, nullptr);
    Good* good = node->GetComponent<Good>();
    MeshCollider* nodeCollider = node->GetComponent<MeshCollider>();
    ASSERT_EQ(good->resourceType, ResourceType::Money);
    const int value = good->modelValue;
    ASSERT_TRUE(value > 0 && value % 5 == 0) << "five equal shares";
    ASSERT_EQ(save->armsLevel, 1) << "five hits break a node";
    ASSERT_EQ(ui->moneyText->text, "0");
    const Vector3 start = hero->transform()->position();
    const Vector3 nodeAt = node->transform()->localPosition();
    ASSERT_GT(nodeAt.z, start.z) << "the node stands straight ahead, up the screen";

    // 1. A press on the joystick's base (off the knob) brings the base to the finger; the drag
    //    up the screen moves the knob, and the knob's offset is copied every frame.
    Transform* base = ObjectAt("Canvas/Joystick/RemoteBg")->transform();
    const Vector2 press = Vector2(base->position()) + Vector2(0, 110);
    events.PointerDown(press);
    Frame();
    EXPECT_EQ(knob->downType, ConfigEnum::Down);
    EXPECT_EQ(Vector2(base->position()), press);
    events.PointerMove(press + Vector2(0, 40));
    events.PointerMove(press + Vector2(0, 400));
    Frame();
    EXPECT_EQ(knob->downType, ConfigEnum::Move);
    EXPECT_FLOAT_EQ(knob->Horizontal(), 0);
    EXPECT_FLOAT_EQ(knob->Vertical(), knob->maxRadius) << "held on the rim, straight up";
    EXPECT_FALSE(ui->uiTip->activeSelf()) << "the tip goes at the first step";

    // 2. The hero walks to the node until its melee search finds it, then raises its weapon.
    auto inReach = [&] {
        return std::any_of(hero->facilityColliders.begin(), hero->facilityColliders.end(),
                           [&](const Ref<Collider>& c) { return c.Get() == nodeCollider; });
    };
    for (int frame = 0; frame < 120 && !inReach(); ++frame) Frame();
    ASSERT_TRUE(inReach()) << "hero at z " << hero->transform()->position().z;
    EXPECT_GT(hero->transform()->position().z, start.z + 1);
    EXPECT_NEAR(hero->transform()->position().x, start.x, 0.01f) << "straight up the screen is straight ahead";
    EXPECT_TRUE(hero->arms[0]->activeSelf());
    EXPECT_EQ(anim->GetInteger("Player"), 2);
    EXPECT_EQ(probe->taps, 0);

    // 3 to 6, frame by frame while the finger holds: each Tap strikes, each squash's end pays.
    const int share = value / 5;
    const int shares[] = {share, share, share, share, share};
    int hits = 0, taps = 0;
    std::string counter = ui->moneyText->text;
    std::unordered_set<ObjectId, ObjectIdHash> labels = Shown("Value"), bursts = Shown("Money"), blows = Shown("Blow"),
                                               knives = Shown("Knife");
    for (int frame = 0; frame < 6 * 60 && hits < 5; ++frame) {
        Frame();
        const std::vector<std::string> sounds = SoundsSinceLastAsked();
        const std::unordered_set<ObjectId, ObjectIdHash> labelsNow = Shown("Value"), burstsNow = Shown("Money"),
                                                         blowsNow = Shown("Blow"), knivesNow = Shown("Knife");
        // The counter, the store and Save agree in every frame.
        const int stored = world.save.Load("Money", 0);
        ASSERT_EQ(ui->moneyText->text, std::to_string(stored));
        ASSERT_EQ(save->money, stored);

        if (probe->taps > taps) {
            SCOPED_TRACE("tap " + std::to_string(probe->taps));
            taps = probe->taps;
            EXPECT_EQ(anim->clipName(), "Attack");
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), "frostimpact"), sounds.end()) << "a money node's sound";
            GameObject* blow = NewOne(blows, blowsNow);
            ASSERT_NE(blow, nullptr) << "a hit effect on the node";
            EXPECT_EQ(blow->transform()->parent(), node->transform());
            EXPECT_EQ(blow->transform()->localScale(), Vector3(2));
            GameObject* knife = NewOne(knives, knivesNow);
            ASSERT_NE(knife, nullptr) << "a slash on the hero";
            EXPECT_EQ(knife->transform()->parent(), hero->transform());
            EXPECT_TRUE(good->eff->activeSelf() == false) << "the ready sparkle goes at the first hit";
        }
        if (ui->moneyText->text != counter) {
            SCOPED_TRACE("hit " + std::to_string(hits + 1));
            const int paid = std::stoi(ui->moneyText->text) - std::stoi(counter);
            EXPECT_EQ(paid, shares[hits]);
            counter = ui->moneyText->text;
            ++hits;
            GameObject* label = NewOne(labels, labelsNow);
            ASSERT_NE(label, nullptr) << "a value label for the hit";
            EXPECT_EQ(label->transform()->parent(), ui->valueParent.Get());
            EXPECT_EQ(label->transform()->localPosition(), nodeAt + Vector3(0, 3, 0));
            Up* up = label->GetComponent<Up>();
            EXPECT_EQ(up->text->text, "+" + std::to_string(shares[hits - 1]));
            EXPECT_EQ(up->money->sprite, ui->resourceSp[0]);
            GameObject* burst = NewOne(bursts, burstsNow);
            ASSERT_NE(burst, nullptr) << "a burst of pieces for the hit";
            EXPECT_NE(burst->GetComponent<Paths>(), nullptr) << "the node's cube, not a fly icon";
            EXPECT_EQ(burst->transform()->parent(), ui->resourceParent.Get());
            EXPECT_EQ(burst->transform()->localPosition(), nodeAt);
            EXPECT_EQ(nodeCollider->enabled(), hits < 5) << "off at once with the breaking hit";
        }
        labels = labelsNow;
        bursts = burstsNow;
        blows = blowsNow;
        knives = knivesNow;
    }
    ASSERT_EQ(hits, 5);
    EXPECT_EQ(taps, 5) << "every blow counted: the clip's loop is longer than a squash";
    EXPECT_EQ(ui->moneyText->text, std::to_string(value)) << "one life pays modelValue in all";
    EXPECT_EQ(world.save.Load("Money", 0), value);

    // 6. The breaking hit: the daily counter, the shrink, the wreck.
    EXPECT_EQ(world.prefs.GetInt("Object", 0), 1);
    EXPECT_FALSE(nodeCollider->enabled()) << "out of reach during the shrink";
    EXPECT_TRUE(world.log.Contains("已损坏"));
    events.PointerUp(press + Vector2(0, 400));
    Seconds(0.5);
    EXPECT_EQ(knob->downType, ConfigEnum::Default) << "the hero handled the release";
    EXPECT_EQ(anim->GetInteger("Player"), 0) << "nothing left in reach";
    EXPECT_FALSE(node->activeSelf());
    ASSERT_NE(good->bad.Get(), nullptr);
    EXPECT_TRUE(good->bad->activeSelf());
    Seconds(0.6);
    EXPECT_TRUE(Shown("Money").empty()) << "each burst goes back to the pool a second after its hit";

    // The wreck, shown 0.3 s after the break, brings the node back 10 s later with 2 s of drop
    // and settle; nothing is in reach meanwhile.
    const double broken = world.time.time() - 1.1;
    while (!nodeCollider->enabled() && world.time.time() < broken + 14) Frame();
    EXPECT_NEAR(world.time.time() - broken, 12.3, 0.1);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_FALSE(good->bad->activeSelf());
    EXPECT_TRUE(good->eff->activeSelf());
    EXPECT_NEAR(node->transform()->localScale().x, 1, 1e-3f);
    EXPECT_EQ(probe->taps, 5) << "no blow while nothing was in reach";
    EXPECT_EQ(ui->moneyText->text, std::to_string(value));

    // The hero still stands at it, so the next blow opens the node's new life.
    for (int frame = 0; frame < 60 && probe->taps == 5; ++frame) Frame();
    EXPECT_EQ(probe->taps, 6);
    Seconds(0.25);
    EXPECT_EQ(ui->moneyText->text, std::to_string(value + share));
    EXPECT_EQ(save->money, value + share);
    for (const LogLine& line : world.log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
