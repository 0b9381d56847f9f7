/*
 * Feeds level text in JSON to the loader and checks the objects it makes, the exact error lines it
 * logs and what is left alone when a value is refused. Most tests go through the fixture's Load(),
 * which runs one LevelLoader over the shared world and catalog; Errors() then reads the outcome
 * back from the world's log. Because that log keeps growing, a test that loads more than once
 * clears it between loads. The last test takes the two halves apart: LevelReader makes a plan from
 * the text, and LevelBuilder turns it into objects slice by slice until Finish() wakes them.
 */
#include "content/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Shade { Red, Green, Blue };
// Gives the highest value a Shade field accepts; the argument only selects the overload. Blue is
// 2, so "shade": 99 is refused with "from 0 to 2". A shade added after Blue has to be returned
// here, or levels could not use it.
constexpr Shade FieldEnumLast(Shade) { return Shade::Blue; }

// Carries one field of each kind a level can set: numbers, bool, text, vector, enum, lists, and
// references to an object, a Transform or another component. Defaults such as count 1 and radius 1
// differ from the values in the tests, so a refused value shows as an unchanged default.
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
    // The range includes both ends: 1073741824 (1 << 30) loads, while 1073741825 and -1 are
    // refused.
    int cost = 0;
    // The lower bound is open, so 0 itself is refused and 0.5 is accepted.
    float radius = 1;
    Shade shade{};
    // Stays -1 until Awake runs, which lets a test tell "not awake yet" from any count it loads.
    // It is left out of FIELDS, as is otherAtAwake, so a level cannot set either.
    int countAtAwake = -1;
    bool otherAtAwake = false;

    FIELDS(Probe, count, speed, flag, label, offset, table, other, point, partner, list, cost, radius, shade)
    RANGES(Probe, {"cost", FieldRange::Between(0, 1 << 30)}, {"radius", FieldRange::Above(0)})

protected:
    // Takes a snapshot instead of checking here: reading the fields after the load could not show
    // whether they were set before or after Awake.
    void Awake() override {
        countAtAwake = count;
        otherAtAwake = bool(other);
    }
};

// Needs what the "tower" prefab builds around it.
struct Guard : ComponentOf<Guard> {
    int level = 1;
    FIELDS(Guard, level)
};

struct LevelLoaderTest : ::testing::Test {
    World world{{.echoLog = false}};
    Catalog catalog;
    // The type names and prefab kinds written in the test levels resolve against these
    // registrations, and error lines list the kinds, so another prefab here changes the expected
    // "the kinds are ..." text.
    LevelLoaderTest() {
        catalog.AddComponent<Probe>();
        catalog.AddComponent<Guard>();
        // Sets a label but leaves count at its default, so a level entry can be seen to change one
        // field and keep the other.
        catalog.AddPrefab("crate", [](World& w, Transform* parent) {
            GameObject* go = w.CreateGameObject("crate", parent);
            go->AddComponent<Probe>()->label = "from prefab";
            return go;
        });
        // The closing {"Guard"} ties Guard to this prefab: an entry listing Guard on an object
        // without it is left out with an error naming "tower".
        catalog.AddPrefab(
            "tower",
            [](World& w, Transform* parent) {
                // The object is named "Tower" while the kind is "tower", so a lookup by name shows
                // which of the two the built object carries.
                GameObject* go = w.CreateGameObject("Tower", parent);
                go->AddComponent<Guard>();
                return go;
            },
            {}, {"Guard"});
    }
    // Returns null when the text cannot be built at all. The loader lives only for this call, so
    // its error flag is copied out before it goes. "test.json" is merely the name quoted in error
    // lines; no file is opened.
    GameObject* Load(const std::string& text) {
        LevelLoader loader(world, catalog);
        GameObject* root = loader.LoadText(text, "test.json", "Level");
        hadErrors = loader.HadErrors();
        return root;
    }
    // Returns the error lines logged since the last Clear(), oldest first, without removing them.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : world.log.Lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }
    // Describes the latest Load() only; a loader that a test makes itself does not touch it.
    bool hadErrors = false;
};

