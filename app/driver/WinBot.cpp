#include "app/driver/WinBot.h"

#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/Ordinary.h"
#include "game/player/PlayerManager.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace {

// Screen right is world +x and screen up is world +z (the camera has no turn about the vertical).
constexpr float dragPixels = 80;
constexpr int directions = 72;                // steering in steps of 5 degrees
constexpr float keepWithin = 0.14f;           // radians: a drag this close to the wanted one is kept
constexpr float walk = 9;                     // units per second
constexpr float blowSeconds = 0.6f;           // one blow per loop of the attack clip
constexpr float clearance = 0.6f;             // of a cell's centre from anything solid
constexpr float fenceCost = 2;                // extra units through a fence the hero can break
constexpr float doorCost = 3;
constexpr float padCost = 40;                 // stations and pads are stepped on only to pay
constexpr float bossDanger = 10.5f;           // the boss shoots this far
constexpr float bossCost = 6;
constexpr float bossNear = 5.5f, bossFar = 7.5f;  // where the hero shoots it from, over its low wall
constexpr float nodeBackSeconds = 12.4f;      // shrink, wait, restore
constexpr float standUpSeconds = 20;
constexpr float futureWeight = 0.05f;         // worth of what a later purchase needs
constexpr float infinity = std::numeric_limits<float>::infinity();

constexpr int gearIndex = 4;

// The order of purchases, and what each costs (Money, Energy, YellowOre, RedOre, Gear).
constexpr WinBot::Cost plan[] = {
    {"ArmsLevelUp", 2, false, {200, 0, 0, 0, 0}},
    {"GunLevelUp", 2, true, {200, 0, 0, 0, 0}},
    {"ArmsLevelUp", 3, false, {500, 0, 100, 0, 0}},
    {"ArmsLevelUp", 4, false, {800, 0, 160, 120, 0}},
    {"ArmsLevelUp", 5, false, {1200, 0, 300, 200, 0}},
    {"GunLevelUp", 3, true, {600, 300, 0, 0, 50}},
    {"Finally", 0, false, {5000, 2500, 0, 0, 500}},
};
constexpr int planSize = int(std::size(plan));

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vector2 Ground(const Vector3& p) { return {p.x, p.z}; }
bool Live(const Collider* c) { return c && c->enabled() && c->gameObject()->activeInHierarchy(); }

// The cells whose centres lie within a collider's ground box grown by the clearance.
std::vector<int> Footprint(const Collider* c, const std::function<int(Vector2)>& cellAt, float cell) {
    std::vector<int> cells;
    if (!c) return cells;
    const Bounds b = c->bounds();
    for (float x = std::floor(b.min.x - clearance) + 0.5f * cell; x <= b.max.x + clearance; x += cell)
        for (float z = std::floor(b.min.z - clearance) + 0.5f * cell; z <= b.max.z + clearance; z += cell)
            if (x >= b.min.x - clearance && z >= b.min.z - clearance)
                if (const int at = cellAt({x, z}); at >= 0) cells.push_back(at);
    return cells;
}

}  // namespace

int WinBot::Grid::Cell(Vector2 p) const {
    const int x = int(std::floor(p.x - origin.x)), z = int(std::floor(p.y - origin.y));
    if (x < 0 || z < 0 || x >= width || z >= height) return -1;
    return z * width + x;
}

Vector2 WinBot::Grid::Centre(int cell) const {
    return origin + Vector2(float(cell % width) + 0.5f, float(cell / width) + 0.5f);
}

std::string WinBot::Name(const Cost& cost) {
    if (cost.level == 0) return "the final station";
    return std::string(cost.gun ? "gun " : "melee ") + std::to_string(cost.level);
}

// --- input, written down as it is given

void WinBot::Flush() {
    if (held > 0) script += "frames " + std::to_string(held) + "\n";
    held = 0;
}

void WinBot::End() {
    Flush();
    if (Won()) script += "# won\n";
}

void WinBot::Step() {
    driver.Frame();
    ++held;
    ++frame;
}

void WinBot::Drag(Vector2 pixels) {
    if (dragging && pixels == drag) return;
    Flush();
    script += "joystick " + std::to_string(int(pixels.x)) + " " + std::to_string(int(pixels.y)) + "\n";
    driver.Joystick(pixels);
    dragging = true;
    drag = pixels;
}

void WinBot::Let() {
    if (!dragging) return;
    Flush();
    script += "release\n";
    driver.Release();
    dragging = false;
}

// --- reading the scene

