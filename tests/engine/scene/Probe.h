/*
 * Turns each overridden lifecycle hook into one string appended through Note, so probes that share
 * a vector leave a single list in the order their hooks ran.
 */
#pragma once

#include "platform/engine/scene/Component.h"

#include <string>
#include <vector>

namespace hex::testing {

// Records the hooks it receives as "name:Hook" into a shared journal.
class Probe : public engine::Cloneable<Probe> {
public:
    Probe(std::vector<std::string>* journalOut, std::string probeName)
        : journal(journalOut), name(std::move(probeName)) {}

    // Not owned: it has to point to a vector that exists for as long as hooks can arrive.
    std::vector<std::string>* journal;
    std::string name;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEndOfFrame() override { Note("OnEndOfFrame"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { journal->push_back(name + ":" + hook); }
};

} // namespace hex::testing