// "A" refers to "B" and "B/Tip", which come later in the file, so references can be resolved only
// once the objects exist, yet still before A's Probe wakes. B is also inactive, which must not
// keep it from being found.
TEST_F(LevelLoaderTest, BuildsObjectsFieldsAndReferencesBeforeAwake) {
    GameObject* root = Load(R"({"version": 1, "objects": [
        {"name": "A", "tag": "Facility", "layer": 6, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "count": 4, "speed": 2.5, "flag": true, "label": "hi",
                         "offset": [0, 3, 0], "table": [5, 4, 3], "other": "B", "point": "B/Tip",
                         "partner": "B", "list": ["B", null, "B/Tip"], "cost": 1073741824, "radius": 0.5,
                         "shade": 2}]},
        {"name": "B", "active": false, "components": [{"type": "Probe"}],
         "children": [{"name": "Tip"}]},
        {"name": "C", "prefab": "crate", "components": [{"type": "Probe", "count": 9}]},
        {"prefab": "tower", "components": [{"type": "Guard", "level": 3}]}
    ]})");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(hadErrors) << ::testing::PrintToString(Errors());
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
    // 1 << 30 is the very top of the allowed range, so this also checks that the upper end is
    // included.
    EXPECT_EQ(p->cost, 1 << 30);
    EXPECT_FLOAT_EQ(p->radius, 0.5f);
    EXPECT_EQ(p->shade, Shade::Blue);
    EXPECT_EQ(p->other.Get(), b);
    EXPECT_EQ(p->point.Get(), b->transform()->Find("Tip"));
    // The path "B" names an object; the field's type decides what is taken from it. The same text
    // gives the GameObject for other and B's Probe for partner.
    EXPECT_EQ(p->partner.Get(), b->GetComponent<Probe>());
    // The null in the middle keeps its place as an empty reference, so the list has three items
    // and "B/Tip" stays at index 2.
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_FALSE(p->list[1]);
    EXPECT_EQ(p->list[2].Get(), b->transform()->Find("Tip")->gameObject());
    EXPECT_EQ(p->countAtAwake, 4) << "fields are in place when the component wakes";
    EXPECT_TRUE(p->otherAtAwake) << "so are references";
    EXPECT_FALSE(b->activeSelf());
    // The prefab names its object "crate", but the entry's "name" replaces that, so it is found as
    // "C".
    auto* crate = root->transform()->Find("C")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(crate->label, "from prefab");
    EXPECT_EQ(crate->count, 9) << "entries set the prefab's own component";
    ASSERT_NE(root->transform()->Find("Tower"), nullptr) << "a prefab keeps its own name unless given one";
    EXPECT_EQ(root->transform()->Find("Tower")->gameObject()->GetComponent<Guard>()->level, 3);
}

// One mistake in the entry of object "A": exactly this line, and the rest of the file is built.
struct BrokenEntry {
    // Raw JSON pasted into the "objects" list. It need not be an object: one case is a bare 7.
    const char* entry;
    // The expected error without its "level 'test.json': " prefix, which the test adds.
    const char* line;
};

