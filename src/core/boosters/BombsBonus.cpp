/*
 * Turns the moves left into bombs on plain chips and then explodes them one by one. Configure
 * keeps the prototype names and Initialize resolves them. Each run of Logic picks slots, has Place
 * burn a move per bomb and fly or put it there, and then has SetOff explode bombs until the board
 * holds none. The fields placedNothing_, idleRuns_ and stalled_ carry the outcome of a run to
 * IsComplete, so that the bonus also ends when no bomb can be placed or cleared.
 */
#include "core/boosters/BombsBonus.h"

#include "core/base/Unsort.h"
#include "core/boosters/BoosterTargets.h"
#include "core/content/Content.h"
#include "core/content/IBomb.h"
#include "core/content/IDefaultSlotContent.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/CollectionEffect.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Tessal::GameCore {

namespace {

// A blocked slot, an empty one or one whose chip is not default content does not count, so special
// chips are not overwritten.
bool HoldsPlainChip(const Slot& slot) {
    return !slot.block && slot.chip() && dynamic_cast<const IDefaultSlotContent*>(slot.chip().get());
}

// The bomb takes the plain chip's place and colour.
void PutBomb(const engine::Ref<Slot>& slot, const engine::Ref<ISlotContent>& bomb) {
    FieldAssistant* field = FieldAssistant::main();
    // The slot is tested again at landing, because its chip may have changed or gone during the
    // flight; in that case no bomb is added.
    if (field && slot && bomb && HoldsPlainChip(*slot)) field->Add(bomb, slot.get(), ItemColor::Unknown);
}

} // namespace

void BombsBonus::Configure(const PrototypeData& data) {
    CompleteBonus::Configure(data);
    bombsCount = data.values.Int("bombsCount", bombsCount);
    bombNames_ = BoosterTargets::NameList(data.values.String("bombTypes"));
    nodeEffectName_ = data.values.String("nodeEffect");
}

void BombsBonus::Initialize() {
    CompleteBonus::Initialize();
    // Types that are already set win over the configured names. A name that yields no IBomb is
    // logged and skipped, so the list holds only bombs among those added here.
    if (bombTypes.empty())
        for (const std::string& n : bombNames_) {
            if (engine::Ref<ISlotContent> bomb = Content::GetPrefab<ISlotContent>(n);
                bomb && dynamic_cast<IBomb*>(bomb.get()))
                bombTypes.push_back(bomb);
            else
                engine::Log::Error("{}: \"{}\" is no bomb prototype; left out", name(), n);
        }
    if (!nodeEffect) nodeEffect = BoosterTargets::PrototypeNamed(name(), nodeEffectName_);
}

bool BombsBonus::IsComplete() {
    // Place draws from this list by index, so with no type there is nothing it could put down.
    if (bombTypes.empty()) return true;
    if (stalled_ || idleRuns_ >= kMostIdleRuns) return true;
    // Running out of moves is not enough: bombs still on the board keep the bonus going until they
    // are gone.
    return (placedNothing_ || moves.Left() < 1) && BombsOnBoard().empty();
}

std::vector<engine::Ref<Slot>> BombsBonus::PickTargets(int count, engine::Random& random) {
    // With five candidates and a count of three, the first index dropped comes from 0..3 and the
    // second from 0..2.
    std::vector<engine::Ref<Slot>> targets = BoosterTargets::ActiveSlots(HoldsPlainChip);
    // The last entry is never the one dropped.
    while (static_cast<int>(targets.size()) > std::max(count, 0))
        targets.erase(targets.begin() + random.Range(0, static_cast<int>(targets.size()) - 1));
    return Unsort(targets, random);
}

std::vector<engine::Ref<ISlotContent>> BombsBonus::BombsOnBoard() {
    std::vector<engine::Ref<ISlotContent>> bombs;
    for (const auto& [at, slot] : Slot::allActive) {
        if (!slot || !slot->isActiveSlot) continue;
        // Bombs that are already being destroyed are listed too, so the board does not count as
        // empty until they have left it.
        for (const engine::Ref<ISlotContent>& content : slot->Contents())
            if (content && dynamic_cast<IBomb*>(content.get())) bombs.push_back(content);
    }
    return bombs;
}