void WinBot::Begin() {
    script += "# Plays the level to the win through the joystick alone.\n";
    // The story opens every start; a later start may find it closed already.
    if (driver.FindActive("plot/Plot")) {
        script += "click plot/Plot\n";
        driver.Click("plot/Plot");
    }
    for (int i = 0; i < 300; ++i) Step();     // the fly-over and the calendar opening
    UIManager* ui = UIManager::Instance(driver.world);
    if (ui && ui->sign && ui->sign->activeSelf()) {
        Flush();
        script += "click SignBtnOnClick\n";
        driver.Click("SignBtnOnClick");
        for (int i = 0; i < 90; ++i) Step();
    }
    FindThings();
}

void WinBot::FindThings() {
    std::vector<Good*> foundNodes;
    driver.world.FindObjectsOfType(foundNodes, true);
    nodes.assign(foundNodes.begin(), foundNodes.end());
    nodeBack.assign(nodes.size(), 0);
    nodeWasReady.assign(nodes.size(), true);
    std::vector<Ordinary*> foundCharacters;
    driver.world.FindObjectsOfType(foundCharacters, true);
    characters.assign(foundCharacters.begin(), foundCharacters.end());
    characterBack.assign(characters.size(), 0);
    characterWasUp.assign(characters.size(), true);
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i]->gameObject()->name == "Alien-6" && characters[i]->policeManager) boss = int(i);
    stations.clear();
    for (const Cost& c : plan) {
        GameObject* station = driver.FindOne(c.station, true);
        stations.emplace_back(station ? station->transform() : nullptr);
    }
}

Vector3 WinBot::HeroAt() const {
    const PlayerManager* hero = PlayerManager::Instance(driver.world);
    return hero ? hero->transform()->position() : Vector3(0);
}

std::array<int, 5> WinBot::Held() const {
    const Save* save = Save::Instance(driver.world);
    if (!save) return {};
    return {save->money, save->energy, save->yellowOre, save->redOre, save->gear};
}

int WinBot::Level(bool gun) const {
    const Save* save = Save::Instance(driver.world);
    return save ? (gun ? save->gunLevel : save->armsLevel) : 1;
}

bool WinBot::Bought(const Cost& cost) const {
    if (cost.level == 0) return Won();
    return Level(cost.gun) >= cost.level;
}

bool WinBot::Won() const {
    const Save* save = Save::Instance(driver.world);
    return save && save->isWin;
}

const WinBot::Cost* WinBot::NextPurchase() const {
    for (const Cost& c : plan)
        if (!Bought(c)) return &c;
    return nullptr;
}

bool WinBot::NodeReady(int i) const {
    const Good* node = nodes[size_t(i)].Get();
    return node && Live(node->_meshCollider.Get());
}

bool WinBot::CharacterUp(int i) const {
    const Ordinary* c = characters[size_t(i)].Get();
    return c && Live(c->_capsuleCollider.Get());
}

bool WinBot::InReach(const Collider* collider) const {
    const PlayerManager* hero = PlayerManager::Instance(driver.world);
    if (!hero || !collider) return false;
    return std::any_of(hero->facilityColliders.begin(), hero->facilityColliders.end(),
                       [collider](const Ref<Collider>& c) { return c.Get() == collider; });
}

// Notes when nodes break and characters fall, to know when they are back.
void WinBot::Observe() {
    const float now = driver.world.time.time();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const bool ready = NodeReady(int(i));
        if (nodeWasReady[i] && !ready) nodeBack[i] = now + nodeBackSeconds, ++nodesBroken;
        nodeWasReady[i] = ready;
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        const bool up = CharacterUp(int(i));
        if (characterWasUp[i] && !up) characterBack[i] = now + standUpSeconds;
        characterWasUp[i] = up;
    }
}

// --- planning