// Each entry is loaded beside a healthy object "Ok" and must log exactly its one line while "Ok"
// is still built.
TEST_F(LevelLoaderTest, EveryMistakeIsOneLineNamingTheObjectAndTheKeyAndTheRestIsBuilt) {
    // Some rules to read from the cases: an object whose name is refused is reported as
    // 'GameObject'; a key given twice takes its last value, but a component listed twice keeps its
    // first; list items count from 0; nested objects are named by path, as in 'A/B'. The count
    // 18446744073709551615 is too large even for a signed 64-bit number, and must be reported as
    // written rather than wrapped.
    const BrokenEntry cases[] = {
        {R"({"name": "A", "postion": [1, 2, 3]})",
         "object 'A', key 'postion': unknown key; an object entry has name, prefab, tag, layer, active, position, "
         "rotation, scale, components, children"},
        {R"({"name": "A", "children": 5})", "object 'A', key 'children': should be a list of object entries, not 5"},
        {R"({"name": "A", "components": {"type": "Probe"}})",
         "object 'A', key 'components': should be a list of component entries, not an object"},
        {R"({"name": "A", "layer": "7"})", "object 'A', key 'layer': should be a whole number from 0 to 31, not \"7\""},
        {R"({"name": "A", "layer": 32})", "object 'A', key 'layer': should be a whole number from 0 to 31, not 32"},
        {R"({"name": "A", "active": "false"})", "object 'A', key 'active': should be true or false, not \"false\""},
        {R"({"name": "A", "tag": 3})", "object 'A', key 'tag': should be a text, not 3"},
        {R"({"name": "A", "position": [1, 2]})", "object 'A', key 'position': should be [x, y, z] numbers, not a list of 2"},
        {R"({"name": "A", "scale": [1, 1e39, 1]})", "object 'A', key 'scale': item 1 should be a finite number, not 1e+39"},
        {R"({"name": "A", "tag": "x", "tag": "y"})", "object 'A', key 'tag' (line 1) is given twice; the last one counts"},
        {R"({"name": "A/B"})", "object 'GameObject', key 'name': should not hold '/', which separates the names of a "
                               "path: \"A/B\""},
        {R"({"name": 12})", "object 'GameObject', key 'name': should be a text that is not empty, not 12"},
        {R"({"name": "A", "prefab": "dragon"})",
         "object 'A', key 'prefab': no prefab kind \"dragon\"; the kinds are \"crate\", \"tower\""},
        {R"({"name": "A", "components": [5]})",
         "object 'A', key 'components': item 0 should be an object with a \"type\", not 5"},
        {R"({"name": "A", "components": [{"count": 2}]})",
         "object 'A', key 'components': item 0 should have a \"type\" text, not none"},
        {R"({"name": "A", "components": [{"type": "Ghost"}]})",
         "object 'A', key 'components': item 0 names no component type \"Ghost\""},
        {R"({"name": "A", "components": [{"type": "Guard"}]})",
         "object 'A', key 'components': item 0 Guard comes only with the prefab \"tower\"; left out"},
        {R"({"name": "A", "components": [{"type": "Probe"}, {"type": "Probe", "count": 3}]})",
         "object 'A', key 'components': item 1 Probe is listed twice; only the first counts"},
        {R"({"name": "A", "components": [{"type": "Probe", "enabled": "no"}]})",
         "object 'A', Probe.enabled: should be true or false, not \"no\""},
        {R"({"name": "A", "components": [{"type": "Probe", "colour": "red"}]})",
         "object 'A', Probe.colour: Probe has no such field"},
        {R"({"name": "A", "components": [{"type": "Probe", "count": "many"}]})",
         "object 'A', Probe.count: should be a whole number, not \"many\""},
        {R"({"name": "A", "components": [{"type": "Probe", "count": 2.5}]})",
         "object 'A', Probe.count: should be a whole number, not 2.5"},
        {R"({"name": "A", "components": [{"type": "Probe", "count": 10000000000}]})",
         "object 'A', Probe.count: should be a whole number from -2147483648 to 2147483647, not 10000000000"},
        {R"({"name": "A", "components": [{"type": "Probe", "count": 18446744073709551615}]})",
         "object 'A', Probe.count: should be a whole number from -2147483648 to 2147483647, not 18446744073709551615"},
        {R"({"name": "A", "components": [{"type": "Probe", "cost": 1073741825}]})",
         "object 'A', Probe.cost: should be a whole number from 0 to 1073741824, not 1073741825"},
        {R"({"name": "A", "components": [{"type": "Probe", "cost": -1}]})",
         "object 'A', Probe.cost: should be a whole number from 0 to 1073741824, not -1"},
        {R"({"name": "A", "components": [{"type": "Probe", "shade": 99}]})",
         "object 'A', Probe.shade: should be a whole number from 0 to 2, not 99"},
        {R"({"name": "A", "components": [{"type": "Probe", "speed": 1e39}]})",
         "object 'A', Probe.speed: should be a finite number no larger than 3.4028234663852886e+38, not 1e+39"},
        {R"({"name": "A", "components": [{"type": "Probe", "radius": 0}]})",
         "object 'A', Probe.radius: should be a number above 0, not 0"},
        {R"({"name": "A", "components": [{"type": "Probe", "offset": [0, "up", 0]}]})",
         "object 'A', Probe.offset: item 1 should be a number, not \"up\""},
        {R"({"name": "A", "components": [{"type": "Probe", "table": [1, "x"]}]})",
         "object 'A', Probe.table: item 1 should be a whole number, not \"x\""},
        {R"({"name": "A", "components": [{"type": "Probe", "other": 5}]})",
         "object 'A', Probe.other: should be a path text or null, not 5"},
        {R"({"name": "A", "components": [{"type": "Probe", "list": "B"}]})",
         "object 'A', Probe.list: should be a list, not \"B\""},
        {R"({"name": "A", "components": [{"type": "Probe", "count": 2, "count": 3}]})",
         "object 'A', Probe.count: is given twice (line 1); the last one counts"},
        {R"({"name": "A", "components": [{"type": "Probe", "other": "Missing"}]})",
         "object 'A', Probe.other: no object at 'Missing'"},
        {R"({"name": "A", "components": [{"type": "Probe", "partner": "Ok"}]})",
         "object 'A', Probe.partner: 'Ok' has no Probe"},
        {R"(7)", "key 'objects': item 0 should be an object, not 7"},
        {R"({"name": "A", "children": [{"name": "B", "children": [[]]}]})",
         "object 'A/B', key 'children': item 0 should be an object, not a list"},
    };
    for (const BrokenEntry& c : cases) {
        // Without this, errors from earlier cases would still be in the log and the comparison
        // with a single line would fail.
        world.log.Clear();
        // "Ok" comes after the broken entry, so finding it shows that loading went on past the
        // mistake. It has no components, which the "partner": "Ok" case relies on.
        GameObject* root = Load(std::string(R"({"version": 1, "objects": [)") + c.entry + R"(, {"name": "Ok"}]})");
        ASSERT_NE(root, nullptr) << c.entry;
        EXPECT_TRUE(hadErrors) << c.entry;
        // Comparing whole vectors checks the wording and also that there is no second line.
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string("level 'test.json': ") + c.line}) << c.entry;
        EXPECT_NE(root->transform()->Find("Ok"), nullptr) << c.entry;
        // The cases share one world, so each level is taken down before the next is loaded; the
        // step of 0 runs the world without passing game time.
        world.Destroy(root);
        world.Step(0);
    }
}

