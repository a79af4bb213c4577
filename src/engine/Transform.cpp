/*
 * Stores only local position, rotation and scale and derives world values by walking up the parent
 * chain, so moving a parent moves its descendants with nothing to update. TransformPoint applies
 * the transforms from the innermost outwards, and InverseTransformPoint undoes them from the root
 * inwards. SetParent and Detach change the parent pointer and the parent's child list together;
 * sibling order is the order of that list.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales, then rotates about z, then moves. With scale 2, 90 degrees and offset (1, 0, 0), the
// point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (1, 2, 0).
Vec3 Apply(Vec3 p, Vec3 scale, float degrees, Vec3 offset) {
    float sx = p.x * scale.x, sy = p.y * scale.y;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {sx * c - sy * s + offset.x, sx * s + sy * c + offset.y, p.z * scale.z + offset.z};
}

// Undoes the steps of Apply in reverse order. An axis with a scale near zero cannot be recovered
// and yields 0.
Vec3 Unapply(Vec3 p, Vec3 scale, float degrees, Vec3 offset) {
    Vec3 d = p - offset;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    float rx = d.x * c + d.y * s, ry = -d.x * s + d.y * c;
    auto div = [](float v, float k) { return std::fabs(k) < 1e-9f ? 0.0f : v / k; };
    return {div(rx, scale.x), div(ry, scale.y), div(d.z, scale.z)};
}

} // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = Apply(local, localScale_, localRotation_, localPosition_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Unapply(inParent, localScale_, localRotation_, localPosition_);
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return localRotation_ + (parent_ ? parent_->rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated parent
// with uneven scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return; // a cycle would lose both objects
    // World values depend on the old parent, so they are read before Detach.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    Detach();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float v, float k) { return std::fabs(k) < 1e-9f ? v : v / k; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->owner_.name() == name) return c;
    return nullptr;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts after removal: in A, B, C, moving A to 1 gives B, A, C. Larger values mean
// last.
void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->children_.size() : 0);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace engine
