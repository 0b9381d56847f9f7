#pragma once
// The work of building a scene, as steps run in the order given. A scene loaded at once runs all
// of them at the end of the frame. A background load runs a slice of them at the end of each
// frame: steps until their weights fill the slice (a heavier step runs alone), so one frame never
// does much more than a slice's worth. Its progress is the weight done over the weight of all.
//
// While a step runs, the scene it builds stands in as the active scene: what the step makes goes
// there, and whatever looks among the active scene's roots finds that scene's objects. The objects
// stay dormant until the switch-over (no Awake, no first frame, no physics, no sound).

#include <cstddef>
#include <functional>
#include <vector>

class World;

class SceneBuild {
public:
    using Step = std::function<void(World&)>;

    // weight: the step's share of the work, at least 1. A step may add further steps.
    void Then(Step step, int weight = 1);

    int slice = 4;                       // weight a background load runs per frame

    int TotalWeight() const { return total; }
    int DoneWeight() const { return done; }
    bool Finished() const { return next == steps.size(); }

private:
    friend class World;
    struct Entry {
        Step run;
        int weight;
    };
    // Runs the next steps up to weightBudget (at least one step); everything when budget < 0.
    void Run(World& world, int weightBudget);

    std::vector<Entry> steps;
    size_t next = 0;
    int done = 0;
    int total = 0;
};
