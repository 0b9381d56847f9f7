#pragma once
// A component that writes each lifecycle call it receives into a shared journal, for tests
// that check the order of the engine's calls.

#include "platform/scene/All.h"

#include <string>
#include <vector>

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Recorder : public ComponentOf<Recorder> {
public:
    Journal* journal = nullptr;
    std::string label = "r";
    bool recordFrames = true;  // Update, FixedUpdate and LateUpdate too
    Ref<GameObject> buddy;     // a reference for copy tests
    Ref<Recorder> partner;

    FIELDS(Recorder, label, recordFrames, buddy, partner)

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal) journal->Add(label, what);
    }
};
