/*
 * Turns calls on a handle into reads and changes of the manager's record for that tween. A handle
 * holds just a reference to the manager and an id, so an operation looks the record up afresh
 * through Find and does nothing, or returns a zero value, when there is none. Settings are written
 * straight into the record, while killing, completing, restarting and placing in a sequence go to
 * TweenManager. Two gates guard the record: play control is refused on a tween inside a sequence,
 * and timing is refused once a tween has started or has been placed.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace engine {

using tween_detail::Kind;
using tween_detail::Record;

namespace {

// Climbs the parent links to the outermost sequence. The climb ends because AddToSequence refuses
// a sequence that is itself nested, so no chain of parents can close into a ring.
const Record& Root(const Record& r, auto&& at) {
    const Record* p = &r;
    while (p->nested())
        p = &at(p->parent);
    return *p;
}

// Playing a tween inside a sequence is the sequence's business.
bool Controllable(const Record& r, const char* what) {
    if (!r.nested()) return true;
    Log::Warning("tweens: {} ignored on a tween inside a sequence; control the sequence", what);
    return false;
}

// Timing fixed once the tween has started, or once a sequence has placed it on its time line.
bool TimingOpen(const Record& r, const char* what) {
    // A sequence works out its length from the child's span at the moment of placing, so a delay
    // changed later would no longer fit the slot.
    if (!r.started && !r.nested()) return true;
    Log::Warning("tweens: {} ignored on a tween that has started or is inside a sequence", what);
    return false;
}

} // namespace

Record* TweenHandleBase::Find() const {
    TweenManager* m = manager_.get();
    if (!m) return nullptr;
    Record* r = m->Live(id_);
    // Live does not look at links, so a tween whose bound object has just died still has a record
    // until the manager drops it. Handles treat it as dead at once.
    return r && r->LinksAlive() ? r : nullptr;
}

bool TweenHandleBase::IsActive() const {
    return Find() != nullptr;
}

bool TweenHandleBase::IsPlaying() const {
    const Record* r = Find();
    if (!r) return false;
    // The playing flag that counts is the outermost sequence's: pausing that one stops its
    // children, whose own flags stay untouched.
    const Record& root = Root(*r, [this](uint32_t i) -> const Record& { return manager_->At(i); });
    return root.playing && !root.complete && !r->complete;
}

bool TweenHandleBase::IsComplete() const {
    const Record* r = Find();
    return r && r->complete;
}

double TweenHandleBase::Elapsed() const {
    const Record* r = Find();
    return r ? r->position : 0;
}

double TweenHandleBase::Duration() const {
    const Record* r = Find();
    return r ? r->duration : 0;
}

int TweenHandleBase::CompletedLoops() const {
    const Record* r = Find();
    return r ? r->completedLoops : 0;
}

void TweenHandleBase::Kill(bool complete) {
    if (Record* r = Find(); r && Controllable(*r, "Kill")) manager_->KillRecord(*r, complete);
}

void TweenHandleBase::Complete() {
    if (Record* r = Find(); r && Controllable(*r, "Complete")) manager_->CompleteRecord(*r);
}

void TweenHandleBase::Pause() {
    if (Record* r = Find(); r && Controllable(*r, "Pause")) r->playing = false;
}

void TweenHandleBase::Play() {
    if (Record* r = Find(); r && Controllable(*r, "Play")) r->playing = true;
}

void TweenHandleBase::Restart() {
    if (Record* r = Find(); r && Controllable(*r, "Restart")) manager_->RestartRecord(*r);
}

void TweenHandleBase::SetEaseImpl(Ease ease) {
    if (Record* r = Find()) r->ease = ease;
}

void TweenHandleBase::SetDelayImpl(float seconds) {
    Record* r = Find();
    if (!r || !TimingOpen(*r, "SetDelay")) return;
    r->delay = tween_detail::SaneSeconds(seconds, "delay");
}

void TweenHandleBase::SetLoopsImpl(int count, LoopType type) {
    Record* r = Find();
    if (!r) return;
    if (r->nested()) {
        Log::Warning("tweens: SetLoops ignored on a tween inside a sequence");
        return;
    }
    // Any other count below 1 becomes 1, so a finite tween runs at least once.
    r->loops = count == kInfiniteLoops ? kInfiniteLoops : std::max(1, count);
    r->loopType = type;
}

void TweenHandleBase::SetUpdateImpl(TimeMode mode) {
    if (Record* r = Find()) r->timeMode = mode;
}

void TweenHandleBase::SetSpeedBasedImpl(bool speedBased) {
    Record* r = Find();
    if (!r || !TimingOpen(*r, "SetSpeedBased")) return;
    // Only value tweens carry a driver, and a speed needs the driver's Distance to become a
    // duration.
    if (r->kind != Kind::Value) {
        Log::Warning("tweens: only value tweens can be given a speed");
        return;
    }
    r->speedBased = speedBased;
}

// Must come before From in a chain, since MakeFrom reads the flag at once and marks the ends as
// captured. With a value of 10 and an end of 5, SetRelative then From jumps to 15 and runs back to
// 10; From alone jumps to 5.
void TweenHandleBase::SetRelativeImpl(bool relative) {
    Record* r = Find();
    if (!r || !r->driver) return;
    if (r->started) {
        Log::Warning("tweens: SetRelative ignored on a tween that has started");
        return;
    }
    r->driver->relative = relative;
}

void TweenHandleBase::SetAutoKillImpl(bool autoKill) {
    if (Record* r = Find()) r->autoKill = autoKill;
}

void TweenHandleBase::SetLinkImpl(const Life& life) {
    Record* r = Find();
    if (!r) return;
    if (!life) {
        Log::Error("tweens: SetLink needs an object's life token; the link is ignored");
        return;
    }
    // Links add up: a second SetLink binds the tween to one more object and keeps the first.
    r->links.push_back(life);
}

void TweenHandleBase::FromImpl() {
    Record* r = Find();
    if (!r || !r->driver) return;
    if (r->started) {
        Log::Warning("tweens: From ignored on a tween that has started");
        return;
    }
    // MakeFrom calls the getter and setter right here, outside the update pass, so their
    // exceptions are logged instead of reaching the code that builds the tween.
    try {
        r->driver->MakeFrom();
    } catch (const std::exception& e) {
        Log::Error("tweens: turning a tween round failed: {}", e.what());
    }
}

void TweenHandleBase::SetCallback(Hook hook, std::function<void()> fn) {
    Record* r = Find();
    if (!r) return;
    tween_detail::Callback cb;
    // Shared ownership lets a running callback be held by a copy, so it survives being replaced or
    // its record being reset. An empty function leaves cb null, which clears the hook.
    if (fn) cb = std::make_shared<const std::function<void()>>(std::move(fn));
    switch (hook) {
    case Hook::Start:
        r->onStart = std::move(cb);
        break;
    case Hook::Update:
        r->onUpdate = std::move(cb);
        break;
    case Hook::StepComplete:
        r->onStepComplete = std::move(cb);
        break;
    case Hook::Complete:
        r->onComplete = std::move(cb);
        break;
    case Hook::Kill:
        r->onKill = std::move(cb);
        break;
    }
}

SequenceHandle& SequenceHandle::Append(const TweenHandleBase& tween) {
    if (Record* seq = Find()) Place(seq->duration, tween);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandleBase& tween) {
    // lastStart is set by each entry, intervals and callbacks included, so Join after Insert(0.5,
    // a) also starts at 0.5.
    if (Record* seq = Find()) Place(seq->lastStart, tween);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandleBase& tween) {
    Place(tween_detail::SaneSeconds(at, "sequence time"), tween);
    return *this;
}

void SequenceHandle::Place(double at, const TweenHandleBase& tween) {
    Record* seq = Find();
    if (!seq) return;
    Record* child = tween.Find();
    // Records refer to each other by index into one manager's pool, so a tween of another engine
    // would point at an unrelated record here.
    if (!child || !(tween.manager_ == manager_)) {
        Log::Error("tweens: a sequence can only take a live tween of its own engine");
        return;
    }
    manager_->AddToSequence(*seq, at, *child);
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    Record* seq = Find();
    if (!seq) return *this;
    if (seq->started || seq->nested()) {
        Log::Error("tweens: a sequence takes no new entries once it has started or joined another");
        return *this;
    }
    // An interval has no record of its own; it just moves the end. On a 2 second sequence, an
    // interval of 1 leaves lastStart at 2 and duration at 3, so Join then starts at 2 and Append
    // at 3.
    seq->lastStart = seq->duration;
    seq->duration += tween_detail::SaneSeconds(seconds, "interval");
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Record* seq = Find()) manager_->AddCallbackToSequence(*seq, seq->duration, std::move(fn));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
    if (Record* seq = Find())
        manager_->AddCallbackToSequence(*seq, tween_detail::SaneSeconds(at, "sequence time"), std::move(fn));
    return *this;
}

} // namespace engine
