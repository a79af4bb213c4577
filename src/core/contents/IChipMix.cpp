#include "core/contents/IChipMix.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IContentSound.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// Stands for the mix in the list of contents that hold gravity (a list of slot contents); it lives
// on the mix's object and dies with it.
class MixGravityHold : public ISlotContent {
public:
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace

void IChipMix::Configure(const PrototypeData& data) {
    mixEffectName_ = data.values.String("mixEffect");
}

void IChipMix::Initialize() {
    animator = FindPart<IContentAnimator>(gameObject());
    sound = FindPart<IContentSound>(gameObject());
    if (!mixEffect && !mixEffectName_.empty()) {
        mixEffect = Content::GetPrefab(mixEffectName_);
        if (!mixEffect) engine::Log::Error("{}: mix effect \"{}\" is no prototype", name(), mixEffectName_);
    }
}

void IChipMix::Activate() {
    StartRoutine(Process(), "Mix");
}

engine::Routine IChipMix::Process() {
    engine::Ref<IChipMix> self = Self<IChipMix>();
    engine::Routine effect = Destroying();
    engine::Ref<ISlotContent> hold = gameObject().AddComponent<MixGravityHold>().Self<ISlotContent>();
    ISlotContent::gravityLockers.push_back(hold);

    if (mixEffect) {
        try {
            if (engine::Ref<ILiveContent> shown = Content::Emit<ILiveContent>(mixEffect)) {
                shown->transform().SetPosition(transform().position());
                OnCreateDestroyingEffect(*shown);
                if (auto player = FindPart<IPlayableEffect>(shown->gameObject())) player->Play();
            }
        } catch (const std::exception& e) {
            engine::Log::Error("{}: mix effect not shown: {}", name(), e.what());
        }
    }

    // A mix that fails in its own part must still let gravity go and leave, or the swap would wait
    // for it for ever.
    try {
        co_await effect;
    } catch (const std::exception& e) {
        engine::Log::Error("{}: mix failed: {}", name(), e.what());
    }
    std::erase_if(ISlotContent::gravityLockers,
                  [&](const engine::Ref<ISlotContent>& c) { return !c || c == hold; });
    if (self) Kill();
}

} // namespace Tessal::GameCore