// A refused value must leave the old one untouched, whether that is a component's default or
// something a prefab had set.
TEST_F(LevelLoaderTest, ABadValueLeavesWhatWasThere) {
    GameObject* root = Load(R"({"version": 1, "objects": [
        {"name": "A", "layer": 99, "position": [1, 2], "components": [
            {"type": "Probe", "count": 1e10, "cost": 5, "radius": -1, "shade": 7}]},
        {"name": "C", "prefab": "crate", "components": [{"type": "Probe", "label": 5, "other": "Nowhere"}]}
    ]})");
    ASSERT_NE(root, nullptr);
    GameObject* a = root->transform()->Find("A")->gameObject();
    EXPECT_EQ(a->layer(), 0);
    // A list of two numbers is refused as a whole: x and y do not take 1 and 2.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0));
    auto* p = a->GetComponent<Probe>();
    // 1e10 is a whole number but too large for an int, so count keeps its default instead of a
    // clipped or wrapped value.
    EXPECT_EQ(p->count, 1);
    EXPECT_EQ(p->cost, 5) << "the good values of an entry are kept";
    EXPECT_EQ(p->radius, 1);
    EXPECT_EQ(p->shade, Shade::Red);
    // The prefab's text survives, not Probe's own empty default, so a refused value does not reset
    // the field.
    EXPECT_EQ(root->transform()->Find("C")->gameObject()->GetComponent<Probe>()->label, "from prefab");
}