// A cell is blocked when anything solid that does not move lies within the clearance of its centre,
// a fence too strong for the melee level included; fences it can break, doors and pads cost extra.
// Nodes and characters are laid over it as they stand and fall.
void WinBot::BuildGrid() {
    Bounds all{Vector3(infinity), Vector3(-infinity)};
    std::vector<BoxCollider*> boxes;
    driver.world.FindObjectsOfType(boxes);
    for (const BoxCollider* box : boxes) {
        if (!box->gameObject()->CompareTag("Wall")) continue;
        const Bounds b = box->bounds();
        all.min = glm::min(all.min, b.min);
        all.max = glm::max(all.max, b.max);
    }
    if (all.min.x > all.max.x) all = {Vector3(-50), Vector3(50)};
    grid.origin = Vector2(std::floor(all.min.x), std::floor(all.min.z));
    grid.width = int(std::ceil(all.max.x) - grid.origin.x);
    grid.height = int(std::ceil(all.max.z) - grid.origin.y);
    grid.cost.assign(size_t(grid.width * grid.height), 0);
    pads.clear();

    const int armsLevel = Level(false);
    PhysicsWorld& physics = driver.world.Get<PhysicsWorld>();
    std::vector<Collider*> found;
    const Vector3 bossAt = boss >= 0 ? characters[size_t(boss)]->transform()->position() : Vector3(infinity);
    for (int cell = 0; cell < int(grid.cost.size()); ++cell) {
        const Vector2 at = grid.Centre(cell);
        float extra = 0;
        physics.OverlapSphere(Vector3(at.x, 1, at.y), clearance, found);
        for (const Collider* c : found) {
            const GameObject* go = c->gameObject();
            if (c->attachedRigidbody() || go->GetComponent<Good>() || go->GetComponent<Ordinary>()) continue;
            if (const Fence* fence = go->GetComponent<Fence>()) {
                if (fence->needLevel > armsLevel) extra = -1;
                else if (extra >= 0) extra = std::max(extra, fenceCost);
            } else if (go->GetComponent<Disappear>()) {
                if (extra >= 0) extra = std::max(extra, doorCost);
            } else if (c->isTrigger()) {
                if (extra >= 0) extra = std::max(extra, padCost);
                pads.emplace_back(cell, go->transform());
            } else {
                extra = -1;
            }
        }
        if (extra >= 0 && Level(true) < 3 && Flat(Vector3(at.x, 0, at.y), bossAt) < bossDanger) extra += bossCost;
        grid.cost[size_t(cell)] = extra;
    }
}

// Cheapest walking cost from a cell to every cell, with nodes and characters that stand now in the way.
void WinBot::Distances(int from, const Transform* payAt) {
    const size_t n = grid.cost.size();
    std::vector<float>& cost = walkCost;
    cost = grid.cost;
    // Stepping on a station or a pad pays or opens a dialog: only the station being paid is walked on.
    // The hero may step off the one it stands on.
    const Transform* standing = nullptr;
    for (const auto& [cell, pad] : pads)
        if (cell == from) standing = pad.Get();
    for (const auto& [cell, pad] : pads)
        if (pad.Get() != payAt && pad.Get() != standing && cost[size_t(cell)] >= 0) cost[size_t(cell)] = -1;
    const auto cellAt = [this](Vector2 p) { return grid.Cell(p); };
    for (size_t i = 0; i < nodes.size(); ++i)
        if (NodeReady(int(i)))
            for (int c : Footprint(nodes[i]->_meshCollider.Get(), cellAt, 1)) cost[size_t(c)] = -1;
    for (size_t i = 0; i < characters.size(); ++i)
        if (CharacterUp(int(i)))
            for (int c : Footprint(characters[i]->_capsuleCollider.Get(), cellAt, 1)) cost[size_t(c)] = -1;
    dist.assign(n, infinity);
    parent.assign(n, -1);
    if (from < 0) return;
    cost[size_t(from)] = std::max(cost[size_t(from)], 0.0f);  // wherever it stands, it can leave
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[size_t(from)] = 0;
    open.push({0, from});
    const int w = grid.width;
    while (!open.empty()) {
        const auto [d, cell] = open.top();
        open.pop();
        if (d > dist[size_t(cell)]) continue;
        const int x = cell % w, z = cell / w;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= w || nz >= grid.height) continue;
                const int next = nz * w + nx;
                if (cost[size_t(next)] < 0) continue;
                // No cutting corners past something solid.
                if (dx && dz && (cost[size_t(z * w + nx)] < 0 || cost[size_t(nz * w + x)] < 0)) continue;
                const float step = (dx && dz ? 1.41421356f : 1.0f) + cost[size_t(next)];
                if (d + step < dist[size_t(next)]) {
                    dist[size_t(next)] = d + step;
                    parent[size_t(next)] = cell;
                    open.push({d + step, next});
                }
            }
    }
}

