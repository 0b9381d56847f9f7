/*
 * Queues weighted steps and runs them in order, a budget's worth per call.
 */
#include "platform/scene/SceneBuild.h"

#include <algorithm>
#include <utility>

void SceneBuild::Then(Step step, int weight) {
    weight = std::max(weight, 1);
    steps.push_back({std::move(step), weight});
    total += weight;
}

void SceneBuild::Run(World& world, int weightBudget) {
    int spent = 0;
    // By index: a step may add steps, which moves the list.
    while (next < steps.size()) {
        const int weight = steps[next].weight;
        // With budget 4, weights 2, 1 and 3 stop before the 3, as 6 exceeds 4; a first step of 9
        // still runs.
        if (weightBudget >= 0 && spent > 0 && spent + weight > weightBudget) break;
        Step step = std::move(steps[next].run);
        ++next;
        step(world);
        done += weight;
        spent += weight;
    }
}