// A file that cannot be built at all: this one line, and nothing is built.
TEST_F(LevelLoaderTest, AFileThatCannotBeBuiltIsOneLineAndBuildsNothing) {
    // Lines and columns count from 1. In the case with the three-byte character, that character
    // fills column 38 alone, so the stray x is at column 41; counting bytes would give 43.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"", "line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
        {"{ not json", "line 1, column 4: invalid literal; last read: '{ no'; expected string literal"},
        {"{\"version\": 1,\n \"objects\": [\n   {\"name\": \"A\",}\n ]}",
         "line 3, column 17: unexpected '}'; expected string literal"},
        // Columns count characters, not bytes.
        {"{\"version\": 1, \"objects\": [{\"name\": \"\xE4\xB8\xAD\" x}]}",
         "line 1, column 41: invalid literal; last read: '\"\xE4\xB8\xAD\" x'; expected '}'"},
        {"{\"version\": 1, \"objects\": []} {}", "line 1, column 31: unexpected '{'; expected end of input"},
        {"[]", "should hold an object with \"version\" and \"objects\", not a list"},
        {R"({"objects": []})", "has no \"version\"; this game reads version 1"},
        {R"({"version": 2, "objects": []})", "is version 2; this game reads version 1 only"},
        {R"({"version": "1", "objects": []})", "is version \"1\"; this game reads version 1 only"},
        {R"({"version": 1})", "has no \"objects\" list"},
        {R"({"version": 1, "objects": 5})", "key 'objects': should be a list of objects, not 5"},
    };
    for (const auto& c : cases) {
        world.log.Clear();
        // Comparing the object count, and not just the null result, shows that a failed load
        // leaves no half-built root behind.
        const size_t before = world.ObjectCount();
        EXPECT_EQ(Load(c.text), nullptr) << c.text;
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string("level 'test.json': ") + c.line}) << c.text;
        EXPECT_EQ(world.ObjectCount(), before) << c.text;
    }
    world.log.Clear();
    LevelLoader loader(world, catalog);
    // Here the prefix quotes the path, and the end of the line is the system's own text for a
    // missing file.
    EXPECT_EQ(loader.LoadFile("/no/such/level.json", "Level"), nullptr);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"level '/no/such/level.json': cannot be read: No such file or directory"});
}

TEST_F(LevelLoaderTest, UnknownTopKeysAndRepeatedKeysAnywhereAreNamed) {
    // These mistakes do not stop the build: even an empty "objects" list gives a root.
    ASSERT_NE(Load(R"({"version": 1, "objects": [], "object": [], "version": 1})"), nullptr);
    // The repeated "version" is reported ahead of the unknown "object", although "object" stands
    // earlier in the text.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "level 'test.json': key 'version' (line 1) is given twice; the last one counts",
                            "level 'test.json': key 'object': unknown key; a level has \"version\" and \"objects\""}));
    world.log.Clear();
    // A repeated key inside a value that is refused anyway is still named, by where it stands.
    ASSERT_NE(Load(R"({"version": 1, "objects": [{"name": "A", "tag": {"a": 1, "a": 2}}]})"), nullptr);
    // The refused tag comes first, named by object and key. The repeated key inside it belongs to
    // no field, so it is located by its place in the JSON: /objects/0/tag is the tag of the first
    // object.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "level 'test.json': object 'A', key 'tag': should be a text, not an object",
                            "level 'test.json': key 'a' (line 1, at /objects/0/tag) is given twice; the last one counts"}));
}