engine::Routine BombsBonus::Logic() {
    engine::Ref<BombsBonus> self = Self<BombsBonus>();
    // At most bombsCount bombs per run; with 12 moves and a bombsCount of 5, runs that find enough
    // chips place 5, 5 and 2.
    const int n = std::min(moves.Left(), bombsCount);
    std::vector<engine::Ref<Slot>> targets = PickTargets(n, engine().random());
    // No plain chip to take a bomb: the moves left cannot become bombs, in this run or the next.
    placedNothing_ = targets.empty();
    // A run that does place bombs does not set this back, so the limit applies to idle runs in
    // total, not in a row.
    if (placedNothing_) ++idleRuns_;
    co_await Place(std::move(targets));
    if (!self) co_return;
    BoosterTargets::RaiseMatchDate();
    co_await engine::WaitForSeconds(kSettlePause);
    if (!self) co_return;
    co_await SetOff();
}

engine::Routine BombsBonus::Place(std::vector<engine::Ref<Slot>> targets) {
    engine::Ref<BombsBonus> self = Self<BombsBonus>();
    // Bombs still in the air. It is shared because a landing callback may run after this routine
    // has ended.
    auto pending = std::make_shared<int>(0);
    // Read once: the counter may go while the bombs are placed, and only where it stood is needed.
    const engine::GameObject* counter = world().Find(kCounterName);
    const bool fromCounter = counter != nullptr;
    const engine::Vec3 from = counter ? counter->transform().position() : engine::Vec3{};
    for (const engine::Ref<Slot>& target : targets) {
        if (!self) co_return;
        // The move is paid before the bomb is on its way, unlike a cost taken at landing, and
        // placing stops when none can be burnt.
        if (!moves.Burn()) break;
        const engine::Ref<ISlotContent>& bomb =
            bombTypes[static_cast<size_t>(engine().random().Range(0, static_cast<int>(bombTypes.size())))];
        engine::Ref<CollectionEffect> flight;
        // A flight needs an effect, a starting point and a living target; otherwise the bomb is
        // put down directly.
        if (nodeEffect && fromCounter && target) {
            try {
                // A failed effect costs only the animation: flight stays empty and the bomb is
                // placed without it.
                flight = Content::Emit<CollectionEffect>(nodeEffect);
            } catch (const std::exception& e) {
                engine::Log::Error("{}: no flight for a bomb: {}", name(), e.what());
            }
        }
        if (flight) {
            flight->transform().SetPosition(from);
            flight->SetItem(*bomb, 80);
            // Raised before Fly, so that a landing reported during the call would still bring the
            // count back to zero.
            ++*pending;
            // A flight removed on the way lands all the same (the effect reports it).
            flight->Fly(target->transform().position(), [pending, target, bomb] {
                PutBomb(target, bomb);
                --*pending;
            });
        } else {
            PutBomb(target, bomb);
        }
        co_await engine::WaitForSeconds(kPlacePause);
    }
    // The wait is bounded, so a flight that does not report its landing cannot hold up the bonus
    // for good.
    double waited = 0;
    while (*pending > 0 && waited < kMostFlightSeconds) {
        co_await engine::NextFrame{};
        if (!self) co_return;
        waited += engine().time().deltaTime;
    }
    if (*pending > 0)
        engine::Log::Warning("{}: {} bombs had not landed; they are placed at once", name(), *pending);
}

engine::Routine BombsBonus::SetOff() {
    engine::Ref<BombsBonus> self = Self<BombsBonus>();
    for (int step = 0;; ++step) {
        // Read anew at each step, since an explosion may remove other bombs or the board may have
        // changed during the pause.
        const std::vector<engine::Ref<ISlotContent>> bombs = BombsOnBoard();
        if (bombs.empty()) {
            co_await engine::WaitForSeconds(kSetOffPause);
            co_return;
        }
        // Bombs that do not go away would keep this loop running, so after kMostSetOffSteps steps
        // stalled_ makes IsComplete return true with bombs still on the board.
        if (step >= kMostSetOffSteps) {
            engine::Log::Warning("{}: {} bombs could not be set off; the bonus ends", name(), bombs.size());
            stalled_ = true;
            co_return;
        }
        std::vector<engine::Ref<ISlotContent>> ready;
        std::copy_if(bombs.begin(), bombs.end(), std::back_inserter(ready),
                     [](const engine::Ref<ISlotContent>& b) { return !b->destroying(); });
        // When every bomb left is already being destroyed, the step only waits, but it still
        // counts towards the limit.
        if (!ready.empty()) {
            engine::Ref<ISlotContent> chosen =
                ready[static_cast<size_t>(engine().random().Range(0, static_cast<int>(ready.size())))];
            // The cast to a reference cannot throw, because BombsOnBoard lists only contents that
            // are an IBomb.
            dynamic_cast<IBomb&>(*chosen).Explode();
        }
        co_await engine::WaitForSeconds(kSetOffPause);
        // The bonus may have been removed during the pause, and the next step would use its
        // members.
        if (!self) co_return;
    }
}

} // namespace Tessal::GameCore
