#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <vector>

namespace Quorvin {

class MetaController;

// A level-screen behaviour started by the screen's MetaController rather than by itself, so that
// the screen decides the order its decorations wake in.
class GameMeta : public engine::Behaviour {
public:
    engine::Ref<MetaController> controller;
    virtual void init() {}
};

// The same for behaviours whose start may wait on something (a download, a later frame); the
// controller starts them after every GameMeta.
class GameMetaAsync : public engine::Behaviour {
public:
    engine::Ref<MetaController> controller;
    virtual void init() {}
};

// The level screen's start hook: when the screen starts, init() on each entry of listMeta, then of
// listMetaAsync, in list order, skipping those whose object is not active in the scene (and
// entries that have gone).
class MetaController : public engine::Behaviour {
public:
    std::vector<engine::Ref<GameMeta>> listMeta;
    std::vector<engine::Ref<GameMetaAsync>> listMetaAsync;

    void add(GameMeta& meta);
    void add(GameMetaAsync& meta);
    void Start() override;
};

} // namespace Quorvin
