/*
 * Runs each started routine as a chain: the routine itself, the innermost suspended coroutine to
 * resume, and what it waits for. Start registers the chain and resumes it at once; later the two
 * resume passes pick out chains that are due and hand them to Resume. Every ending goes through
 * Finish, which drops the id and destroys the coroutine frames but leaves the chain object in
 * place. Compact frees those objects afterwards, so a pass can go on indexing the list while
 * routines start and stop.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto chain = std::make_unique<RoutineChain>();
    chain->id = nextId_++;
    // Id 0 marks an empty handle, so the counter skips it when it wraps from 4294967295 to 0.
    if (nextId_ == 0) nextId_ = 1;
    chain->top = std::move(routine);
    chain->top.handle().promise().chain = chain.get();
    chain->leaf = chain->top.handle();
    chain->ownerIndex = owner.id().index;
    chain->ownerGeneration = owner.id().generation;
    RoutineChain& ref = *chain;
    owner.routines_.push_back(ref.id);
    byId_[ref.id] = &ref;
    chains_.push_back(std::move(chain));
    const RoutineHandle handle{ref.id};
    // The chain is fully registered by now, because the routine may start or stop others, or end,
    // during this first run. The returned handle may therefore already be finished.
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(RoutineChain& chain) {
    // The old wait is cleared first, so that whatever the routine awaits next starts from a blank
    // state.
    chain.wait = WaitKind::None;
    chain.predicate = nullptr;
    chain.running = true;
    chain.leaf.resume();
    chain.running = false;
    // A stop requested while the coroutine was executing is carried out here, once control has
    // left its frame.
    if (chain.finished || chain.stopRequested) Finish(chain);
}

void RoutineScheduler::Finish(RoutineChain& chain) {
    // Destroying a coroutine that is still executing is undefined behaviour, so a routine that
    // stops itself is only marked.
    if (chain.running) {
        chain.stopRequested = true;  // ended after it next suspends
        return;
    }
    // Only the first call gets past this. Destructors in the dying frames may call Stop again, and
    // they then find no id.
    if (!byId_.erase(chain.id)) return;
    // A routine stopped from outside has finished still false at this point, so only one that ran
    // to its end reports an error.
    if (chain.finished && chain.top.handle().promise().error) {
        try {
            std::rethrow_exception(chain.top.handle().promise().error);
        } catch (const std::exception& e) {
            Log::Error("A routine failed: {}", e.what());
        } catch (...) {
            Log::Error("A routine failed with an unknown error");
        }
    }
    // The owner may be gone already; the lookup by index and generation then gives null and there
    // is no list to tidy.
    if (auto* owner = static_cast<Component*>(Object::Find({chain.ownerIndex, chain.ownerGeneration}))) {
        auto& ids = owner->routines_;
        ids.erase(std::remove(ids.begin(), ids.end(), chain.id), ids.end());
    }
    chain.finished = true;
    anyFinished_ = true;
    chain.top = Routine();  // destroys the frames of the whole chain
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopAllOf(Component& owner) {
    // Works on a copy, since Finish removes ids from the owner's own list.
    const std::vector<uint32_t> ids = owner.routines_;
    for (uint32_t id : ids) Stop({id});
}

void RoutineScheduler::StopAll() {
    for (auto& chain : chains_) {
        if (!chain->finished) Finish(*chain);
    }
}

bool RoutineScheduler::Due(const RoutineChain& chain) {
    // A routine never resumes here in the frame it suspended in: one that awaits Seconds(0) in
    // frame 10 continues in frame 11 at the earliest. The test comes before any predicate is
    // called.
    if (chain.finished || chain.running || Time::frameCount() <= chain.frame) return false;
    switch (chain.wait) {
        case WaitKind::Seconds: return Time::time() >= chain.until;
        case WaitKind::RealSeconds: return Time::unscaledTime() >= chain.until;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until: return chain.predicate();
        case WaitKind::While: return !chain.predicate();
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeWaiting() {
    // Routines started during this pass are beyond `n` and wait for the next one.
    for (size_t i = 0, n = chains_.size(); i < n; ++i) {
        // Indexing is needed because a resumed routine may start another and make the vector
        // reallocate. The reference stays valid, as the chain itself lives on the heap.
        RoutineChain& chain = *chains_[i];
        try {
            if (Due(chain)) Resume(chain);
        } catch (const std::exception& e) {
            Log::Error("A routine's wait condition failed: {}", e.what());
            Finish(chain);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (size_t i = 0, n = chains_.size(); i < n; ++i) {
        RoutineChain& chain = *chains_[i];
        // There is no frame check, so a wait begun earlier in this frame ends in it. A routine
        // that awaits EndOfFrame again here is already behind the index and waits for the next
        // pass.
        if (!chain.finished && !chain.running && chain.wait == WaitKind::EndOfFrame) Resume(chain);
    }
}

void RoutineScheduler::Compact() {
    if (!anyFinished_) return;
    anyFinished_ = false;
    std::erase_if(chains_, [](const std::unique_ptr<RoutineChain>& c) { return c->finished; });
}

// True for suspended routines as well as executing ones, until Finish removes the id.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }

}  // namespace eng
