/*
 * Starts the game through its loading scene and checks what the game scene then holds: managers
 * present once and registered, references that point at the right objects, pictures and text terms
 * that exist, and a level whose nodes, fences, characters and walls are linked the way the game
 * looks for them. One helper reads a component's reference fields through a visitor, another
 * counts components across the world. Each test but the last calls the fixture's Boot before it
 * looks anything up, and one of them plays on for a minute. The last boots a separate world per
 * language.
 */
#include "content/FieldBinding.h"
#include "content/Scenes.h"
#include "content/hud/Pictures.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/player/GameControl.h"
#include "game/core/Localization.h"
#include "game/core/Save.h"
#include "game/economy/BlindBoxManager.h"
#include "game/hud/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/SignIn.h"
#include "game/player/DragController.h"
#include "game/player/Ordinary.h"
#include "game/player/PlayerManager.h"
#include "game/player/PoliceManager.h"
#include "game/world/Bed.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "game/world/PathChild.h"
#include "platform/anim/Animator.h"
#include "platform/camera/FollowCamera.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/physics/All.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/All.h"
#include "tests/content/GameSceneFixture.h"

#include <map>
#include <set>

namespace {

// What each reference field points at, by the name of its object.
std::map<std::string, std::string> RefTargets(Component& component) {
    // VisitFields calls back once for each reference field, and the results are keyed by the
    // field's name. An empty string stands for a reference that is unset.
    struct Collector final : FieldVisitor {
        std::map<std::string, std::string> out;
        void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
            Object* target = ref.Raw();
            // A reference may hold an object or a component on one. A dynamic_cast of null gives
            // null, so an unset reference passes through both casts and ends as the empty name.
            GameObject* go = dynamic_cast<GameObject*>(target);
            if (!go)
                if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
            out[name] = go ? go->name : "";
        }
    } collector;
    component.VisitFields(collector);
    return collector.out;
}

// The true takes in inactive objects, so a second manager that is merely switched off is counted
// too.
template <class T> int CountOf(World& world) {
    std::vector<T*> found;
    world.FindObjectsOfType(found, true);
    return int(found.size());
}

using SceneTest = GameSceneFixture;

TEST_F(SceneTest, BootSwitchesToTheGameSceneWithoutErrorsAndLocalizationSurvives) {
    Boot();
    EXPECT_TRUE(Lines(LogLevel::Error).empty()) << ::testing::PrintToString(Lines(LogLevel::Error));
    EXPECT_TRUE(Lines(LogLevel::Warning).empty()) << ::testing::PrintToString(Lines(LogLevel::Warning));
    ASSERT_NE(Localization::Instance(world), nullptr) << "made by the boot scene, kept across the switch";
    EXPECT_EQ(ObjectAt("LoadCanvas"), nullptr) << "the loading screen went with its scene";
    // The default of -1 keeps a language that was never saved from passing as English.
    EXPECT_EQ(world.prefs.GetInt("CurrentLanguage", -1), int(Language::EN));
}

// The counts and the Instance checks catch different mistakes: a count shows a manager that is
// missing or there twice, while Instance shows that the one present has registered itself for the
// rest of the game to find.
TEST_F(SceneTest, EveryManagerIsPresentOnceAndRegistered) {
    Boot();
    EXPECT_EQ(CountOf<Save>(world), 1);
    EXPECT_EQ(CountOf<DataManager>(world), 1);
    EXPECT_EQ(CountOf<GameControl>(world), 1);
    EXPECT_EQ(CountOf<UIManager>(world), 1);
    EXPECT_EQ(CountOf<AudioManager>(world), 1);
    EXPECT_EQ(CountOf<EventManager>(world), 1);
    EXPECT_EQ(CountOf<BlindBoxManager>(world), 1);
    EXPECT_EQ(CountOf<SignIn>(world), 1);
    EXPECT_EQ(CountOf<Localization>(world), 1);
    EXPECT_EQ(CountOf<PlayerManager>(world), 1);
    EXPECT_EQ(CountOf<FollowCamera>(world), 1);
    EXPECT_NE(Save::Instance(world), nullptr);
    EXPECT_NE(DataManager::Instance(world), nullptr);
    EXPECT_NE(UIManager::Instance(world), nullptr);
    EXPECT_NE(AudioManager::Instance(world), nullptr);
    EXPECT_NE(EventManager::Instance(world), nullptr);
    EXPECT_NE(BlindBoxManager::Instance(world), nullptr);
    EXPECT_NE(SignIn::Instance(world), nullptr);
    ASSERT_NE(GameControl::Instance(world), nullptr);
    EXPECT_EQ(GameControl::Instance(world)->bullet->name, "bullet");
    EXPECT_EQ(GameControl::Instance(world)->btn.size(), 3u) << "double claim, blind box again, event trigger";
    ASSERT_NE(PlayerManager::Instance(world), nullptr);
    // Compares the pointers, so the HUD must hold the very component that sits on the main camera
    // and not just another follow camera.
    EXPECT_EQ(ObjectAt("Main Camera")->GetComponent<FollowCamera>(), UIManager::Instance(world)->playerCamera.Get());
}