// The cheapest reached cell whose centre lies between near and far of a point.
float WinBot::ReachCost(Vector2 at, float far, int& best, float near) const {
    best = -1;
    float cheapest = infinity;
    for (float z = std::floor(at.y - far) + 0.5f; z <= at.y + far; z += 1)
        for (float x = std::floor(at.x - far) + 0.5f; x <= at.x + far; x += 1) {
            const float d = std::hypot(x - at.x, z - at.y);
            if (d > far || d < near) continue;
            const int cell = grid.Cell({x, z});
            if (cell < 0 || dist[size_t(cell)] >= cheapest) continue;
            cheapest = dist[size_t(cell)];
            best = cell;
        }
    return cheapest;
}

void WinBot::PathTo(int cell) {
    path.clear();
    pathAt = 0;
    for (int at = cell; at >= 0; at = parent[size_t(at)]) path.push_back(grid.Centre(at));
    std::reverse(path.begin(), path.end());
}

void WinBot::Decide() {
    const float now = driver.world.time.time();
    const int key = Level(false) * 100000 + Level(true) * 10000 + [this] {
        int standing = 0;
        std::vector<Fence*> fences;
        driver.world.FindObjectsOfType(fences);
        for (const Fence* f : fences) standing += Live(f->GetComponent<BoxCollider>()) ? 10 : 0;
        std::vector<Disappear*> doors;
        driver.world.FindObjectsOfType(doors);
        for (const Disappear* d : doors) standing += Live(d->GetComponent<MeshCollider>()) ? 1 : 0;
        return standing;
    }();
    if (key != gridKey) {
        BuildGrid();
        gridKey = key;
    }
    const Vector3 at = HeroAt();
    std::erase_if(shunned, [now](const std::pair<int, float>& s) { return s.second <= now; });
    const auto Shunned = [this](int k) {
        return std::any_of(shunned.begin(), shunned.end(), [k](const std::pair<int, float>& s) { return s.first == k; });
    };

    buying = NextPurchase();
    if (!buying) {
        goal = {};
        return;
    }
    if (const Transform* pad = visit.Get()) {
        Distances(grid.Cell(Ground(at)), pad);
        int cell = -1;
        ReachCost(Ground(pad->position()), 0.9f, cell);
        if (cell >= 0) {
            if (goal.kind != GoalKind::Pad) stuck = 0, goal = {GoalKind::Pad, 0, pad->position(), now};
            return PathTo(cell);
        }
        visit = nullptr;  // out of reach
    }
    const std::array<int, 5> have = Held();
    std::array<int, 5> lack{}, later{};
    bool enough = true;
    for (int r = 0; r < 5; ++r) {
        lack[size_t(r)] = std::max(0, buying->amounts[size_t(r)] - paid[size_t(buying - plan)][size_t(r)] - have[size_t(r)]);
        enough = enough && lack[size_t(r)] == 0;
        int spare = std::max(0, have[size_t(r)] - buying->amounts[size_t(r)]);
        for (const Cost* c = buying + 1; c < plan + planSize; ++c) later[size_t(r)] += c->amounts[size_t(r)];
        later[size_t(r)] = std::max(0, later[size_t(r)] - spare);
    }
    const Transform* station = stations[size_t(buying - plan)].Get();
    Distances(grid.Cell(Ground(at)), enough ? station : nullptr);
    // What a purchase still needs comes first: a target that pays none of it is worth only what
    // later purchases need, and is taken only when nothing pays towards this one.
    const auto Worth = [&](int r, int value) {
        if (r < 0 || r >= 5) return 0.0f;
        const int needed = std::min(value, lack[size_t(r)]);
        const float future = futureWeight * float(std::min(value - needed, later[size_t(r)]));
        return float(needed) + future;
    };
    const auto Tier = [&](int r, int value) {
        return r >= 0 && r < 5 && value > 0 && lack[size_t(r)] > 0 ? 1e5f : 0.0f;
    };

    Goal best;
    float bestScore = 0;
    int bestCell = -1;
    const auto Consider = [&](GoalKind kind, int index, Vector3 where, float score, int cell) {
        if (cell < 0 || score <= bestScore || Shunned(int(kind) * 1000 + index)) return;
        best = {kind, index, where, now};
        bestScore = score;
        bestCell = cell;
    };

    if (enough) {
        if (station) {
            int cell = -1;
            ReachCost(Ground(station->position()), 0.9f, cell);
            Consider(GoalKind::Station, int(buying - plan), station->position(), infinity, cell);
        }
    } else {
        const int hits = Level(false) >= 4 ? 3 : Level(false) == 3 ? 4 : 5;  // blows that break a node
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Good* node = nodes[i].Get();
            const float worth = Worth(int(node->resourceType), node->modelValue);
            if (worth <= 0) continue;
            const Bounds b = node->_meshCollider ? node->_meshCollider->bounds() : Bounds{};
            const float size = std::max(1.0f, 0.5f * std::max(b.size().x, b.size().z));
            int cell = -1;
            const Vector3 where = node->transform()->position();
            const float travel = ReachCost(Ground(where), size + 1.6f, cell) / walk;
            const float wait = NodeReady(int(i)) ? 0 : std::max(0.0f, nodeBack[i] - now - travel);
            Consider(GoalKind::Node, int(i), where,
                     Tier(int(node->resourceType), node->modelValue) +
                         worth / (travel + wait + float(hits) * blowSeconds + 0.5f),
                     cell);
        }
        for (size_t i = 0; i < characters.size(); ++i) {
            const Ordinary* c = characters[i].Get();
            const Vector3 where = c->transform()->position();
            const bool up = CharacterUp(int(i));
            const float wait = up ? 0 : std::max(0.0f, characterBack[i] - now);
            const int r = int(c->resourceType);
            const float worth = r == 0 || r == gearIndex ? Worth(r, c->modelValue) : 0;
            int cell = -1;
            if (int(i) == boss) {
                if (Level(true) < 3 || worth <= 0) continue;
                const float travel = ReachCost(Ground(where), bossFar, cell, bossNear) / walk;
                Consider(GoalKind::Boss, int(i), where, Tier(r, c->modelValue) + worth / (travel + wait + 3), cell);
                continue;
            }
            const float travel = ReachCost(Ground(where), 2.2f, cell) / walk;
            // Police within shooting range of the hero are fought first.
            const bool threat = up && c->policeManager && Flat(where, at) < c->policeManager->serveRadius + 1;
            Consider(GoalKind::Character, int(i), where,
                     threat ? 1e6f : Tier(r, c->modelValue) + worth / (travel + wait + 2.2f), cell);
        }
    }
    if (best.kind != goal.kind || best.index != goal.index) {
        stuck = 0;
        goal = best;
        if (goal.kind == GoalKind::Station) {
            Flush();
            script += "# to the station: " + Name(*buying) + "\n";
        }
    }
    if (bestCell >= 0) PathTo(bestCell);
}

