#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent,
// ordered children, and the world placement derived from them (cached until a change).

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

enum class Space { World, Self };

class Transform final : public ComponentOf<Transform> {
public:
    // Local placement.
    const Vector3& localPosition() const { return localPos; }
    const Quaternion& localRotation() const { return localRot; }
    const Vector3& localScale() const { return localScl; }
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRot); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    const Matrix4& localToWorldMatrix() const;

    Vector3 forward() const { return rotation() * Math::Forward; }
    Vector3 right() const { return rotation() * Math::Right; }
    Vector3 up() const { return rotation() * Math::Up; }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Math::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Math::Up) { LookAt(target.position(), worldUp); }
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int childCount() const { return int(children.size()); }
    // Room for count more children, for a parent that objects are placed under in play.
    void ReserveChildren(size_t count) { children.reserve(children.size() + count); }
    Transform* GetChild(int index) const;                // none when out of range
    Transform* Find(std::string_view path) const;        // "Message/Content/Money", inactive included
    bool IsChildOf(const Transform& ancestor) const;     // true for itself too
    Transform* root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // Counts changes of the world placement, for systems that mirror it (physics, rendering).
    uint32_t Version() const { return version; }
    // Counts changes of every transform, so a mirror that saw the same count can skip its walk.
    static uint64_t ChangeCount() { return changeCount; }

    // A system that mirrors world placements (physics) may watch a transform: when its world
    // placement changes after having been read, it puts `tag` in the system's list, once until it
    // is read again. So the list names what moved since the system last looked, and reading each
    // named transform arms it for its next change. One watcher per transform; nullptr stops it.
    void Watch(std::vector<int32_t>* moved, int32_t tag) {
        if (watchList && moved && watchList != moved) ++watchTakeovers;
        watchList = moved;
        watchTag = tag;
    }
    int32_t WatchTag() const { return watchList ? watchTag : -1; }
    bool WatchedBy(const std::vector<int32_t>* moved) const { return watchList == moved; }
    // Read since its last change: its next change (or one above it) reports to its watcher.
    bool Armed() const { return !dirty; }
    // Counts watches taken from one watcher by another, which the first then has to notice.
    static uint64_t WatchTakeovers() { return watchTakeovers; }

private:
    friend class World;
    friend class GameObject;

    void MarkDirty();
    void Refresh() const;
    std::vector<Transform*>& Siblings() const;

    Vector3 localPos{0};
    Quaternion localRot = Math::Identity();
    Vector3 localScl{1};
    Transform* parentTransform = nullptr;                // raw: children die with or leave their parent
    std::vector<Transform*> children;
    mutable Matrix4 worldMatrix{1};
    mutable Quaternion worldRot = Math::Identity();
    mutable Vector3 worldScale{1};
    mutable bool dirty = true;
    mutable bool inverseKept = false;
    mutable uint32_t inverseVersion = 0;                 // the version inverseMatrix was made at
    mutable Matrix4 inverseMatrix{1};
    uint32_t version = 0;
    int32_t watchTag = -1;
    std::vector<int32_t>* watchList = nullptr;           // the watcher's list of moved transforms
    static inline uint64_t changeCount = 0;
    static inline uint64_t watchTakeovers = 0;
};
