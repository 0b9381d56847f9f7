#include "content/LevelLoader.h"

#include <gtest/gtest.h>

namespace {

struct Probe : ComponentOf<Probe> {
    int count = 1;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector3 offset{0};
    std::vector<int> table;
    Ref<GameObject> other;
    Ref<Transform> point;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> list;
    int countAtAwake = -1;
    bool otherAtAwake = false;

    FIELDS(Probe, count, speed, flag, label, offset, table, other, point, partner, list)

protected:
    void Awake() override {
        countAtAwake = count;
        otherAtAwake = bool(other);
    }
};

struct LevelLoaderTest : ::testing::Test {
    World world{{.echoLog = false}};
    Catalog catalog;
    LevelLoaderTest() {
        catalog.AddComponent<Probe>();
        catalog.AddPrefab("crate", [](World& w, Transform* parent) {
            GameObject* go = w.CreateGameObject("crate", parent);
            go->AddComponent<Probe>()->label = "from prefab";
            return go;
        });
    }
    GameObject* Load(const std::string& text) {
        LevelLoader loader(world, catalog);
        GameObject* root = loader.LoadText(text, "test.json", "Level");
        hadErrors = loader.HadErrors();
        return root;
    }
    bool hadErrors = false;
};

}  // namespace

TEST_F(LevelLoaderTest, BuildsObjectsFieldsAndReferencesBeforeAwake) {
    GameObject* root = Load(R"({"objects": [
        {"name": "A", "tag": "Facility", "layer": 6, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "count": 4, "speed": 2.5, "flag": true, "label": "hi",
                         "offset": [0, 3, 0], "table": [5, 4, 3], "other": "B", "point": "B/Tip",
                         "partner": "B", "list": ["B", null, "B/Tip"]}]},
        {"name": "B", "active": false, "components": [{"type": "Probe"}],
         "children": [{"name": "Tip"}]},
        {"name": "C", "prefab": "crate", "components": [{"type": "Probe", "count": 9}]}
    ]})");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(hadErrors);
    GameObject* a = root->transform()->Find("A")->gameObject();
    GameObject* b = root->transform()->Find("B")->gameObject();
    auto* p = a->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(a->tag, "Facility");
    EXPECT_EQ(a->layer(), 6);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(p->count, 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, Vector3(0, 3, 0));
    EXPECT_EQ(p->table, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(p->other.Get(), b);
    EXPECT_EQ(p->point.Get(), b->transform()->Find("Tip"));
    EXPECT_EQ(p->partner.Get(), b->GetComponent<Probe>());
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_FALSE(p->list[1]);
    EXPECT_EQ(p->list[2].Get(), b->transform()->Find("Tip")->gameObject());
    EXPECT_EQ(p->countAtAwake, 4) << "fields are in place when the component wakes";
    EXPECT_TRUE(p->otherAtAwake) << "so are references";
    EXPECT_FALSE(b->activeSelf());
    auto* crate = root->transform()->Find("C")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(crate->label, "from prefab");
    EXPECT_EQ(crate->count, 9) << "entries set the prefab's own component";
}

TEST_F(LevelLoaderTest, BadEntriesAreReportedOneLineEachAndTheRestIsBuilt) {
    GameObject* root = Load(R"({"objects": [
        {"name": "A", "position": [1, 2],
         "components": [{"type": "Probe", "count": "many", "nope": 1, "other": "Missing", "partner": "A/Bare"},
                        {"type": "Ghost"}],
         "children": [{"name": "Bare"}]},
        {"name": "B", "prefab": "tower"},
        7
    ]})");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(hadErrors);
    for (const char* fragment : {"'A'.position should be [x, y, z]", "Probe.count should be a whole number",
                                 "has no field 'nope'", "no object at 'Missing'", "'A/Bare' has no Probe",
                                 "unknown component type 'Ghost'", "unknown prefab \"tower\"", "is not an object"})
        EXPECT_TRUE(world.log.Contains(fragment)) << fragment;
    for (const LogLine& line : world.log.Lines()) EXPECT_NE(line.text.find("level 'test.json'"), std::string::npos);
    auto* p = root->transform()->Find("A")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(p->count, 1) << "a bad value leaves the field as it was";
    EXPECT_NE(root->transform()->Find("B"), nullptr);
}

TEST_F(LevelLoaderTest, UnreadableFilesBuildNothing) {
    EXPECT_EQ(Load("{ not json"), nullptr);
    EXPECT_TRUE(world.log.Contains("is not valid JSON"));
    LevelLoader loader(world, catalog);
    EXPECT_EQ(loader.LoadFile("/no/such/level.json", "Level"), nullptr);
    EXPECT_TRUE(world.log.Contains("cannot be read"));
}
