#pragma once
// GameObject and Transform. Objects are owned by the engine; hold them through Ref<T>.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;

/// Position, rotation (degrees about x, y, z) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation about z plus the local x and y angles (exact for the 2D rotations the game uses).
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    /// Product of the scales up the hierarchy.
    Vec3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; `worldPositionStays` keeps the world position (not rotation or scale).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    /// Direct child by name, or nullptr; "a/b" walks down.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;

private:
    friend class GameObject;
    friend struct EngineAccess;
    /// The world matrix, recomputed only when this transform's local values or a parent's
    /// world matrix changed since the last call.
    const Matrix4x4& World() const;

    // What the cached world matrix was made from; `stamp` is unique per computation.
    struct WorldCache {
        Vec3 position, euler, scale;
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;
        Matrix4x4 world;
    };
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldCache cache_;
};

class GameObject final : public Object {
public:
    /// Creates an active object (under `parent` if given). The engine owns it.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    /// Layer index 0..31 (see Layers).
    int layer = 0;

    const std::string& tag() const { return tag_; }
    /// Tags must be registered first (Tags::Register); an unknown tag is logged and ignored.
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// True from Destroy until the object is gone.
    bool isDestroying() const { return destroying_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth-first; inactive ones only if asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_)
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent_ ? &g->transform_.parent_->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First active object with that name, or nullptr.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend struct EngineAccess;
    friend class Transform;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children_)
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    uint64_t serial_ = 0;  // creation order, for the destroy sweep
    std::vector<std::unique_ptr<Component>> components_;
};

/// Destroys the object (with its children) at the end of this frame, or `delay` seconds of
/// game time later. Safe to call twice.
void Destroy(GameObject* obj, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
/// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);
