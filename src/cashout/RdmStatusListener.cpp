/*
 * Sets the two objects to opposite states from RdmHelper::isRdmEnabled, and either may be left
 * empty. The event only triggers a fresh read of that flag, so the flag must be changed before the
 * event is raised.
 */
#include "cashout/RdmStatusListener.h"

#include "cashout/RdmHelper.h"
#include "engine/GameObject.h"

namespace Quorvin {

using Tessal::GameCore::EventManager;
using Tessal::GameCore::RdmStatusChangedEvent;

void RdmStatusListener::Awake() {
    if (checkOnAwake) refresh();
}

void RdmStatusListener::OnEnable() {
    EventManager::AddListener<RdmStatusChangedEvent>(this);
    // Catches up with changes that went unheard while the listener was disabled.
    if (checkOnAwake) refresh();
}

void RdmStatusListener::OnDisable() {
    EventManager::RemoveListener<RdmStatusChangedEvent>(this);
}

void RdmStatusListener::OnEvent(RdmStatusChangedEvent) {
    refresh();
}

void RdmStatusListener::refresh() {
    if (gojRdm) gojRdm->SetActive(RdmHelper::isRdmEnabled);
    if (gojNonRdm) gojNonRdm->SetActive(!RdmHelper::isRdmEnabled);
}

} // namespace Quorvin
