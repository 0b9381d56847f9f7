#pragma once
// Plays the shipped level from a fresh boot to the win through the joystick alone, as a focused
// player would: it buys the upgrades in a fixed order (melee 2, gun 2, melee 3, 4, 5, gun 3, the
// final station), gathers what the next purchase lacks from the node or character that pays most
// for the time it takes, fights police that come near, shoots the boss once the gun reaches
// level 3, and stands on a station when it holds the whole price. It never takes a gift, an
// event, a mission reward or a blind box.
//
// It reads the scene (positions, colliders, Save) to decide where to steer and changes nothing:
// every input goes through the GameDriver, and every input is also written down as an
// automation script (docs/automation.md), so that the run can be replayed without the bot.
// Steering changes at most every few frames and in whole pixels, which keeps the script short.

#include "app/driver/GameDriver.h"

#include <array>
#include <string>
#include <vector>

class Collider;
class Good;
class Ordinary;

class WinBot {
public:
    explicit WinBot(GameDriver& driver) : driver(driver) {}

    // From a fresh boot: the story button, the fly-over, today's sign-in claimed when it opens.
    void Begin();
    // The input of the next frame, then the frame.
    void Frame();

    // Writes down the frames run since the last input; the script then ends where the run is.
    void End();
    // Lets the joystick go (and writes it down), so that a button can be pressed.
    void LetGo() { Let(); }
    // A detour from the plan: walk onto a pad (a blind box) and stand there until EndVisit.
    void Visit(Transform* pad);
    void EndVisit();
    bool Visiting() const { return visit.Get() != nullptr; }
    bool OnVisitedPad() const;

    bool Won() const;
    int Purchases() const { return purchases; }
    int NodesBroken() const { return nodesBroken; }
    const std::string& Script() const { return script; }  // every input so far, as script lines
    std::string Doing() const;                            // the current goal, for messages

    static constexpr int steerEvery = 6;                  // frames between changes of the drag

    // One purchase of the plan.
    struct Cost {
        const char* station;                              // the station's object name
        int level;                                        // arms or gun level bought; 0: the win
        bool gun;
        std::array<int, 5> amounts;                       // by ResourceType
    };
    static std::string Name(const Cost& cost);            // "melee 2", "gun 3", "the final station"

private:
    enum class GoalKind { None, Node, Character, Boss, Station, Pad };
    struct Goal {
        GoalKind kind = GoalKind::None;
        int index = -1;                                   // into nodes or characters
        Vector3 at{0};
        float started = 0;
    };
    struct Grid {
        Vector2 origin{0};
        int width = 0, height = 0;
        std::vector<float> cost;                          // per cell: < 0 blocked, else the extra cost
        int Cell(Vector2 p) const;
        Vector2 Centre(int cell) const;
    };

    // Scene reading.
    void FindThings();
    void Observe();
    const Cost* NextPurchase() const;
    bool Bought(const Cost& cost) const;
    std::array<int, 5> Held() const;
    int Level(bool gun) const;
    bool NodeReady(int i) const;
    bool CharacterUp(int i) const;
    bool InReach(const Collider* collider) const;
    Vector3 HeroAt() const;

    // Planning.
    void BuildGrid();
    void Distances(int from, const Transform* payAt);
    float ReachCost(Vector2 at, float far, int& best, float near = 0) const;
    void Decide();
    void PathTo(int cell);
    bool Clear(Vector2 from, Vector2 to) const;
    void Steer();

    // Input, written down as it is given.
    void Drag(Vector2 pixels);
    void Let();
    void Flush();
    void Step();

    GameDriver& driver;
    std::string script;
    int frame = 0;
    int held = 0;                                         // frames run with the input unchanged
    bool dragging = false;
    Vector2 drag{0};

    std::vector<Ref<Good>> nodes;
    std::vector<float> nodeBack;                          // game time a broken node stands again
    std::vector<bool> nodeWasReady;
    std::vector<Ref<Ordinary>> characters;
    std::vector<float> characterBack;
    std::vector<bool> characterWasUp;
    std::vector<Ref<Transform>> stations;                 // by plan entry, when found
    int boss = -1;

    Grid grid;
    int gridKey = -1;                                     // what the grid was built for
    std::vector<std::pair<int, Ref<Transform>>> pads;    // cells of stations and pads, with their object
    std::vector<float> walkCost;                          // the grid with what stands in the way now
    std::vector<float> dist;
    std::vector<int> parent;
    std::vector<Vector2> path;
    size_t pathAt = 0;

    Goal goal;
    Ref<Transform> visit;                                 // the pad of a detour
    const Cost* buying = nullptr;
    float arrived = -1;                                   // game time the hero reached the station
    std::array<int, 5> heldOnArrival{};
    std::array<std::array<int, 5>, 7> paid{};             // by plan entry: paid in without a purchase yet
    float nextPlan = 0;
    Vector3 lastAt{0};
    float lastMoved = 0;
    int stuck = 0;
    int purchases = 0;
    int nodesBroken = 0;
    std::vector<std::pair<int, float>> shunned;           // (goal key, until): goals that could not be reached
};
