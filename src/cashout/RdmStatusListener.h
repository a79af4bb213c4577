#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Quorvin {

// Shows one object while cash-out is enabled and another while it is not, following every change.
class RdmStatusListener : public engine::Behaviour,
                          public Tessal::GameCore::EventListener<Tessal::GameCore::RdmStatusChangedEvent> {
public:
    bool checkOnAwake = false;
    engine::Ref<engine::GameObject> gojRdm;
    engine::Ref<engine::GameObject> gojNonRdm;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::RdmStatusChangedEvent e) override;
    void refresh();
};

} // namespace Quorvin
