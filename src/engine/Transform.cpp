/*
 * Converts between parent-relative and world values and edits the transform tree. World values are
 * computed by walking up the parents on each call, so a changed local field counts at once.
 * `parent_` and the list holding the transform, either the parent's children or the scene's roots,
 * must change together, which SetParent takes care of.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// 2D affine map: world = M * local + t, with M = R(rotation) * S(scale).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // [a b; c d]
    Vec3 t;
    Vec3 Apply(Vec3 p) const {
        // Depth is only offset by the translation; rotation and scale leave it alone.
        return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y, p.z + t.z};
    }
};

// Scale acts before rotation. With a rotation of 90 degrees and scale (2, 1), the local point (1,
// 0) maps to about (0, 2).
Affine LocalAffine(const Transform& tr) {
    const float rad = tr.localRotation * mathf::DEG2RAD;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * tr.localScale.x;
    m.b = -sn * tr.localScale.y;
    m.c = sn * tr.localScale.x;
    m.d = cs * tr.localScale.y;
    m.t = tr.localPosition;
    return m;
}

// The result applies `l` first and then `p`, so the parent's map must be the first argument.
Affine Compose(const Affine& p, const Affine& l) {
    Affine r;
    r.a = p.a * l.a + p.b * l.c;
    r.b = p.a * l.b + p.b * l.d;
    r.c = p.c * l.a + p.d * l.c;
    r.d = p.c * l.b + p.d * l.d;
    r.t = p.Apply(l.t);
    return r;
}

Affine WorldAffine(const Transform& tr) {
    Affine m = LocalAffine(tr);
    for (const Transform* p = tr.parent(); p != nullptr; p = p->parent())
        m = Compose(LocalAffine(*p), m);
    return m;
}

Vec3 Inverse(const Affine& m, Vec3 world) {
    const float det = m.a * m.d - m.b * m.c;
    // A scale of 0 on x or y flattens the map, which then has no inverse; x and y become 0 instead
    // of being divided by almost nothing.
    if (std::fabs(det) < 1e-12f)
        return {0, 0, world.z - m.t.z};
    const float x = world.x - m.t.x, y = world.y - m.t.y;
    return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det, world.z - m.t.z};
}
}  // namespace

Vec3 Transform::position() const {
    // Uses the parent's map only, because an object's own rotation and scale do not move its
    // origin.
    return parent_ ? WorldAffine(*parent_).Apply(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? Inverse(WorldAffine(*parent_), world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_)
        r += p->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation. A child turned by 90 degrees under a
// parent scaled (2, 1) reports x as 2, although its x axis has length 1 in the world.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldAffine(*this).Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Inverse(WorldAffine(*this), world);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Looks at direct children only, active or not, and returns the first match in sibling order.
Transform* Transform::Find(const char* childName) const {
    for (Transform* c : children_) {
        if (c->owner->name == childName)
            return c;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

void Transform::DetachFromParentList() {
    // Needs the old `parent_`, so SetParent calls it before assigning the new one.
    auto& list = parent_ ? parent_->children_ : owner->scene().rootTransforms;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    // Also refuses the transform itself as parent, since IsChildOf counts the object as its own
    // child.
    if (newParent != nullptr && newParent->IsChildOf(*this))
        return;  // would make a cycle
    // Read before relinking, because all three depend on the old chain of parents.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    DetachFromParentList();
    parent_ = newParent;
    (parent_ ? parent_->children_ : owner->scene().rootTransforms).push_back(this);
    owner->scene().NoteReparenting();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // A world scale of 3 under a parent scaled 2 gives a local 1.5. Under a parent scaled 0
        // the world value is kept as the local one.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // The new parent may differ in active state. Refreshing last lets any callbacks see the final
    // placement.
    owner->RefreshActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner->scene().rootTransforms;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner->scene().rootTransforms;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions with this transform already removed: moving A to 2 in A, B, C
    // gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Any index beyond the end is clamped to it, so a huge one means last.
    SetSiblingIndex(1 << 30);
}

}  // namespace engine