// Nothing in the way along a straight walk: every half unit of it lies on a walkable cell.
bool WinBot::Clear(Vector2 from, Vector2 to) const {
    const float length = glm::length(to - from);
    for (float t = 0; t <= length; t += 0.5f) {
        const int cell = grid.Cell(from + (to - from) * (length > 0 ? t / length : 0));
        if (cell < 0 || walkCost[size_t(cell)] < 0 || walkCost[size_t(cell)] >= padCost) return false;
    }
    return true;
}

void WinBot::Steer() {
    const Vector2 at = Ground(HeroAt());
    while (pathAt + 1 < path.size() && glm::length(path[pathAt] - at) < 1.2f) ++pathAt;
    // The farthest point of the path that can be walked to straight.
    Vector2 aim = path.empty() ? Ground(goal.at) : path[pathAt];
    for (size_t i = pathAt + 1; i < path.size() && i < pathAt + 40; ++i)
        if (Clear(at, path[i])) aim = path[i];
    if ((path.empty() || Clear(at, path.back())) && goal.kind != GoalKind::Boss && pathAt + 3 >= path.size())
        aim = Ground(goal.at);
    const Vector2 d = aim - at;
    if (glm::length(d) < 1e-3f) return Let();
    // Whole pixels in whole steps of direction, so that the script replays exactly what was done;
    // a drag close enough to the wanted one is kept.
    const float wanted = std::atan2(d.y, d.x);
    if (dragging) {
        const float current = std::atan2(drag.y, drag.x);
        float off = std::fabs(wanted - current);
        off = std::min(off, 6.2831853f - off);
        if (off < keepWithin) return;
    }
    const float step = 6.2831853f / float(directions);
    const float angle = std::round(wanted / step) * step;
    Drag(Vector2(std::round(std::cos(angle) * dragPixels), std::round(std::sin(angle) * dragPixels)));
}

