/*
 * Owns the pooled tween records and controls their life: creation, the update pass, kill,
 * completion, restart and placing in sequences. An id pairs a record's index with a generation, so
 * a handle to a reused record finds nothing. Killing only marks a record and queues it; the slot
 * is reset and reused when the outermost Busy scope ends, so references held further up the stack
 * stay valid while callbacks run. Callbacks may kill, restart or create tweens, so code that runs
 * them checks the record's epoch or looks the id up again afterwards.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

using tween_detail::Callback;
using tween_detail::Child;
using tween_detail::Kind;

// Negative, infinite and NaN times all become 0, so durations and positions on a time line stay
// finite and never run backwards.
double tween_detail::SaneSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warning("tweens: {} {} is not a time in seconds; 0 is used", what, seconds);
    return 0;
}

TweenManager::TweenManager(Engine& engine) {
    // The hook stays with the engine and may outlive this manager. It holds the token weakly and
    // also tests the flag, because another holder can keep the token itself in existence after the
    // manager has gone.
    std::weak_ptr<LifeToken> alive = life_;
    engine.AddPhaseHook(FramePhase::Tween, [this, alive](Engine& e) {
        if (auto token = alive.lock(); token && token->alive)
            Update(e.time().deltaTime, e.time().unscaledDeltaTime);
    });
}

// The records go without running any callback: by now the objects they would touch are gone.
TweenManager::~TweenManager() {
    life_->alive = false;
}

// Pools only grow: asking for 4 tweens when 10 exist leaves 10. Clearing grewPastCapacity_ lets
// the note about outgrowing the new numbers be logged once more.
void TweenManager::SetCapacity(size_t tweens, size_t sequences) {
    reserved_ = {tweens, sequences};
    grewPastCapacity_ = false;
    records_.reserve(tweens + sequences);
    active_.reserve(tweens + sequences);
    pendingRelease_.reserve(tweens + sequences);
    while (capacity_.tweens < tweens)
        Grow(false);
    while (capacity_.sequences < sequences)
        Grow(true);
}

TweenCapacity TweenManager::Capacity() const {
    return capacity_;
}

void TweenManager::Grow(bool sequencePool) {
    // Each record is allocated on its own, so a Record& stays valid when records_ grows, for
    // instance when a callback makes a tween in the middle of a step.
    auto r = std::make_unique<Record>();
    r->index = static_cast<uint32_t>(records_.size());
    r->sequencePool = sequencePool;
    if (sequencePool) {
        r->children.reserve(8);
        freeSequences_.push_back(r->index);
        ++capacity_.sequences;
    } else {
        freeTweens_.push_back(r->index);
        ++capacity_.tweens;
    }
    records_.push_back(std::move(r));
}

TweenManager::Record& TweenManager::Allocate(Kind kind) {
    const bool sequencePool = kind == Kind::Sequence;
    auto& free = sequencePool ? freeSequences_ : freeTweens_;
    if (free.empty()) {
        // Logged once per SetCapacity, and not at all if no capacity was asked for.
        if (!grewPastCapacity_ && (reserved_.tweens > 0 || reserved_.sequences > 0)) {
            grewPastCapacity_ = true;
            Log::Info("tweens: more than the {} tweens and {} sequences set up are running; the pools grow",
                      reserved_.tweens, reserved_.sequences);
        }
        Grow(sequencePool);
    }
    Record& r = *records_[free.back()];
    free.pop_back();
    r.inUse = true;
    r.kind = kind;
    r.ease = kind == Kind::Value ? Ease::OutQuad : Ease::Linear;
    active_.push_back(IdOf(r));
    return r;
}

TweenManager::Record* TweenManager::Live(TweenId id) {
    if (id.index >= records_.size()) return nullptr;
    Record& r = *records_[id.index];
    // A killed record counts as gone even before its slot is freed. Dead links are not tested
    // here; callers that care ask LinksAlive.
    return r.inUse && r.generation == id.generation && !r.killed ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Live(TweenId id) const {
    return const_cast<TweenManager*>(this)->Live(id);
}

void TweenManager::Release(Record& r) {
    if (!r.inUse) return;
    // Children are freed through their sequence, as the kill functions queue only records that are
    // not nested.
    for (const Child& c : r.children)
        Release(At(c.index));
    const uint32_t index = r.index;
    // The raised generation makes old ids fail: after a release, an id with index 3 and generation
    // 5 meets generation 6 in Live and yields null.
    const uint32_t generation = r.generation + 1;
    const bool sequencePool = r.sequencePool;
    auto links = std::move(r.links);
    auto children = std::move(r.children);
    links.clear();
    children.clear();
    r = Record{};
    r.index = index;
    r.generation = generation;
    r.sequencePool = sequencePool;
    r.links = std::move(links); // keeps the vectors' room for the next tween
    r.children = std::move(children);
    (sequencePool ? freeSequences_ : freeTweens_).push_back(index);
}

void TweenManager::FlushReleases() {
    while (!pendingRelease_.empty()) {
        uint32_t index = pendingRelease_.back();
        // Taken off the list before the release, and the list is tested again each round, so
        // entries queued meanwhile are freed too.
        pendingRelease_.pop_back();
        Release(At(index));
    }
}

TweenHandle TweenManager::MakeValue(std::unique_ptr<TweenDriver> driver, float duration) {
    Record& r = Allocate(Kind::Value);
    r.duration = tween_detail::SaneSeconds(duration, "duration");
    r.driver = std::move(driver);
    return Handle(r);
}

SequenceHandle TweenManager::Sequence() {
    Record& r = Allocate(Kind::Sequence);
    return SequenceHandle(Ref<TweenManager>(life_, this), IdOf(r));
}

// An empty tween as long as the delay, with fn as its completion callback. Setting OnComplete on
// the returned handle therefore replaces fn.
TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> fn) {
    Record& r = Allocate(Kind::Interval);
    r.duration = tween_detail::SaneSeconds(delay, "delay");
    if (fn) r.onComplete = std::make_shared<const std::function<void()>>(std::move(fn));
    return Handle(r);
}

int TweenManager::Kill(const Life& target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    int killed = 0;
    // OnKill and OnComplete callbacks may add to active_ or kill other tweens, so the loop walks a
    // copy and looks up each id again. Tweens made by those callbacks are not in the copy and
    // survive.
    const std::vector<TweenId> snapshot = active_;
    for (TweenId id : snapshot) {
        Record* r = Live(id);
        if (!r || r->nested()) continue;
        if (std::find(r->links.begin(), r->links.end(), target) == r->links.end()) continue;
        KillRecord(*r, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    const std::vector<TweenId> snapshot = active_;
    for (TweenId id : snapshot)
        if (Record* r = Live(id); r && !r->nested()) KillRecord(*r, complete);
}

// Paused tweens count; one resting at its end with auto-kill off does not.
bool TweenManager::IsTweening(const Life& target) const {
    for (TweenId id : active_) {
        const Record* r = Live(id);
        if (r && !r->nested() && !r->complete && r->LinksAlive() &&
            std::find(r->links.begin(), r->links.end(), target) != r->links.end())
            return true;
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    // active_ can still list killed tweens and ones since moved into a sequence until the next
    // update prunes it, hence the filter.
    for (TweenId id : active_)
        if (const Record* r = Live(id); r && !r->nested() && r->LinksAlive()) ++n;
    return n;
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    Busy busy(*this);
    // Tweens made by callbacks during this pass start with the next one.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Record* r = Live(active_[i]);
        if (!r || r->nested()) continue;
        Step(*r, r->timeMode == TimeMode::Unscaled ? unscaledDelta : scaledDelta);
    }
    // Pruning waits until the loop is over so that its indexes keep their meaning. A tween placed
    // in a sequence leaves the list here and is played by its sequence from then on.
    std::erase_if(active_, [this](TweenId id) {
        const Record* r = Live(id);
        return !r || r->nested();
    });
}

void TweenManager::KillRecord(Record& r, bool complete) {
    if (!r.inUse || r.killed) return;
    if (!r.LinksAlive()) return KillSilently(r);
    Busy busy(*this);
    // With auto-kill on, CompleteRecord has already killed the tween and run OnKill, so going on
    // would be a second kill. With it off, the kill continues below.
    if (complete && !r.complete) {
        CompleteRecord(r);
        if (r.killed) return; // auto-kill ended it already
    }
    // Children first, as objects die: the sequence's own OnKill comes last.
    auto killTree = [this](auto& self, Record& rec) -> void {
        // Marked before any callback runs, so a handle used inside OnKill sees a dead tween and
        // killing it again does nothing. The new epoch stops a CompleteRecord still in progress on
        // this record.
        rec.killed = true;
        ++rec.epoch;
        for (const Child& c : rec.children) {
            Record& child = At(c.index);
            if (child.killed) continue;
            if (child.LinksAlive()) {
                self(self, child);
            } else {
                KillSilently(child);
            }
        }
        // Links are tested again because a child's OnKill may just have destroyed the object this
        // one is bound to. The copied callback keeps the function alive while it runs.
        if (rec.onKill && rec.LinksAlive()) {
            Callback cb = rec.onKill;
            Guarded("tween OnKill", [&] { (*cb)(); });
        }
    };
    killTree(killTree, r);
    if (!r.nested()) pendingRelease_.push_back(r.index);
}

// Queues without flushing, so the caller's reference stays good; the slot is freed when the next
// outermost Busy scope ends.
void TweenManager::KillSilently(Record& r) {
    if (!r.inUse || r.killed) return;
    r.killed = true;
    ++r.epoch;
    for (const Child& c : r.children)
        KillSilently(At(c.index));
    if (!r.nested()) pendingRelease_.push_back(r.index);
}

void TweenManager::CompleteRecord(Record& r) {
    if (!r.inUse || r.killed || r.complete) return;
    if (!r.LinksAlive()) return KillSilently(r);
    Busy busy(*this);
    // Each step below may run user code, and a kill, restart or second completion raises the
    // epoch. If OnUpdate restarts the tween, epoch 4 becomes 5, Settled is true, and this call
    // stops without running OnComplete or overwriting the restart.
    const uint32_t epoch = ++r.epoch;
    if (!r.started) {
        // The delay counts as waited out, and the tween is started first so that it has its start
        // value before jumping to the end.
        r.delayElapsed = r.delay;
        if (!Start(r) || Settled(r, epoch)) return;
    }
    // An endless tween finishes the loop it is in.
    const int last = r.loops == kInfiniteLoops ? r.completedLoops + 1 : r.LoopCount();
    if (!ApplyAt(r, 1, last - 1) || Settled(r, epoch)) return;
    r.position = r.duration * last;
    r.completedLoops = last;
    r.complete = true;
    if (!Run(r, r.onUpdate) || Settled(r, epoch)) return;
    if (!Run(r, r.onComplete) || Settled(r, epoch)) return;
    if (r.autoKill) KillRecord(r, false);
}

void TweenManager::RestartRecord(Record& r) {
    if (!r.inUse || r.killed) return;
    if (!r.LinksAlive()) return KillSilently(r);
    Busy busy(*this);
    // Makes a completion in progress on this tween stop at its next Settled check.
    ++r.epoch;
    // A tween that never started has moved nothing, so only its counters are reset. For a started
    // one the start value is not read again, as Capture works once.
    if (r.started) {
        if (r.kind == Kind::Sequence) {
            BeginPass(r, true);
        } else {
            ApplyAt(r, 0, 0);
        }
        if (r.killed) return;
    }
    r.delayElapsed = 0;
    r.position = 0;
    r.completedLoops = 0;
    r.complete = false;
    r.playing = true;
}

bool TweenManager::AddToSequence(Record& seq, double at, Record& child) {
    // Refusing nested sequences on this side and nested children below keeps the parents a tree.
    // All refusals come before the first change to either record.
    if (seq.started || seq.nested()) {
        Log::Error("tweens: a sequence takes no new entries once it has started or joined another");
        return false;
    }
    if (&seq == &child || child.nested() || child.started) {
        Log::Error("tweens: a sequence takes only tweens that have not started and are in no other sequence");
        return false;
    }
    // A slot needs a finite length, so endless loops are cut to one. A speed is dropped likewise,
    // since its duration would depend on a distance known only at the start.
    if (child.loops == kInfiniteLoops) {
        Log::Error("tweens: an endless tween inside a sequence runs once");
        child.loops = 1;
    }
    if (child.speedBased) {
        Log::Error("tweens: a tween inside a sequence needs a duration; its speed is taken as seconds");
        child.speedBased = false;
    }
    child.parent = seq.index;
    // Keeps children sorted by start, with equal starts in the order they were added: placing at 1
    // among starts 0, 1, 2 goes between 1 and 2.
    auto pos = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                                [](double t, const Child& c) { return t < c.start; });
    seq.children.insert(pos, Child{child.index, at});
    seq.lastStart = at;
    // An entry that ends inside the time line does not lengthen it. In a 2 second sequence, a span
    // of 1 placed at 0.5 leaves 2, while at 1.5 it gives 2.5.
    seq.duration = std::max(seq.duration, at + child.Span());
    return true;
}

bool TweenManager::AddCallbackToSequence(Record& seq, double at, std::function<void()> fn) {
    Record& call = Allocate(Kind::Interval);
    if (fn) call.onComplete = std::make_shared<const std::function<void()>>(std::move(fn));
    if (AddToSequence(seq, at, call)) return true;
    // The record was taken from the pool before the sequence could refuse it, so it is handed back
    // here without running fn.
    KillSilently(call);
    return false;
}

} // namespace engine
