#include "app/level/MetaController.h"

#include "engine/GameObject.h"

namespace Quorvin {

void MetaController::add(GameMeta& meta) {
    meta.controller = Self<MetaController>();
    listMeta.push_back(meta.Self<GameMeta>());
}

void MetaController::add(GameMetaAsync& meta) {
    meta.controller = Self<MetaController>();
    listMetaAsync.push_back(meta.Self<GameMetaAsync>());
}

void MetaController::Start() {
    // Copies: an init() may add to the lists; what it adds waits for the next screen.
    const std::vector<engine::Ref<GameMeta>> metas = listMeta;
    for (const engine::Ref<GameMeta>& meta : metas)
        if (meta && meta->gameObject().activeInHierarchy()) meta->init();
    const std::vector<engine::Ref<GameMetaAsync>> asyncs = listMetaAsync;
    for (const engine::Ref<GameMetaAsync>& meta : asyncs)
        if (meta && meta->gameObject().activeInHierarchy()) meta->init();
}

} // namespace Quorvin