void WinBot::Frame() {
    Observe();
    const float now = driver.world.time.time();
    const PlayerManager* hero = PlayerManager::Instance(driver.world);
    // Close to a station it steers every frame, so as not to run over it and off again.
    const bool closing =
        (goal.kind == GoalKind::Station || goal.kind == GoalKind::Pad) && Flat(HeroAt(), goal.at) < 3.5f;
    if ((frame % steerEvery != 0 && !closing) || !hero) return Step();
    if (hero->isDie) {
        goal = {};
        Let();
        return Step();
    }
    // Is the goal done?
    bool done = goal.kind == GoalKind::None;
    switch (goal.kind) {
    case GoalKind::None: break;
    case GoalKind::Node: done = !NodeReady(goal.index) && nodeBack[size_t(goal.index)] - now < 11; break;
    case GoalKind::Character:
    case GoalKind::Boss: done = !CharacterUp(goal.index) && characterBack[size_t(goal.index)] - now > 19; break;
    case GoalKind::Pad: done = !visit; break;
    case GoalKind::Station:
        if (buying && Bought(*buying)) {
            ++purchases;
            done = true;
            Flush();
            script += std::string("# bought: ") + Name(*buying) + "\n";
        }
        break;
    }
    if (!done && now - goal.started > 40) {
        shunned.emplace_back(int(goal.kind) * 1000 + goal.index, now + 20);
        done = true;
    }
    // On a station the amounts fall as they are paid: stay until the purchase or a few quiet seconds.
    const bool paying = goal.kind == GoalKind::Station && Flat(HeroAt(), goal.at) < 2.6f;
    if (paying && arrived < 0) {
        arrived = now;
        heldOnArrival = Held();
    }
    if (paying && now - arrived > 5) done = true;
    // What a station took without selling is remembered: it keeps it for the next visit.
    if (arrived >= 0 && (!paying || done)) {
        const std::array<int, 5> left = Held();
        if (buying && !Bought(*buying))
            for (size_t r = 0; r < 5; ++r)
                paid[size_t(buying - plan)][r] += std::max(0, heldOnArrival[r] - left[r]);
        arrived = -1;
    }
    if (done || (now >= nextPlan && !paying)) {
        if (done) goal = {};
        Decide();
        nextPlan = now + 0.5f;
    }
    // Stuck against something: think again, and after a few tries leave that goal for a while.
    if (now - lastMoved > 1.5f) {
        if (dragging && Flat(HeroAt(), lastAt) < 0.5f && ++stuck >= 4) {
            shunned.emplace_back(int(goal.kind) * 1000 + goal.index, now + 20);
            goal = {};
            Decide();
        }
        lastAt = HeroAt();
        lastMoved = now;
    }

    switch (goal.kind) {
    case GoalKind::None: Let(); break;
    case GoalKind::Node:
        if (NodeReady(goal.index) && InReach(nodes[size_t(goal.index)]->_meshCollider.Get())) Let();
        else if (!NodeReady(goal.index) && Flat(HeroAt(), goal.at) < 3.5f) Let();  // waiting for it to come back
        else Steer();
        break;
    case GoalKind::Character:
        if (CharacterUp(goal.index) && InReach(characters[size_t(goal.index)]->_capsuleCollider.Get())) Let();
        else if (!CharacterUp(goal.index) && Flat(HeroAt(), goal.at) < 3.5f) Let();
        else Steer();
        break;
    case GoalKind::Boss: {
        const float d = Flat(HeroAt(), goal.at);
        if (d >= bossNear - 0.5f && d <= bossFar + 0.5f && pathAt + 2 >= path.size()) Let();
        else Steer();
        break;
    }
    case GoalKind::Station:
    case GoalKind::Pad:
        if (Flat(HeroAt(), goal.at) < 0.9f) Let();
        else Steer();
        break;
    }
    Step();
}

void WinBot::Visit(Transform* pad) {
    visit = pad;
    nextPlan = 0;
}

void WinBot::EndVisit() {
    visit = nullptr;
    nextPlan = 0;
}

bool WinBot::OnVisitedPad() const { return visit && Flat(HeroAt(), visit->position()) < 1.2f; }

std::string WinBot::Doing() const {
    const char* kinds[] = {"nothing", "node", "character", "boss", "station", "pad"};
    std::string name;
    if (goal.kind == GoalKind::Node && goal.index >= 0) name = nodes[size_t(goal.index)]->gameObject()->name;
    if ((goal.kind == GoalKind::Character || goal.kind == GoalKind::Boss) && goal.index >= 0)
        name = characters[size_t(goal.index)]->gameObject()->name;
    if (goal.kind == GoalKind::Station && buying) name = buying->station;
    if (goal.kind == GoalKind::Pad && visit) name = visit->gameObject()->name;
    return std::string(kinds[int(goal.kind)]) + " " + name;
}
