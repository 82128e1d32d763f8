#pragma once
// Keeps every started routine and resumes each when what it waits for is due.
#include "engine/core/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component& owner);
    void StopAll();

    // Frame stage: routines waiting on time, a frame or a condition.
    void ResumeWaiting();
    // Frame stage: routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Drops finished routines; run where no resume pass is in progress.
    void Compact();

    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return byId_.size(); }

private:
    void Resume(RoutineChain& chain);
    void Finish(RoutineChain& chain);
    static bool Due(const RoutineChain& chain);

    std::vector<std::unique_ptr<RoutineChain>> chains_;
    std::unordered_map<uint32_t, RoutineChain*> byId_;
    uint32_t nextId_ = 1;
    bool anyFinished_ = false;  // Compact has work to do
};

}  // namespace eng
