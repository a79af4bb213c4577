#pragma once

#include "engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class IBooster;
class ILiveContent;
class LevelRule;
class SessionInfo;
class Slot;

namespace BoosterTargets {

// The active slots, in the active-slot map's order, that meet `condition`.
std::vector<engine::Ref<Slot>> ActiveSlots(const std::function<bool(const Slot&)>& condition);
// Active slots whose colour (the block's, else the chip's) is a real colour.
std::vector<engine::Ref<Slot>> ColoredSlots();
// Adds 1 to the running rule's match counter, so that what the booster made can be hit again.
void RaiseMatchDate();
// Tells the game the booster has acted (it pays and counts it now).
void ReportUsed();
// The prototype of that name (none for an empty name); a missing one is logged for `owner`.
engine::Ref<ILiveContent> PrototypeNamed(const std::string& owner, const std::string& name);
// The names of a list written "A,B,C" (spaces dropped, empty entries skipped).
std::vector<std::string> NameList(std::string_view text);
// The tap or the path-drawing rule, by its prototype's kind.
bool IsChainOrClickRule(const LevelRule& rule);
// Whether the booster belongs in this level: a rule-restricted one must accept the session's rule,
// a goal-restricted one must fit at least one of its goals. Without a session every booster fits.
bool FitsSession(const IBooster& booster, const SessionInfo* session);

} // namespace BoosterTargets

} // namespace Tessal::GameCore