// Each level of a chain of children holds the next: far deeper than the stack could recurse.
std::string Chain(int depth) {
    std::string text = R"({"version": 1, "objects": [)";
    // Opens depth entries and then closes them all, so the text is valid JSON at any depth. A
    // depth of 2 gives L holding L, the inner one with an empty children list.
    for (int i = 0; i < depth; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(LevelLoaderTest, ADeepChainIsCutAtTheStatedDepthWithOneLine) {
    GameObject* root = Load(Chain(14'000));
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> errors = Errors();
    // One line for the whole cut, not one for each of the thousands of entries left out.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("key 'children': object entries nest at most 100 deep; the objects below this one are "
                             "left out"),
              std::string::npos);
    // One hundred names "L" joined by '/' take 199 characters, and with the message around them
    // the line would pass 300, so this fails if the path is written in full.
    EXPECT_LT(errors[0].size(), 300u) << "the path is cut short in the middle";
    int depth = 0;
    // Follows the first child down until there is none; each object has at most one child, so the
    // steps equal the depth.
    for (Transform* t = root->transform()->GetChild(0); t; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, int(LevelReader::deepest));
    world.Destroy(root);
    world.Step(0);
}

TEST_F(LevelLoaderTest, DeeplyNestedValuesAreRefusedWithoutRecursing) {
    // As many closing as opening brackets keep the JSON well formed, so the refusal is about the
    // type of item 0 and not about syntax. A parser or check that recursed once per bracket would
    // risk running out of stack here.
    std::string lists(200'000, '[');
    lists += std::string(200'000, ']');
    ASSERT_NE(Load(R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Probe", "table": )" + lists +
                   "}]}]}"),
              nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "level 'test.json': object 'A', Probe.table: item 0 should be a whole number, not a list"});
}

TEST_F(LevelLoaderTest, APlanBuildsInSlicesAndWakesOnlyWhenFinished) {
    // The reader is given the log and the catalog but no world; making objects is left to the
    // builder.
    LevelPlan plan = LevelReader(world.log, catalog).ReadText(R"({"version": 1, "objects": [
        {"name": "A", "components": [{"type": "Probe", "other": "B/Tip", "count": 3}],
         "children": [{"name": "A1"}, {"name": "A2"}]},
        {"name": "B", "children": [{"name": "Tip"}]},
        {"name": "Gone", "children": [{"name": "Lost", "components": [{"type": "Probe"}]}]}
    ]})",
                                                              "test.json");
    ASSERT_TRUE(plan.Buildable());
    // In order: A, A1, A2, B, Tip, Gone, Lost, with indices 0 to 6. Index 4 is therefore "B/Tip".
    ASSERT_EQ(plan.objects.size(), 7u);
    EXPECT_EQ(plan.PathOf(1), "A/A1") << "a parent comes before its children, in file order";
    EXPECT_EQ(plan.PathOf(4), "B/Tip");
    // The plan is moved into the builder, so the checks on it have to come before this line.
    LevelBuilder builder(world, catalog, std::move(plan), "Level");
    // World::Find is expected to miss the inactive root, so the root is taken as the scene's
    // newest one. If Find does see it, level becomes null and the next assertion fails.
    GameObject* level = world.Find("Level") ? nullptr : world.ActiveScene().roots.back()->gameObject();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->activeSelf()) << "the root waits inactive";
    // Build(1) makes a slice of one and returns true once nothing is left, so the world steps
    // between slices as it would in a running game.
    while (!builder.Build(1)) {
        // The frames between slices may destroy what was made; what stood under it is skipped.
        if (builder.Made() == 6) world.Destroy(level->transform()->Find("Gone")->gameObject());
        world.Step(1.0 / 60.0);
        if (Transform* a = level->transform()->Find("A")) {
            // -1 is the value Probe starts with, so seeing it means Awake has not run, even though
            // the world has been stepping.
            EXPECT_EQ(a->gameObject()->GetComponent<Probe>()->countAtAwake, -1) << "nothing wakes before Finish";
        }
    }
    GameObject* root = builder.Finish();
    EXPECT_EQ(root, level);
    ASSERT_NE(root, nullptr);
    auto* p = root->transform()->Find("A")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(p->countAtAwake, 3);
    EXPECT_TRUE(p->otherAtAwake) << "references are resolved before anything wakes";
    EXPECT_EQ(root->transform()->Find("Gone"), nullptr);
    // Losing "Gone" halfway, and skipping "Lost" with it, does not count as an error in the level.
    EXPECT_EQ(builder.Errors(), 0);
}

}  // namespace
