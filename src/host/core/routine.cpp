/*
 * Drives coroutines across frames. An awaitable records in the shared RoutineState which coroutine
 * to resume (leaf) and what it waits for, and the scheduler's resume phases later check that
 * record and continue the leaf. Nested routines share their caller's state, so one RoutineState
 * stands for a whole chain of awaits. Marks of the frame or fixed step in which a wait began keep
 * a routine from resuming twice in one phase. Finishing and stopping only set flags; Collect frees
 * the coroutine frames once no Resume is on the stack.
 */
#include "host/core/routine.h"

#include <algorithm>

#include "host/core/component.h"
#include "host/core/routine_scheduler.h"

namespace host {

// A nested routine passes control straight to its caller by returning the caller's handle. Only
// the outermost one, which has no continuation, marks the state finished; the noop handle then
// gives control back to Resume. The frame stays suspended at this point, so its Routine can still
// query and destroy it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation)
        return promise.continuation;
    if (promise.state)
        promise.state->finished = true;
    return std::noop_coroutine();
}

// The child gets the caller's state before its body first runs, because its own waits look the
// state up through its promise. Returning the child's handle starts it at once, within the same
// resume.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state)
        child.state->leaf = handle_;
    return handle_;
}

namespace {
RoutineState& StateOf(Routine::Handle waiting) {
    return *waiting.promise().state;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState& state = StateOf(waiting);
    state.leaf = waiting;
    state.wait = RoutineWait::Seconds;
    // With now at 2.0 and seconds at 0.5, the wait is due from 2.5 on. The frame mark below makes
    // even a wait of zero last until a later frame.
    state.until = state.scheduler->now + seconds;
    state.afterFrame = state.scheduler->frame;
}

void NextFrame::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState& state = StateOf(waiting);
    state.leaf = waiting;
    state.wait = RoutineWait::Frame;
    state.afterFrame = state.scheduler->frame;
}

void NextFixedStep::await_suspend(Routine::Handle waiting) const noexcept {
    RoutineState& state = StateOf(waiting);
    state.leaf = waiting;
    state.wait = RoutineWait::FixedStep;
    state.afterFixedStep = state.scheduler->fixedStep;
}

void WaitUntil::await_suspend(Routine::Handle waiting) const {
    RoutineState& state = StateOf(waiting);
    state.leaf = waiting;
    state.wait = RoutineWait::Condition;
    state.condition = condition;
    state.afterFrame = state.scheduler->frame;
}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed outermost first; each destroys the nested routine it awaits.
    states_.clear();
}

// Runs the routine up to its first wait before returning. An empty or completed routine yields 0,
// an id no started routine gets because nextId_ begins at 1.
RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (routine.Done())
        return 0;
    auto state = std::make_unique<RoutineState>(std::move(routine));
    state->id = nextId_++;
    state->owner = &owner;
    state->scheduler = this;
    state->root.handle_.promise().state = state.get();
    state->leaf = state->root.handle_;
    RoutineState& ref = *state;
    states_.push_back(std::move(state));
    Resume(ref);
    // Read the id before Collect, which may free the state behind ref.
    RoutineId id = ref.id;
    if (ref.finished && resumeDepth_ == 0)
        Collect();
    return id;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    state.running = true;
    ++resumeDepth_;
    state.leaf.resume();
    --resumeDepth_;
    state.running = false;
}

// Only sets a flag, so a routine can stop itself: it runs on to its next wait and is not resumed
// after that.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& state : states_) {
        if (state->id == id)
            state->stopped = true;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& state : states_) {
        if (state->owner == &owner)
            state->stopped = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& s) { return s->id == id && !s->finished && !s->stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(),
                                             [](const auto& s) { return !s->finished && !s->stopped; }));
}

void RoutineScheduler::ResumeFrameWaiters(double currentTime, long long currentFrame) {
    now = currentTime;
    frame = currentFrame;
    // Index loop: routines started while resuming are appended and, having
    // just waited in this frame, are skipped by their afterFrame mark.
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& state = *states_[i];
        if (state.finished || state.stopped || state.running)
            continue;
        if (state.afterFrame >= frame)
            continue;
        bool due = false;
        switch (state.wait) {
            case RoutineWait::Seconds:
                due = now >= state.until;
                break;
            case RoutineWait::Frame:
                due = true;
                break;
            case RoutineWait::Condition:
                due = state.condition && state.condition();
                break;
            default:
                break;
        }
        if (due)
            Resume(state);
    }
    Collect();
}

void RoutineScheduler::ResumeFixedStepWaiters(long long step) {
    fixedStep = step;
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& state = *states_[i];
        if (state.finished || state.stopped || state.running)
            continue;
        // A routine that waits again while step 7 is being resumed is marked 7, so it continues in
        // step 8.
        if (state.wait == RoutineWait::FixedStep && state.afterFixedStep < fixedStep)
            Resume(state);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (resumeDepth_ > 0)
        return;  // a frame is on the stack; collect at the end of the phase
    // Dead frames are destroyed after the list is settled: their locals'
    // destructors may call back into the scheduler.
    std::vector<std::unique_ptr<RoutineState>> live;
    std::vector<std::unique_ptr<RoutineState>> dead;
    live.reserve(states_.size());
    for (auto& state : states_) {
        bool over = (state->finished || state->stopped) && !state->running;
        (over ? dead : live).push_back(std::move(state));
    }
    states_ = std::move(live);
    dead.clear();
}

}  // namespace host
