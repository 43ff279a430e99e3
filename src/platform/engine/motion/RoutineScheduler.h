#pragma once

#include "platform/engine/motion/Routine.h"

#include <vector>

namespace hex::engine {

class Component;

// Owns every running routine and resumes each at the phase of the frame its wait names.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    int RunningCount() const;
    // Routines started inside a frame wait for the next one; those started between frames do not.
    void SetInFrame(bool value) { inFrame = value; }

    void ResumeFixedStep();
    // Time waits, next-frame waits and conditions; deltaTime is this frame's game time.
    void ResumeFrame(float deltaTime);
    void ResumeEndOfFrame();

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool startedThisFrame;
    };

    void Resume(Entry& entry);
    template <class Predicate> void StopWhere(Predicate matches);
    void Compact();

    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int resuming = 0;
    bool needsCompact = false;
    bool inFrame = false;
};

} // namespace hex::engine