TEST_F(SceneTest, EveryReferenceOfTheHudAndTheHeroIsSet) {
    Boot();
    UIManager* ui = UIManager::Instance(world);
    ASSERT_NE(ui, nullptr);
    // Prints the names of the unset fields when it fails, which tells at once what the scene
    // forgot to wire.
    EXPECT_TRUE(FieldBinding::EmptyRefs(*ui).empty()) << ::testing::PrintToString(FieldBinding::EmptyRefs(*ui));
    // The check above only shows that each field holds something. The names show that it holds the
    // right thing: moneyText must point at an object called "moneyText", while ad must point at
    // one called "4". Renaming an object in the scene therefore breaks this test even when the
    // reference itself is still good.
    const std::map<std::string, std::string> targets = RefTargets(*ui);
    // Objects are named after the fields that hold them, but for these.
    const std::map<std::string, std::string> named = {
        {"player", "Player"}, {"playerCamera", "Main Camera"}, {"ad", "4"}};
    for (const char* field : {"panel",
                              "arms",
                              "gun",
                              "armsLevelImg",
                              "set",
                              "sign",
                              "mission",
                              "blindBox",
                              "blindBoxResult",
                              "plot",
                              "plots",
                              "moneyText",
                              "energyText",
                              "yellowOreText",
                              "redOreText",
                              "gearText",
                              "moneyPrefab",
                              "energyPrefab",
                              "yellowOrePrefab",
                              "redOrePrefab",
                              "gearPrefab",
                              "coinAnimParent",
                              "moneyIcon",
                              "energyIcon",
                              "yellowOreIcon",
                              "redOreIcon",
                              "gearIcon",
                              "text",
                              "armsLevel",
                              "gunLevel",
                              "resourceParent",
                              "valueParent",
                              "textValue",
                              "ad",
                              "taskPoint",
                              "task",
                              "fall",
                              "uiTip",
                              "player",
                              "playerCamera",
                              "eff"}) {
        // Guards the at() below, which throws for a field the visitor did not report. It also
        // catches a field renamed in UIManager but not in this list.
        ASSERT_TRUE(targets.count(field)) << "UIManager has no reference field " << field;
        const auto rename = named.find(field);
        EXPECT_EQ(targets.at(field), rename == named.end() ? std::string(field) : rename->second) << field;
    }
    EXPECT_EQ(ui->resource.size(), 5u) << "the level's areas";
    SpriteAtlas& atlas = world.Get<SpriteAtlas>();
    // Pictures are held as names, so a misspelt one only shows when it is looked up in the atlas.
    for (const auto* list : {&ui->goldImage, &ui->resourceSp, &ui->armsSp, &ui->gunSp})
        for (const std::string& picture : *list) EXPECT_NE(atlas.Find(picture), nullptr) << picture;
    // The sizes of resourceSp, armsSp and gunSp go with other counts checked in these tests: five
    // resource types in the level, and five arms and three guns on the hero. Adding a weapon means
    // extending both sides.
    EXPECT_EQ(ui->resourceSp.size(), 5u);
    EXPECT_EQ(ui->goldImage.size(), 5u);
    EXPECT_EQ(ui->armsSp.size(), 5u);
    EXPECT_EQ(ui->gunSp.size(), 3u);
    // Every picture is in the atlas and every fixed text has its term, templates included.
    std::vector<Image*> images;
    std::vector<LocalizedText*> texts;
    for (Transform* root : world.ActiveScene().roots) {
        root->gameObject()->GetComponentsInChildren(images, true);
        root->gameObject()->GetComponentsInChildren(texts, true);
    }
    // The lower bounds on images and texts keep the loops after them from passing on an almost
    // empty list.
    EXPECT_GT(images.size(), 50u);
    // An image without a picture name is allowed; a name that is given must be found.
    for (Image* image : images)
        EXPECT_TRUE(image->sprite.empty() || atlas.Find(image->sprite))
            << image->gameObject()->name << " " << image->sprite;
    EXPECT_GT(texts.size(), 20u);
    for (LocalizedText* text : texts) EXPECT_TRUE(world.Get<Localize>().terms().HasTerm(text->term)) << text->term;

    PlayerManager* hero = PlayerManager::Instance(world);
    EXPECT_TRUE(FieldBinding::EmptyRefs(*hero).empty()) << ::testing::PrintToString(FieldBinding::EmptyRefs(*hero));
    EXPECT_EQ(hero->touch.Get(), ObjectAt("Canvas/Joystick/RemoteBg/Core")->GetComponent<DragController>());
    EXPECT_EQ(hero->arms.size(), 5u);
    EXPECT_EQ(hero->gun.size(), 3u);
    EXPECT_EQ(hero->effs.size(), 5u);
    EXPECT_TRUE(hero->rigid && hero->anim && hero->_capsuleCollider) << "taken at creation";
    EXPECT_EQ(hero->anim->controller()->parameter, "Player");
    EXPECT_EQ(hero->gameObject()->name, "Player");
    EXPECT_EQ(hero->gameObject()->tag, "Player");
    EXPECT_EQ(hero->gameObject()->layer(), 7);

    // The pieces of every burst fly at the hero.
    std::vector<PathChild*> pieces;
    ObjectAt("Templates")->GetComponentsInChildren(pieces, true);
    // An empty list would let the loop below pass without checking a single piece.
    ASSERT_FALSE(pieces.empty());
    // The pieces aim at the transform behind hero->target, not at the transform of the hero
    // itself.
    for (PathChild* piece : pieces) EXPECT_EQ(piece->target.Get(), hero->target->transform());
}

