/*
 * Keeps started coroutines in a list and resumes each one in the pass that matches its wait: fixed
 * step, frame or end of frame. A routine runs inside these calls and may itself start or stop
 * routines, so the list can grow while it is being walked. For that reason entries are found again
 * by id after a resume, and removal is put off until no routine is running. An entry is live while
 * it has both a handle and an owner; without an owner it is stopped but not yet freed, without a
 * handle it is ready to be erased.
 */
#include "platform/engine/motion/RoutineScheduler.h"

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <exception>

namespace hex::engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws is a programmer error: say where, then fail loudly.
    try {
        // Rethrowing the current exception is how its type is recovered here. Since the function
        // ends in terminate, no exception travels back through resume, and the resuming counter
        // needs no unwinding.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine threw: ") + e.what());
    } catch (...) {
        Log::Error("routine threw a non-standard exception");
    }
    std::terminate();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries)
        if (e.handle)
            e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    // Ids start at 1, so 0 means nothing was started, and stopping 0 matches no entry.
    if (!handle)
        return 0;
    RoutineId id = nextId++;
    // The owner is kept as a plain address that is compared but never dereferenced here. The entry
    // is added before the first resume so that the routine can already be stopped while it runs.
    entries.push_back({id, &owner, handle, inFrame});
    // Resume by id: the vector may grow while the routine runs.
    ++resuming;
    handle.resume();
    --resuming;
    auto it =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    // A routine that ends without ever waiting is finished here. Its id is still returned, and
    // stopping it later does nothing.
    if (it != entries.end() && it->handle && it->handle.done()) {
        it->handle.destroy();
        it->handle = {};
        needsCompact = true;
    }
    if (resuming == 0)
        Compact();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    StopWhere([id](const Entry& e) { return e.id == id; });
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    StopWhere([&owner](const Entry& e) { return e.owner == &owner; });
}

template <class Predicate> void RoutineScheduler::StopWhere(Predicate matches) {
    for (Entry& e : entries) {
        if (!e.handle || !matches(e))
            continue;
        // A routine stopping itself must not free the frame it is running in: it is only
        // orphaned here and freed once nothing is resuming.
        if (resuming > 0) {
            // This applies to every match while anything is resuming, because routines can start
            // one another and several frames may be active at once. The null owner makes the
            // passes and RunningCount skip the entry.
            e.owner = nullptr;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
        needsCompact = true;
    }
    if (resuming == 0)
        Compact();
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const Entry& e) { return e.handle && e.owner; }));
}

void RoutineScheduler::Resume(Entry& entry) {
    // Handle and id are copied first because the entry reference may dangle once the routine has
    // started another. The handle itself stays valid, since a stop during the resume only orphans
    // it.
    Routine::Handle handle = entry.handle;
    RoutineId id = entry.id;
    ++resuming;
    handle.resume();
    --resuming;
    // The vector may have grown: find the entry again.
    auto it =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries.end() && handle.done()) {
        handle.destroy();
        it->handle = {};
        needsCompact = true;
    }
}

void RoutineScheduler::ResumeFixedStep() {
    // The size is read anew each turn, so a routine started during this pass that already waits
    // for a fixed step is resumed in the same pass.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.handle && e.owner && e.handle.promise().wait.kind == RoutineWait::Kind::FixedStep)
            Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame(float deltaTime) {
    std::size_t count = entries.size(); // routines started during this pass wait a frame
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.handle || !e.owner)
            continue;
        if (e.startedThisFrame) {
            // This frame's time passed before the routine began: its waits count from the next.
            e.startedThisFrame = false;
            continue;
        }
        RoutineWait& wait = e.handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            ready = true;
            break;
        case RoutineWait::Kind::Seconds:
            // A wait of 0.5 s with frames of 0.2 s goes 0.3, 0.1, -0.1 and ends in the third
            // frame. The 0.1 s left over is not credited to the next wait.
            wait.seconds -= deltaTime;
            ready = wait.seconds <= 0;
            break;
        case RoutineWait::Kind::Condition:
            // An empty condition counts as met, so such a routine continues instead of waiting
            // forever.
            ready = !wait.condition || wait.condition();
            break;
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::FixedStep:
            break;
        }
        // A condition may have started a routine and moved the entries, so the entry is indexed
        // again rather than reached through e.
        if (ready)
            Resume(entries[i]);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.handle && e.owner && e.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame)
            Resume(e);
    }
    // Routines started after the frame pass had gone by still carry the flag; clearing it here
    // lets their waits count from the next frame instead of one later.
    for (Entry& e : entries)
        e.startedThisFrame = false;
    Compact();
}

void RoutineScheduler::Compact() {
    // With a routine still running, erasing would shift the indexes of the pass that resumed it
    // and could free its frame. The flag stays set, so a later call does the work.
    if (!needsCompact || resuming > 0)
        return;
    for (Entry& e : entries) {
        // Orphans are freed first and lose their handle, so the erase below removes them together
        // with the finished entries.
        if (e.handle && !e.owner) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(entries, [](const Entry& e) { return !e.handle; });
    needsCompact = false;
}

} // namespace hex::engine
