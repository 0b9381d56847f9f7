/*
 * Holds an id rather than a pointer and looks it up in the object table at each use, so a
 * reference needs no notice of its target's destruction. A pointer from Get is good only while the
 * target lives.
 */
#pragma once
// A weak reference to an engine object. It reads as none once the target is destroyed.

#include "platform/base/Object.h"

#include <type_traits>

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(ObjectId target) : id(target) {}
    ObjectId Id() const { return id; }
    void SetId(ObjectId target) { id = target; }
    Object* Raw() const { return Object::Resolve(id); }
    bool operator==(const RefBase& other) const { return id == other.id; }

protected:
    ObjectId id;
};

template <class T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Id()) {}

    // The cast is unchecked: an id given to SetId must belong to a T.
    T* Get() const { return static_cast<T*>(Raw()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Raw() != nullptr; }
    operator T*() const { return Get(); }
    // Compares ids, not targets: a reference to a destroyed object differs from an empty one,
    // though both equal nullptr.
    bool operator==(const Ref& other) const { return id == other.Id(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};