TEST_F(SceneTest, TheLevelHoldsWhatTheGameLooksFor) {
    Boot();
    std::vector<Good*> nodes;
    world.FindObjectsOfType(nodes, true);
    EXPECT_GE(nodes.size(), 12u);
    std::set<ResourceType> types;
    for (Good* node : nodes) {
        types.insert(node->resourceType);
        EXPECT_EQ(node->gameObject()->tag, "Facility");
        EXPECT_GT(node->modelValue, 0);
        // Stops the test if any of the three is unset, since the next lines go through bad.
        ASSERT_TRUE(node->bad && node->cube && node->eff) << node->gameObject()->name;
        EXPECT_EQ(node->bad->GetComponent<Bed>()->good.Get(), node->gameObject());
        EXPECT_EQ(node->bad->transform()->parent(), node->transform()->parent()) << "beside the node, not below";
        EXPECT_EQ(node->bad->transform()->position(), node->transform()->position());
        // The areas must stay at the origin. Were one moved to x = 10, a node at local x = 4 would
        // stand at 14 in the world, and a label placed by the local value would be 10 units off.
        EXPECT_EQ(node->transform()->parent()->position(), Vector3(0)) << "local positions place labels and bursts";
    }
    // A set holds each type once, so five entries mean that all five resources can be gathered
    // somewhere in the level.
    EXPECT_EQ(types.size(), 5u);

    std::vector<Fence*> fences;
    world.FindObjectsOfType(fences, true);
    ASSERT_GE(fences.size(), 3u);
    std::set<int> levels;
    for (Fence* fence : fences) {
        EXPECT_EQ(fence->gameObject()->name, "fence");
        EXPECT_NE(fence->GetComponent<BoxCollider>(), nullptr);
        levels.insert(fence->needLevel);
    }
    // Four different levels need at least four fences, so this asks for more than the count above.
    // Level 1 has no fence because it is the melee level the shipped config starts with.
    EXPECT_EQ(levels, (std::set<int>{2, 3, 4, 5})) << "one gate for every melee upgrade";
    // The parent checked below is the frame, so both objects have to stay when the door is edited.
    GameObject* door = world.Find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_NE(door->GetComponent<MeshCollider>(), nullptr);
    EXPECT_NE(door->Parent(), nullptr) << "the door's visible mesh is its parent";

    std::vector<Ordinary*> characters;
    world.FindObjectsOfType(characters, true);
    int bystanders = 0, police = 0, aliens = 0;
    GameObject* boss = nullptr;
    // Bystanders and police both carry an Ordinary component, so the tag tells them apart. The
    // name is counted separately: "Alien" must match in full, which leaves the boss, "Alien-6",
    // out of that count although it counts as police.
    for (Ordinary* c : characters) {
        GameObject* go = c->gameObject();
        if (go->name == "Alien") ++aliens;
        if (go->name == "Alien-6") boss = go;
        if (go->CompareTag("Ordinary")) {
            ++bystanders;
            EXPECT_FALSE(c->policeManager);
        }
        if (go->CompareTag("Police")) {
            ++police;
            EXPECT_EQ(go->layer(), 6);
            // The link must lead to the PoliceManager on the same object, not to that of another
            // shooter.
            EXPECT_EQ(c->policeManager.Get(), go->GetComponent<PoliceManager>());
            EXPECT_TRUE(go->GetComponent<PoliceManager>()->bulletPos);
        }
        EXPECT_TRUE(c->blood && c->bloodBar && c->cube && c->eff) << go->name;
    }
    EXPECT_GE(bystanders, 4);
    EXPECT_GE(police, 3);
    EXPECT_GE(aliens, 3) << "bystanders and police the hero's bullets can hurt";
    ASSERT_NE(boss, nullptr);
    // The boss shoots from its child "boss", where the ordinary police prefab has a "bulletPos".
    EXPECT_EQ(boss->GetComponent<PoliceManager>()->bulletPos->name, "boss");

    int walls = 0;
    std::vector<BoxCollider*> boxes;
    world.FindObjectsOfType(boxes, true);
    // Walls are counted by tag among the box colliders, so a wall without a collider is not
    // counted. With the four outer ones looked up by name below, a count above four needs at least
    // one wall between areas.
    for (BoxCollider* box : boxes) walls += box->gameObject()->CompareTag("Wall") ? 1 : 0;
    EXPECT_GT(walls, 4) << "the outer four and the walls between the areas";
    for (const char* outer : {"WallNorth", "WallSouth", "WallEast", "WallWest"})
        EXPECT_NE(world.Find(std::string("Level/Walls/") + outer), nullptr) << outer;
    EXPECT_NE(world.Find("Level/Obstacles/Crate"), nullptr);
    EXPECT_EQ(world.Find("Level/Obstacles/Crate")->tag, "Obstacle");
}

