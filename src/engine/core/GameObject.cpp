/*
 * Implements the scene tree and the object half of the component lifecycle. Local position, angles
 * and scale are what is stored; world values are derived through the parents, with the matrix
 * cached per transform. Activation flows down the same tree: a new active flag or parent leads to
 * RefreshActive, which wakes, enables or disables the components and then recurses into the
 * children. The engine's object list owns the objects, so the links between transforms own
 * nothing.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/EngineAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"

// ---- Transform ----

namespace {
// Shared by all transforms and raised before use, so a stamp of 0 is left to mean "never
// computed".
uint64_t gWorldStamp = 0;

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
}  // namespace

const Matrix4x4& Transform::World() const {
    // The parent is refreshed first, because its stamp is current only after that. If a parent's
    // stamp goes from 7 to 9, the child's stored 7 no longer matches and the child recomputes too.
    const Matrix4x4* parentWorld = parent_ ? &parent_->World() : nullptr;
    const uint64_t parentStamp = parent_ ? parent_->cache_.stamp : 0;
    WorldCache& c = cache_;
    // Compared bit for bit, so the cached matrix is exactly what a fresh computation gives.
    if (c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp && SameBits(c.position, localPosition) &&
        SameBits(c.euler, localEulerAngles) && SameBits(c.scale, localScale))
        return c.world;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localEulerAngles, localScale);
    c.world = parentWorld ? *parentWorld * local : local;
    c.position = localPosition;
    c.euler = localEulerAngles;
    c.scale = localScale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    c.stamp = ++gWorldStamp;
    return c.world;
}

Matrix4x4 Transform::localToWorldMatrix() const { return World(); }

Vec3 Transform::position() const {
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent_ ? parent_->World().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->World().InverseAffine().MultiplyPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    if (!parent_) return localEulerAngles;
    Vec3 p = parent_->eulerAngles();
    // Only z accumulates: a local 45 under a parent at 30 gives 75, and sums are not wrapped at
    // 360.
    return {localEulerAngles.x, localEulerAngles.y, localEulerAngles.z + p.z};
}

void Transform::SetEulerAngles(Vec3 world) {
    const float parentZ = parent_ ? parent_->eulerAngles().z : 0.0f;
    // Reverses eulerAngles(): asking for 75 under a parent at 30 stores 45.
    localEulerAngles = {world.x, world.y, world.z - parentZ};
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->lossyScale();
    // A plain product per axis that ignores rotation: 3 under a parent scaled by 2 gives 6.
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const { return World().MultiplyPoint(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return World().InverseAffine().MultiplyPoint(world); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting to oneself is refused too. A cycle would make
    // World() recurse without end.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot parent {} under its own descendant", owner_->name);
            return;
        }
    // Must be read before the links change, while the old parent still defines it.
    const Vec3 world = position();
    // A new, empty object (the usual case) cannot change what anything finds up its hierarchy.
    if (!children_.empty() || !owner_->components_.empty()) ++EngineAccess::hierarchyVersion;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only the position is preserved; local angles and scale stay as they are, so their world
    // values may change.
    if (worldPositionStays) SetPosition(world);
    // The new parent may be inactive, or the old one was. A root counts as having an active
    // parent.
    owner_->RefreshActive(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name != head) continue;
        if (slash == std::string::npos) return c;
        // If this branch lacks the rest of the path, the search goes on with the next child of the
        // same name.
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first, children are deleted by the engine in the same sweep.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto obj = EngineAccess::NewObject(std::move(name));
    GameObject* raw = obj.get();
    EngineAccess::RegisterObject(std::move(obj));
    // Keeps the local values, so the new object is placed relative to its parent.
    if (parent) raw->transform_.SetParent(&parent->transform_, false);
    return raw;
}

void GameObject::SetTag(const std::string& tag) {
    if (!Tags::Exists(tag)) {
        Log::Once(LogLevel::Warning, "tag:" + tag, "unknown tag \"" + tag + "\" (register it first)");
        return;
    }
    tag_ = tag;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent_;
    RefreshActive(p ? p->owner_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Under an inactive parent, SetActive(true) ends here with only activeSelf_ changed; the
    // callbacks come when the parent is activated.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loop: a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (now) {
            // Components added while the object was inactive get their delayed Awake here, ahead
            // of OnEnable.
            if (!EngineAccess::IsAwoken(*c)) EngineAccess::SetAwoken(*c);
            if (b && b->enabled()) EngineAccess::CallOnEnable(*b);
        } else if (b) {
            EngineAccess::CallOnDisable(*b);
            b->StopAllCoroutines();
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_->RefreshActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Set before OnAttached, since the callbacks it triggers may already use gameObject().
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    EngineAccess::OnAttached(ref);
}

GameObject* GameObject::Find(const std::string& name) {
    // The first match in creation order wins. An object waiting on a delayed Destroy is still
    // found until its time comes.
    for (const auto& o : Engine::Objects())
        if (o->activeInHierarchy_ && !o->destroying_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& o : Engine::Objects())
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (const auto& o : Engine::Objects())
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// ---- Component / Behaviour ----

Transform& Component::transform() const { return gameObject_->transform(); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Otherwise only the flag is kept, and OnEnable follows when the object becomes active.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !EngineAccess::IsAwoken(*this)) return;
    if (on)
        EngineAccess::CallOnEnable(*this);
    else
        EngineAccess::CallOnDisable(*this);
}

// Reached only when the base version runs, so an override must not call it, or the behaviour drops
// out of that pass.
void Behaviour::FixedUpdate() { EngineAccess::SetLacks(*this, EngineAccess::kFixedUpdate); }
void Behaviour::Update() { EngineAccess::SetLacks(*this, EngineAccess::kUpdate); }
void Behaviour::LateUpdate() { EngineAccess::SetLacks(*this, EngineAccess::kLateUpdate); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warn("coroutine not started: {} is inactive", gameObject_ ? gameObject_->name : "?");
        return {};
    }
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine c) { RoutineScheduler::Stop(c); }
void Behaviour::StopAllCoroutines() { RoutineScheduler::StopAll(*this); }

// ---- EngineAccess (object side) ----

void EngineAccess::SetAwoken(Component& c) {
    // Set before the call, so a reactivation from inside Awake cannot run it twice.
    c.awoken_ = true;
    c.Awake();
}

void EngineAccess::CallOnEnable(Behaviour& b) {
    // Keeps OnEnable and OnDisable strictly alternating, whichever path asks for them.
    if (b.enabledCalled_) return;
    b.enabledCalled_ = true;
    b.OnEnable();
}

void EngineAccess::CallOnDisable(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.OnDisable();
}

// Unlinks only, without refreshing the active state; the destroy sweep calls it after the
// callbacks have run.
void EngineAccess::DetachFromParent(GameObject& g) {
    Transform* p = g.transform_.parent_;
    if (!p) return;
    auto& s = p->children_;
    s.erase(std::remove(s.begin(), s.end(), &g.transform_), s.end());
    g.transform_.parent_ = nullptr;
}

void EngineAccess::RemoveComponent(GameObject& g, Component& c) {
    auto& v = g.components_;
    // Erasing the owning pointer deletes the component, so `c` must not be used afterwards.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == &c; }), v.end());
}

std::unique_ptr<GameObject> EngineAccess::NewObject(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}
