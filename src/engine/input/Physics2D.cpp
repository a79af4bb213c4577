/*
 * Finds the enabled colliders under a world point, ordered so that the one the player sees on top
 * comes first. The single-result call takes the front of that list, or null when nothing is hit.
 */
#include "engine/input/Physics2D.h"

#include "engine/Engine.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 world) {
    struct Hit {
        Collider2D* collider;
        bool drawn;
        SpriteSortKey key;
    };
    Graphics& graphics = engine.Service<Graphics>();
    std::vector<Hit> hits;
    for (Collider2D* c : engine.world().FindObjectsOfType<Collider2D>()) {
        if (!c->enabled || !c->OverlapPoint(world)) continue;
        Hit hit{c, false, {}};
        if (auto* sprite = c->gameObject().GetComponent<SpriteRenderer>();
            sprite && sprite->isActiveAndEnabled()) {
            hit.drawn = true;
            hit.key = graphics.SortKeyOf(*sprite);
        } else {
            // With no active sprite there is no drawing order to follow, so depth alone ranks it.
            hit.key.z = c->transform().position().z;
        }
        hits.push_back(hit);
    }
    // Topmost first: drawn over undrawn, then later in the drawing order, then nearer.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.drawn != b.drawn) return a.drawn;
        // Among undrawn colliders the smaller z counts as nearer.
        if (!a.drawn) return a.key.z < b.key.z;
        // The arguments are swapped on purpose: what is drawn last lies on top and must come
        // first. Ties keep the order in which the world listed them, thanks to the stable sort.
        return DrawnBefore(b.key, a.key);
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.collider);
    return out;
}

Collider2D* OverlapPoint(Engine& engine, Vec2 world) {
    auto all = OverlapPointAll(engine, world);
    return all.empty() ? nullptr : all.front();
}

} // namespace Physics2D

} // namespace engine