// The headless front end's run: the scene plays on by itself, and the story button starts the
// fly-over, which hands the camera to the hero.
TEST_F(SceneTest, TheSceneRunsCleanForAMinute) {
    Boot();
    Seconds(2);
    Button* start = ObjectAt("Canvas/plot/Plot")->GetComponent<Button>();
    // Runs the button's handlers directly, without a pointer, so nothing here shows that the
    // button can be reached on the screen.
    start->onClick.Invoke();
    // Together with the two seconds before the click this makes the full minute, and the log
    // checks after it cover all of it, the boot included.
    Seconds(58);
    EXPECT_TRUE(Lines(LogLevel::Error).empty()) << ::testing::PrintToString(Lines(LogLevel::Error));
    EXPECT_TRUE(Lines(LogLevel::Warning).empty()) << ::testing::PrintToString(Lines(LogLevel::Warning));
    EXPECT_FALSE(ObjectAt("Canvas/plot")->activeSelf());
    EXPECT_TRUE(ObjectAt("Canvas/uiTip")->activeSelf());
    EXPECT_EQ(UIManager::Instance(world)->playerCamera->target.Get(), PlayerManager::Instance(world)->transform());
}

// The fixed texts of the HUD carry terms and follow the language of the run, as do the game's own tables.
TEST_F(SceneTest, FixedTextsShowTheLanguageOfTheRun) {
    // system is the language the device reports, package the name under which the terms of that
    // language are looked up, and task the first daily task as the game's own table words it.
    struct Run {
        const char* system;
        const char* package;
        const char* task;
    };
    const Run runs[] = {{"English", "English", "Destroy 20 items"},
                        {"ChineseSimplified", "Chinese", "毁坏20个物品"},
                        {"ChineseTraditional", "Chinese (Traditional)", "毀壞20個物品"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.system);
        // Each language gets a new world with preferences of its own, so a language saved by the
        // run before is not picked up.
        World run{{.echoLog = false}};
        // Has to be set before the scene is loaded, because the boot chooses the language.
        run.Get<Application>().systemLanguage = r.system;
        RegisterScenes(run);
        run.LoadScene(Scenes::Load);
        BootFrames(run);
        ASSERT_EQ(run.ActiveSceneName(), Scenes::Game);
        // Two more steps after the switch let the new scene fill in its texts before they are
        // read.
        for (int i = 0; i < 2; ++i) run.Step(1.0 / 60.0);
        const std::string* start = run.Get<Localize>().terms().Find("Plot/Start", r.package);
        ASSERT_NE(start, nullptr);
        // The label is compared with the term table and the task below with literal words, so the
        // two sources of text are checked separately.
        EXPECT_EQ(run.Find("Canvas/plot/Plot/Text")->GetComponent<Text>()->text, *start);
        EXPECT_EQ(DataManager::Instance(run)->dailyTasks.at(0), r.task);
        for (const LogLine& line : run.log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
    // Each run's world ends with its pass of the loop, so the reset is given the fixture's world,
    // which is still alive.
    ObjectPool::ResetInstance(world);
}

}  // namespace
